/*
 * Random draws for the classic road: a number that avoids repeating the last, the roadside trees,
 * and a count of rivals by tag.
 */
#include "level/ClassicSpawns.h"

#include "platform/GameObject.h"

namespace tb::classic {

int DrawUnlike(int& last, int a, int b) {
    int r = Random::Range(a, b);
    // With last at 1, draws of 1 then 2 give 2; 1 then 1 give -1 and leave last at 1.
    if (r == last) {
        r = Random::Range(a, b);
        if (r == last) return -1;
    }
    last = r;
    return r;
}

void PlaceSideTrees(const std::vector<Prefab>& trees, float z) {
    if (trees.size() < 2) return;
    struct Spot {
        int xMin, xMax;  // inclusive
        float ahead;
    };
    static constexpr Spot kSpots[4] = {
        {-80, -61, 780.f}, {-90, -61, 1230.f}, {60, 79, 820.f}, {60, 89, 1320.f}};
    for (const Spot& s : kSpots) {
        const Prefab& t = DrawButLast(trees);
        // Range stops short of its upper bound, so the + 1 makes xMax reachable: the first spot
        // spans -80 to -61.
        const auto x = static_cast<float>(Random::Range(s.xMin, s.xMax + 1));
        const auto yaw = static_cast<float>(10 * Random::Range(0, 36));
        t.Instantiate({x, 0.f, z + s.ahead}, EulerToQuaternion({0, yaw, 0}));
    }
}

bool RivalsCrowded() {
    return GameObject::CountWithTag("EnemyBiker") > 1;
}

}  // namespace tb::classic
