// The ride behind the classic menu: where its spawners lay rivals, coins and power-ups about the
// bike, how often, and that a crowded road gets no more rivals.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "level/GameState.h"
#include "platform/EngineFixture.h"
#include "platform/GameObject.h"
#include "platform/Prefab.h"
#include "platform/Random.h"
#include "rivals/MenuPlayController.h"

using namespace tb;

namespace {

struct MenuRide {
    tbtest::EngineFixture f;
    MenuPlayController* ride = nullptr;
    std::vector<Ref<GameObject>> laid;  // everything the spawners made, in order

    static constexpr float kBikeZ = 1000.f;

    // A template that remembers its copies; rivals are tagged as the road's rivals are.
    Prefab Template(const std::string& name, const char* tag = nullptr) {
        return Prefab(name, [this, tag](GameObject& g) {
            if (tag) g.setTag(tag);
            laid.emplace_back(&g);
        });
    }
    MenuRide() {
        Random::Seed(5);
        GameState::Get().classic.BIKEIndex = 1;
        GameObject* start = GameObject::Create("PlayerPosi");
        start->transform()->setPosition({0, 0, kBikeZ});
        ride = GameObject::Create("MenuPlayController")->AddComponent<MenuPlayController>();
        ride->PlayerPosi = start->transform();
        ride->playerBIKEs = {Template("Bike0"), Template("Bike1")};
        ride->trafficBikerEnemy = {Template("Rival0", "EnemyBiker"), Template("Rival1", "EnemyBiker")};
        ride->coinsParent = {Template("CoinsA"), Template("CoinsB"), Template("CoinsNever")};
        ride->powerPickups = {Template("Magnet"), Template("InstantNitrous"), Template("PowerNever")};
        ride->trafficPositions = {-15.f, 15.f, -22.5f, 22.5f, 99.f};
        f.Frames(1);
        // The bike chosen in the classic chooser rides.
        EXPECT_EQ(laid.size(), 1u);
        EXPECT_EQ(laid.empty() ? "" : laid[0]->name(), "Bike1");
        laid.clear();
    }
    ~MenuRide() { GameState::Get().classic.BIKEIndex = 0; }
    // Removes what was laid, so the next turn sees an empty road.
    void Clear() {
        for (Ref<GameObject>& g : laid)
            if (g) Destroy(g.get());
        laid.clear();
        f.Frames(1);
    }
};

// "name x y dz" for what one turn laid.
std::string Spot(GameObject* g) {
    const Vector3 p = g->transform()->position();
    return g->name() + " " + std::to_string(static_cast<int>(std::lround(p.x * 10))) + " " +
           std::to_string(static_cast<int>(std::lround(p.y))) + " " +
           std::to_string(static_cast<int>(std::lround(p.z - MenuRide::kBikeZ)));
}

std::set<std::string> Spots(std::initializer_list<std::string> names, std::initializer_list<int> xs10, int y,
                            std::initializer_list<int> dzs) {
    std::set<std::string> out;
    for (const std::string& n : names)
        for (int x : xs10)
            for (int dz : dzs)
                out.insert(n + " " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(dz));
    return out;
}

std::vector<int> Tens(int from, int to) {  // from, from + 10, ... to
    std::vector<int> v;
    for (int i = from; i <= to; i += 10) v.push_back(i);
    return v;
}

std::set<std::string> Grid(std::initializer_list<std::string> names, int xFrom, int xTo, int y,
                           const std::vector<int>& dzs) {
    std::set<std::string> out;
    for (const std::string& n : names)
        for (int x = xFrom; x <= xTo; ++x)
            for (int dz : dzs)
                out.insert(n + " " + std::to_string(x * 10) + " " + std::to_string(y) + " " +
                           std::to_string(dz));
    return out;
}

}  // namespace

TEST(MenuRideSpawns, LayEachKindWhereItBelongsAboutTheBike) {
    const std::set<std::string> rivals = [] {
        std::set<std::string> r = Spots({"Rival0"}, {-150, 150, -225, 225}, 0, {380, 390});
        for (const std::string& s : Spots({"Rival1"}, {-150, 150, -225, 225}, 0, {-20, -10})) r.insert(s);
        return r;
    }();
    struct Case {
        const char* spawner;
        void (MenuPlayController::*turn)();
        std::set<std::string> where;  // every spot a turn may use, and all are used in time
    };
    const Case cases[] = {
        // Rival 0 380 to 390 ahead, rival 1 10 to 20 behind, on any lane but the last.
        {"generateBIKEs", &MenuPlayController::generateBIKEs, rivals},
        // Coins 180 ahead, x from -8 to 5, 3 up; never the last template.
        {"generateCoins", &MenuPlayController::generateCoins, Grid({"CoinsA", "CoinsB"}, -8, 5, 3, {180})},
        // Power-ups 410 to 490 ahead, x from -5 to 4, 5 up.
        {"generatePowerups", &MenuPlayController::generatePowerups,
         Grid({"Magnet", "InstantNitrous"}, -5, 4, 5, Tens(410, 490))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spawner);
        MenuRide run;
        std::set<std::string> seen;
        int turns = 0, laid = 0;
        for (; turns < 1500; ++turns) {
            (run.ride->*c.turn)();
            ASSERT_LE(run.laid.size(), 1u);
            for (Ref<GameObject>& g : run.laid) {
                const std::string s = Spot(g.get());
                EXPECT_TRUE(c.where.count(s)) << s;
                seen.insert(s);
                ++laid;
            }
            run.Clear();
        }
        EXPECT_EQ(seen, c.where);
        // A rival's turn is skipped when both draws repeat the last rival: a quarter of the turns.
        if (std::string(c.spawner) == "generateBIKEs") {
            EXPECT_GT(laid, turns * 6 / 10);
            EXPECT_LT(laid, turns * 9 / 10);
        } else {
            EXPECT_EQ(laid, turns);
        }
    }
}

TEST(MenuRideSpawns, ASecondRivalMayComeButNotAThird) {
    MenuRide run;
    int tries = 0;
    while (run.laid.empty() && tries++ < 20) run.ride->generateBIKEs();
    ASSERT_EQ(run.laid.size(), 1u);
    while (run.laid.size() < 2 && tries++ < 40) run.ride->generateBIKEs();
    ASSERT_EQ(run.laid.size(), 2u);
    for (int i = 0; i < 50; ++i) run.ride->generateBIKEs();
    EXPECT_EQ(run.laid.size(), 2u);
}

TEST(MenuRideSpawns, StartedTheyLayCoinsEveryTwoSecondsAndPowerUpsEveryFifteen) {
    MenuRide run;
    const auto count = [&](const char* prefix) {
        int n = 0;
        for (Ref<GameObject>& g : run.laid)
            if (g && g->name().rfind(prefix, 0) == 0) ++n;
        return n;
    };
    run.ride->OnGameStart();
    run.f.Frames(1);
    EXPECT_EQ(count("Coins"), 1);  // at once
    run.f.Seconds(2.9);
    EXPECT_EQ(count("Rival"), 0);  // the first rival after 3 s
    run.f.Seconds(28);             // 31 s in
    EXPECT_EQ(count("Coins"), 16);
    EXPECT_EQ(count("Magnet") + count("InstantNitrous"), 2);
    EXPECT_GE(count("Rival"), 1);
    EXPECT_LE(count("Rival"), 2);
}
