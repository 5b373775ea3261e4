#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "app/Application.h"
#include "app/LevelRunFixture.h"
#include "bike/PlayerHealth.h"
#include "bike/playerBIKEControl.h"
#include "level/InGameUIManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Text.h"
#include "track/LoopManager.h"

using namespace tb;
namespace fs = std::filesystem;

TEST(LevelScene, LevelFourStartsWithTheObjectiveThenPutsFourRivalsOnTheGrid) {
    tbtest::LevelRun run(4);
    run.Seconds(0.5);
    ASSERT_NE(InGameUIManager::Obj, nullptr);
    EXPECT_EQ(LoopManager::ThemeIndex, 1);
    ASSERT_NE(run.Bike(), nullptr);
    EXPECT_TRUE(InGameUIManager::Obj->TargetPage->activeSelf());
    EXPECT_EQ(InGameUIManager::Obj->TargetText->text,
              "DAMAGE 3 ENIMES AND\nGET 3 POSITION TO CLEAR THE LEVEL");
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("EnemyBiker").size(), 0u);
    run.Seconds(3);
    EXPECT_FALSE(InGameUIManager::Obj->TargetPage->activeSelf());
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("EnemyBiker").size(), 4u);
    EXPECT_EQ(InGameUIManager::Obj->TargetCount->text, "TARGET:  0/3");
    // The bike rides on at its speed at the pinned height.
    const float z0 = run.Bike()->transform()->position().z;
    run.Seconds(2);
    EXPECT_GT(run.Bike()->transform()->position().z - z0, 100.f);
    EXPECT_NEAR(run.Bike()->transform()->position().y, 3.05f, 1e-3f);
}

TEST(LevelScene, AKeyHeldDownSteersTheBikeLikeATilt) {
    tbtest::LevelRun run(2);
    run.Seconds(1);
    const float x0 = run.Bike()->transform()->position().x;
    auto* input = run.app->engine().FindSystem<input::InputSystem>();
    ASSERT_NE(input, nullptr);
    input->OnKey(KeyCode::D, true);
    run.Seconds(0.6);
    input->OnKey(KeyCode::D, false);
    const float x1 = run.Bike()->transform()->position().x;
    EXPECT_GT(x1 - x0, 4.f);  // to the right, well on the way to the next lane
}

TEST(LevelScene, ALongRideKeepsTheWorldBounded) {
    tbtest::LevelRun run(2);
    // An endless ride: the finish lines are switched off, so the road, traffic and coins keep coming.
    int lines = 0;
    for (const auto& o : run.app->engine().objects())
        if (o->name() == "FinishLine") {
            o->SetActive(false);
            ++lines;
        }
    ASSERT_GT(lines, 0);
    size_t most = 0, atTwoMinutes = 0;
    for (int second = 1; second <= 360; ++second) {
        run.Seconds(1);
        // A crash would stop the spawners; revive the rider the way the resume page does (the
        // traffic's bodies off while it is up, back on two seconds after the revive), once the
        // rider is down for good: a revive inside the second of the fall would be undone by the
        // fall's own dead latch. A rider merely hurt by blows is healed as well. (The bike rides
        // without steering, so a rival it runs into pushes it toward the traffic lanes.)
        if (auto* h = run.Bike()->GetComponent<PlayerHealth>();
            h->health < 100.f && (h->health > 0.f || playerBIKEControl::IsBikerDead)) {
            InGameUIManager::Obj->DisableAllAiColliders(false);
            InGameUIManager::Obj->ResetPlayer();
        }
        const size_t live = run.app->engine().objects().size();
        most = std::max(most, live);
        if (second == 120) atTwoMinutes = live;  // the first spawns have long reached the player
    }
    const size_t atEnd = run.app->engine().objects().size();
    EXPECT_GT(run.Bike()->transform()->position().z, 20000.f);  // it really rode on
    EXPECT_LT(most, 3000u);
    EXPECT_LT(atEnd, atTwoMinutes + 200) << "objects pile up: " << atTwoMinutes << " -> " << atEnd;
}
