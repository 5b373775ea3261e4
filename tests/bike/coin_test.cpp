/*
 * Drives coinControl through a real engine fixture, one frame at a time, and checks how a coin
 * flies, widens and disappears. The tests steer it from outside: they write playerBIKEControl's
 * static position and speed factor, set moveToPlayer, or raise its static events. That state
 * outlives a fixture, so tests set what they depend on before making coins.
 */
#include <gtest/gtest.h>

#include "bike/coinControl.h"
#include "bike/playerBIKEControl.h"
#include "platform/EngineFixture.h"
#include "platform/physics/BoxCollider.h"

using namespace tb;

namespace {
coinControl* MakeCoin(const Vector3& at) {
    GameObject* g = GameObject::Create("Coin");
    g->setTag("coin");
    g->transform()->setPosition(at);
    // The collider goes on before coinControl because the magnet test reads coin->box straight
    // after this returns, with no frame run in between.
    auto* box = g->AddComponent<BoxCollider>();
    box->setSize({4, 4, 4});
    box->setIsTrigger(true);
    return g->AddComponent<coinControl>();
}
}  // namespace

TEST(Coins, ACollectedCoinFliesTwoUnitsAFrameAndGoesOncePastTheBike) {
    tbtest::EngineFixture f;
    playerBIKEControl::isDoubleSpeed = 1.f;
    playerBIKEControl::thisPosition = {0, 3.05f, 0};
    coinControl* coin = MakeCoin({0, 3.05f, 30});
    // Tests false once the object is destroyed, when the raw coin pointer may no longer be used.
    Ref<GameObject> ref(coin->gameObject());
    f.Frames(1);
    coin->moveToPlayer = true;
    f.Frames(1);
    EXPECT_NEAR(coin->transform()->position().z, 28.f, 1e-4f);
    playerBIKEControl::isDoubleSpeed = 1.8f;  // under nitro
    f.Frames(1);
    // The step scales with the speed factor: 2 * 1.8 = 3.6, and 28 - 3.6 = 24.4.
    EXPECT_NEAR(coin->transform()->position().z, 24.4f, 1e-4f);
    playerBIKEControl::thisPosition = {0, 3.05f, 30};  // the bike rode past it
    f.Frames(2);
    EXPECT_FALSE(ref);
    playerBIKEControl::isDoubleSpeed = 1.f;
}

TEST(Coins, ACoinCaughtUpWithABikeSlowerThanItsFlightGoesToo) {
    tbtest::EngineFixture f;
    playerBIKEControl::isDoubleSpeed = 1.f;
    playerBIKEControl::thisPosition = {0, 3.05f, 0};
    coinControl* coin = MakeCoin({0, 3.05f, 1});
    Ref<GameObject> ref(coin->gameObject());
    coin->moveToPlayer = true;
    for (int i = 0; i < 5; ++i) {
        // The first step already takes the bike from 0 to 1.5, past the coin's starting z of 1.
        playerBIKEControl::thisPosition.z += 1.5f;  // 90 units a second
        f.Frames(1);
    }
    EXPECT_FALSE(ref);
}

TEST(Coins, TheMagnetWidensEveryCoinIncludingCoinsLaidWhileItIsOn) {
    tbtest::EngineFixture f;
    coinControl::isONMagetPower = false;
    coinControl* before = MakeCoin({0, 0, 10});
    playerBIKEControl::switchOnMagnetPower.Raise(nullptr);
    EXPECT_EQ(before->box->size(), coinControl::kMagnetSize);
    coinControl* during = MakeCoin({0, 0, 20});
    EXPECT_EQ(during->box->size(), coinControl::kMagnetSize);
    playerBIKEControl::switchOFFMagnetPower.Raise(nullptr);
    EXPECT_EQ(before->box->size(), Vector3(4, 4, 4));
    // This coin was laid already widened, so it must return to its own size from before the
    // magnet.
    EXPECT_EQ(during->box->size(), Vector3(4, 4, 4));
    coinControl* after = MakeCoin({0, 0, 30});
    EXPECT_EQ(after->box->size(), Vector3(4, 4, 4));
    // A collected coin has lost its volume; the magnet no longer reaches it.
    Destroy(after->box.get());
    // Lets the destruction take effect before the event is raised.
    f.Frames(1);
    playerBIKEControl::switchOnMagnetPower.Raise(nullptr);
    EXPECT_FALSE(after->box);
    playerBIKEControl::switchOFFMagnetPower.Raise(nullptr);
}

TEST(Coins, EveryCoinOnTheRoadGoesWhenTheRideEnds) {
    tbtest::EngineFixture f;
    MakeCoin({0, 0, 10});
    MakeCoin({5, 0, 40});
    f.Frames(1);
    playerBIKEControl::gameEnded.Raise(nullptr);
    f.Frames(1);
    EXPECT_TRUE(GameObject::FindGameObjectsWithTag("coin").empty());
    // A handler left on this static event would outlive its coin and be called by a later raise.
    EXPECT_EQ(playerBIKEControl::gameEnded.count(), 0u);
}
