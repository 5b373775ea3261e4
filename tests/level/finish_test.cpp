/*
 * Takes riders over the finish and checks the position each crossing gives, whether the level is
 * won and what the player is then shown. The first tests use a bare road with a trigger box and
 * boxes moved by hand; the last two run a whole level, where the bike reaches the finish by
 * itself. Position comes from the order of crossing, so rivals meant to be ahead are sent over
 * before the player. The outcome is read from static fields that outlive a single case, so each
 * road or level is set up afresh.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "app/Application.h"
#include "app/LevelRunFixture.h"
#include "bike/playerBIKEControl.h"
#include "frontend/LevelCompletePage.h"
#include "frontend/LevelFailPage.h"
#include "frontend/LevelselectionPage.h"
#include "level/FinishTrigger.h"
#include "level/GamePlayController.h"
#include "level/GameState.h"
#include "level/InGameUIManager.h"
#include "level/MissionComplete.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "rivals/BIKE_AI.h"

using namespace tb;

namespace {

// A finish line across the road at z = 0 and riders driven over it one physics step a frame.
struct FinishRoad {
    std::unique_ptr<PhysicsWorld> world = std::make_unique<PhysicsWorld>();  // outlives the engine
    Engine engine;
    MissionComplete* finish = nullptr;
    explicit FinishRoad(int level, int killed) {
        engine.AddSystem(world.get());
        GameState::Get().Reset();
        // These are static fields, filled after the reset so that it cannot undo them; a value
        // left by the last case would change the result of this one.
        LevelselectionPage::CurrentLevel = level;
        GamePlayController::EnemyKilled = killed;
        InGameUIManager::PlayerRank = 0;
        GameObject* line = GameObject::Create("FinishLine");
        // Centred at height 10 and 20 tall, the box stands on the ground, reaches 30 to either
        // side and is 1 deep each way from z = 0.
        line->transform()->setPosition({0, 10, 0});
        auto* box = line->AddComponent<BoxCollider>();
        box->setSize({60, 20, 2});
        box->setIsTrigger(true);
        finish = line->AddComponent<MissionComplete>();
    }
    ~FinishRoad() { GameState::Get().Reset(); }
    static GameObject* Rider(const std::string& name, const std::string& tag, float x) {
        GameObject* g = GameObject::Create(name);
        g->setTag(tag);
        // At z = -12 a box 9 long ends at -7.5, clear of the line, so the crossing starts from
        // outside. Height 3.05 keeps its underside just off the ground.
        g->transform()->setPosition({x, 3.05f, -12});
        auto* rb = g->AddComponent<Rigidbody>();
        rb->setUseGravity(false);
        // Kinematic, so the rider is only where the test puts it and no contact pushes it off its
        // path.
        rb->setIsKinematic(true);
        g->AddComponent<BoxCollider>()->setSize({3, 6, 9});
        return g;
    }
    // Moves the rider from behind the line to well past it.
    void Cross(GameObject* g) {
        // Steps of 2 cannot jump the line, since rider and line overlap over 11 units of travel.
        // The last step leaves the rider's tail at 9.5, well clear.
        for (float z = -12; z <= 14; z += 2) {
            Vector3 p = g->transform()->position();
            p.z = z;
            g->transform()->setPosition(p);
            engine.Frame(0.02);
        }
    }
};

}  // namespace

TEST(Finish, TheObjectiveTestTakesKnockOffsAndPosition) {
    struct Case {
        int level, killed, rivalsFirst;
        bool won;
        int rank;
    };
    const Case cases[] = {
        {4, 3, 2, true, 3},                        // third place with three knocked off
        {4, 3, 3, false, 4},                       // fourth is one too many
        {4, 2, 0, false, 1},                       // first, but a knock-off short
        {13, 6, 1, false, 2},                      // a single rival ahead makes level 13 unwinnable
        {13, 6, 0, true, 1},  {1, 1, 3, true, 4},  // levels 1-3 allow fourth place
        {1, 1, 4, false, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", " << c.killed << " knocked off, "
                                        << c.rivalsFirst << " rivals first");
        FinishRoad road(c.level, c.killed);
        // Lanes 8 apart keep boxes 3 wide from touching: four rivals stand at -20, -12, -4 and 4,
        // and the player's lane at 0 stays free between the last two.
        for (int i = 0; i < c.rivalsFirst; ++i)
            road.Cross(FinishRoad::Rider("Rival", "EnemyBiker", -20.f + 8.f * static_cast<float>(i)));
        GameObject* player = FinishRoad::Rider("PlayerBike", "Player", 0);
        road.Cross(player);
        EXPECT_EQ(InGameUIManager::PlayerRank, c.rank);
        EXPECT_EQ(GamePlayController::isMissionComplete, c.won);
        EXPECT_TRUE(GamePlayController::isGameEnded);
        EXPECT_FALSE(player->GetComponent<BoxCollider>()->enabled());  // counted once
        // The rule asked directly with the same figures must agree with what the crossing decided.
        EXPECT_EQ(MissionComplete::Cleared(c.level, c.killed, c.rank), c.won);
    }
}

TEST(Finish, ARivalCrossingAfterAWinLeavesThePositionOneAfterALossStillCounts) {
    for (bool win : {true, false}) {
        SCOPED_TRACE(win ? "after a win" : "after a loss");
        // Level 4 wants three knock-offs, so with none the player loses even in first place.
        FinishRoad road(4, win ? 3 : 0);
        road.Cross(FinishRoad::Rider("PlayerBike", "Player", 0));
        ASSERT_EQ(InGameUIManager::PlayerRank, 1);
        GameObject* rival = FinishRoad::Rider("Rival", "EnemyBiker", 10);
        auto* ai = rival->AddComponent<BIKE_AI>();
        ai->setEnabled(false);  // driven by the test; only its switch matters here
        road.Cross(rival);
        // A win fixes the position at 1. After a loss the count goes on, and the rival makes it 2.
        EXPECT_EQ(InGameUIManager::PlayerRank, win ? 1 : 2);
        EXPECT_FALSE(ai->enabled());
        // The rival is held where it crossed.
        EXPECT_EQ(rival->GetComponent<Rigidbody>()->constraints(), RigidbodyConstraints::FreezeAll);
    }
}

TEST(Finish, AnObjectIsCountedOnceHoweverManyOfItsVolumesCross) {
    FinishRoad road(4, 3);
    GameObject* rival = FinishRoad::Rider("Rival", "EnemyBiker", 10);
    // A second solid volume on a child, tagged like its rider (a limb's hit volume, say).
    GameObject* limb = GameObject::Create("Leg", rival->transform());
    limb->setTag("EnemyBiker");
    // The limb spans 5.5 to 6.5 ahead of the centre, beyond the body's 4.5, so the two meet the
    // line on different steps, at z = -6 and z = -4. Counting volumes instead of riders would give
    // 2.
    limb->transform()->setLocalPosition({0, 0, 6});
    limb->AddComponent<BoxCollider>()->setSize({1, 1, 1});
    road.Cross(rival);
    EXPECT_EQ(InGameUIManager::PlayerRank, 1);
    // Something that is neither player nor rival changes nothing.
    road.Cross(FinishRoad::Rider("Traffic", "trafficCar", -10));
    EXPECT_EQ(InGameUIManager::PlayerRank, 1);
    EXPECT_FALSE(GamePlayController::isGameEnded);
}

TEST(Finish, InTheLevelTheLineOpensTheResultPageWithItsJingleAndTheBikeComesToRest) {
    for (bool win : {true, false}) {
        SCOPED_TRACE(win ? "won" : "lost");
        // A level ends only once, so each outcome gets a level of its own.
        tbtest::LevelRun run(2, 4, "finish");
        run.Seconds(4);
        EXPECT_NE(run.app->ReportJson().find("\"outcome\": \"running\""), std::string::npos);
        InGameUIManager* c = InGameUIManager::Obj;
        ASSERT_NE(c, nullptr);
        GameObject* bike = c->PlayerObj.get();
        ASSERT_NE(bike, nullptr);
        // Two knock-offs are enough here and one is not; nothing else differs between the two
        // outcomes.
        GamePlayController::EnemyKilled = win ? 2 : 1;
        // Just before the line; it stands at 14000.
        Vector3 p = bike->transform()->position();
        // Keeps the bike's height and leaves it 40 units to ride, so it crosses under its own
        // speed within the next second.
        bike->transform()->setPosition({0, p.y, 13960});
        run.Seconds(1);
        EXPECT_TRUE(GamePlayController::isGameEnded);
        EXPECT_EQ(GamePlayController::isMissionComplete, win);
        EXPECT_EQ(c->_levelcompletepage->gameObject()->activeInHierarchy(), win);
        EXPECT_EQ(c->_levelfailpage->gameObject()->activeInHierarchy(), !win);
        EXPECT_EQ(c->LevelCompClip->isPlaying(), win);
        EXPECT_EQ(c->LevelFailClip->isPlaying(), !win);
        const std::string report = run.app->ReportJson();
        EXPECT_NE(report.find(win ? "\"outcome\": \"won\"" : "\"outcome\": \"lost\""), std::string::npos)
            << report;
        // Time to come to rest; over the second after that the bike may move no more than a
        // thousandth of a unit.
        run.Seconds(1.5);
        const float z = bike->transform()->position().z;
        run.Seconds(1);
        EXPECT_NEAR(bike->transform()->position().z, z, 1e-3f);
    }
}

TEST(Finish, AFinishBlockWinsOnThePlayersTouchOnly) {
    tbtest::LevelRun run(5, 4, "finish");
    run.Seconds(0.5);
    InGameUIManager* c = InGameUIManager::Obj;
    ASSERT_NE(c, nullptr);
    GameObject* block = GameObject::Create("FinishBlock");
    block->AddComponent<BoxCollider>()->setSize({6, 6, 2});
    block->AddComponent<FinishTrigger>();
    // A rival's body named like the player's is not the player.
    GameObject* impostor = GameObject::Create("AI_Player");
    impostor->setTag("Player");
    auto* rb = impostor->AddComponent<Rigidbody>();
    rb->setUseGravity(false);
    impostor->AddComponent<BoxCollider>()->setSize({2, 2, 2});
    // Block and impostor are put on the same spot so that they surely overlap, and the page must
    // still stay closed.
    block->transform()->setPosition({40, 3, 500});
    impostor->transform()->setPosition({40, 3, 500});
    run.Seconds(1);
    EXPECT_FALSE(c->_levelcompletepage->gameObject()->activeInHierarchy());
    GameObject* bike = c->PlayerObj.get();
    // Now the block stands 8 units ahead of the real bike, which rides into it within the second.
    // The same block then wins, so the earlier silence was not a dead trigger.
    block->transform()->setPosition(bike->transform()->position() + Vector3(0, 0, 8));
    run.Seconds(1);
    EXPECT_TRUE(c->_levelcompletepage->gameObject()->activeInHierarchy());
    EXPECT_TRUE(c->LevelCompClip->isPlaying());
}
