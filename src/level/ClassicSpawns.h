#pragma once
// The draws the classic level controller and the classic menu's own ride share when they lay
// things on the road.
#include <vector>

#include "platform/Prefab.h"
#include "platform/Random.h"

namespace tb::classic {

// One of the first count - 1 entries of a list (its last entry is never drawn). The list must
// hold at least two entries.
template <typename T>
const T& DrawButLast(const std::vector<T>& v) {
    return v[static_cast<size_t>(Random::Range(0, static_cast<int>(v.size()) - 1))];
}

// An integer from [a, b) unlike `last`: a draw equal to it is drawn once more, and a second equal
// draw gives -1 (the spawner skips its turn). A result is remembered in `last`.
int DrawUnlike(int& last, int a, int b);

// Four roadside trees (random templates, each turned a random multiple of 10 degrees), two on
// each side of the road, 780 to 1320 units ahead of `z`. Nothing with fewer than two templates.
void PlaceSideTrees(const std::vector<Prefab>& trees, float z);

// The placed rival bikers: true while more than one is on the road.
bool RivalsCrowded();

}  // namespace tb::classic
