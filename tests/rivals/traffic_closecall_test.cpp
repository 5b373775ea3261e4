#include <gtest/gtest.h>

#include <memory>

#include "bike/CloseCall.h"
#include "bike/playerBIKEControl.h"
#include "level/GamePlayController.h"
#include "level/GameState.h"
#include "level/NitrousIndicator.h"
#include "level/UIControl.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

using namespace tb;

namespace {

// A long close-call strip along z at the origin, the HUD's coin message and nitro display, and a
// small player body teleported in and out one physics step a frame.
struct Strip {
    std::unique_ptr<PhysicsWorld> world = std::make_unique<PhysicsWorld>();  // outlives the engine
    Engine engine;
    GameObject* player = nullptr;
    GameObject* message = nullptr;
    NitrousIndicator* nitro = nullptr;
    explicit Strip(bool withStrip = true) {
        engine.AddSystem(world.get());
        GameState::Get().Reset();
        if (withStrip) {
            GameObject* strip = GameObject::Create("CloseCallLeft");
            auto* box = strip->AddComponent<BoxCollider>();
            box->setSize({4, 4, 100});
            box->setIsTrigger(true);
            strip->AddComponent<CloseCall>();
        }
        GameObject* hud = GameObject::Create("HUD");
        message = GameObject::Create("CoinMessage", hud->transform());
        message->SetActive(false);
        nitro = hud->AddComponent<NitrousIndicator>();
        hud->AddComponent<UIControl>()->messageParent = message;
        player = GameObject::Create("PlayerBike");
        player->setTag("Player");
        player->transform()->setPosition({-30, 0, 0});
        auto* rb = player->AddComponent<Rigidbody>();
        rb->setUseGravity(false);
        rb->setIsKinematic(true);
        player->AddComponent<BoxCollider>()->setSize({1, 1, 1});
        Steps(1);
    }
    ~Strip() { GameState::Get().Reset(); }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(0.02);
    }
    // In at `from`, out at `to` (outside the strip), back far away.
    void Pass(Vector3 from, Vector3 to) {
        player->transform()->setPosition(from);
        Steps(1);
        player->transform()->setPosition(to);
        Steps(1);
        player->transform()->setPosition({-30, 0, 0});
        Steps(1);
    }
};

}  // namespace

TEST(CloseCall, PaysOnlyForMoreThanTwentyUnitsInsideAndOnceWhileTheMessageShows) {
    Strip s;
    // Leaving exactly 20 units from where it entered pays nothing.
    s.Pass({0, 0, 0}, {20, 0, 0});
    EXPECT_EQ(GamePlayController::collectedCoinsCounts, 0);
    EXPECT_FALSE(s.message->activeSelf());
    // Farther pays at the exit.
    s.Pass({0, 0, 10}, {0.f, 0, 60.5f});
    EXPECT_EQ(GamePlayController::collectedCoinsCounts, UIControl::kCloseCallCoins);
    EXPECT_TRUE(s.message->activeSelf());
    // A second close call while "+ 10" is still up pays nothing more.
    s.Pass({0, 0, -10}, {0, 0, -70});
    EXPECT_EQ(GamePlayController::collectedCoinsCounts, UIControl::kCloseCallCoins);
    // Once the message has hidden itself the next one pays again.
    s.Steps(static_cast<int>(UIControl::kCoinMessageSeconds / 0.02f) + 2);
    EXPECT_FALSE(s.message->activeSelf());
    s.Pass({0, 0, -10}, {0, 0, -70});
    EXPECT_EQ(GamePlayController::collectedCoinsCounts, 2 * UIControl::kCloseCallCoins);
}

TEST(CloseCall, EnteringEndsABurningNitroAndOnlyThePlayerCounts) {
    Strip s;
    s.nitro->isNitrousOn = true;
    playerBIKEControl::isDoubleSpeed = NitrousIndicator::kBoostFactor;
    s.player->setTag("EnemyBiker");
    s.Pass({0, 0, 0}, {0, 0, 70});
    EXPECT_TRUE(s.nitro->isNitrousOn);
    EXPECT_EQ(GamePlayController::collectedCoinsCounts, 0);
    s.player->setTag("Player");
    s.player->transform()->setPosition({0, 0, 0});
    s.Steps(1);
    EXPECT_FALSE(s.nitro->isNitrousOn);
    EXPECT_EQ(playerBIKEControl::isDoubleSpeed, 1.f);
}

#include "app/LevelContent.h"

TEST(CloseCall, TheLevelsVehiclesPayARiderPassingCloseButNotOneInTheNextLane) {
    struct Case {
        int kind;
        float playerX;
        bool pays;
    };
    // A car and a bus in the lane at x = 7.5: past them on the lane line pays, from the middle of
    // the next lane it does not.
    const Case cases[] = {{1, 0.f, true}, {1, -7.5f, false}, {7, 0.5f, true}, {7, 22.5f, false}};
    const auto templates = level::TrafficTemplates();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "vehicle " << c.kind << ", rider at x = " << c.playerX);
        Strip s(false);
        playerBIKEControl::IsBikerDead = false;
        GameObject* car = templates[static_cast<size_t>(c.kind)].Instantiate({7.5f, 4.2f, 100});
        s.player->GetComponent<BoxCollider>()->setSize({3.2f, 6.f, 9.f});
        // The rider overtakes at 90 units a second from 50 behind to 50 ahead.
        for (float z = 30; car->transform()->position().z + 60 > z; z += 1.8f) {
            s.player->transform()->setPosition({c.playerX, 3.05f, z});
            s.Steps(1);
        }
        EXPECT_EQ(GamePlayController::collectedCoinsCounts, c.pays ? UIControl::kCloseCallCoins : 0);
    }
}
