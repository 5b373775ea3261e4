/*
 * Carries a rider in and out of trigger boxes and checks how track pieces and road blocks are
 * moved ahead of it. PhysicsScene supplies the physics world and the rider; a test places the
 * rider, then runs frames so that the overlap is noticed and the trigger's component reacts. The
 * rider has to leave a trigger before it can enter it again. The theme index, road block count and
 * game-ended event are static and outlive a scene, so tests set them up and put them back.
 */
#include <gtest/gtest.h>

#include "bike/playerBIKEControl.h"
#include "platform/EngineFixture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "track/CheckTrigger.h"
#include "track/LoopManager.h"
#include "track/RoadGenerator.h"
#include "track/Themes.h"
#include "track/Trackpiece.h"

using namespace tb;
using tbtest::EngineFixture;

namespace {

// A physics world and a kinematic rider that can be carried along the road.
struct PhysicsScene : EngineFixture {
    PhysicsWorld physics;
    GameObject* rider = nullptr;
    PhysicsScene() {
        engine.AddSystem(&physics);
        rider = MakeRider("Player");
    }
    // The physics member is destroyed before the base fixture, so it is unregistered first;
    // otherwise the engine would keep a pointer to a dead world.
    ~PhysicsScene() { engine.RemoveSystem(&physics); }
    GameObject* MakeRider(const std::string& tag) {
        GameObject* r = GameObject::Create(tag + " rider");
        r->setTag(tag);
        // Parked well short of the origin, so that no trigger placed there is touched until a test
        // moves the rider.
        r->transform()->setPosition({0, 3.05f, -100});
        auto* body = r->AddComponent<Rigidbody>();
        // Kinematic and without gravity, the body stays exactly where Place puts it, however many
        // frames run.
        body->setIsKinematic(true);
        body->setUseGravity(false);
        r->AddComponent<BoxCollider>()->setSize({3, 5, 8});
        return r;
    }
    static void Place(GameObject* g, float z) { g->transform()->setPosition({0, 3.05f, z}); }
    static GameObject* TriggerBox(const std::string& name, Transform* parent, float depth) {
        GameObject* t = GameObject::Create(name, parent);
        auto* box = t->AddComponent<BoxCollider>();
        box->setIsTrigger(true);
        // Far wider and taller than the rider's 3 by 5 cross-section, so z alone decides whether
        // the two overlap.
        box->setSize({80, 30, depth});
        return t;
    }
};

TEST(TrackTriggers, RidingThroughPieceTriggersLeapfrogsThePool) {
    PhysicsScene s;
    LoopManager::ThemeIndex = 0;
    GameObject* root = GameObject::Create("Theme");
    // Kept inactive while the pool is assembled, so the pieces do not run before the list is
    // complete.
    root->SetActive(false);
    auto* themes = root->AddComponent<Themes>();
    for (int i = 0; i < 4; ++i) {
        GameObject* piece = GameObject::Create("Piece", root->transform());
        piece->SetActive(i == 0);
        auto* tp = piece->AddComponent<Trackpiece>();
        tp->Triggerobj = s.TriggerBox("Trigger", piece->transform(), 10);
        tp->Triggerobj->AddComponent<CheckTrigger>();
        // The order matters: Currenttracknumber is an index into this list.
        themes->allChildPieces.push_back(tp);
    }
    auto* loop = GameObject::Create("Track")->AddComponent<LoopManager>();
    loop->GameThemes = {root};
    loop->allMaterials = {MakeMaterial("road")};
    s.Frames(2);
    // Someone else tagged only like the player does not count.
    GameObject* hitVolume = s.MakeRider("PlayerHit");
    s.Place(hitVolume, 0);
    s.Frames(3);
    EXPECT_EQ(loop->Currenttracknumber, 0);
    // Moved off the road so that only the real rider can set off the triggers from here on.
    s.Place(hitVolume, -500);

    for (int k = 0; k < 10; ++k) {
        // Piece triggers sit 2000 apart, so pass k lands on the piece that the previous pass moved
        // there.
        s.Place(s.rider, 2000.f * static_cast<float>(k));
        s.Frames(3);
        if (k == 0) {
            EXPECT_EQ(loop->Currenttracknumber, 1);
            EXPECT_EQ(themes->allChildPieces[1]->transform()->localPosition().z, 2000.f);
        }
        s.Place(s.rider, 2000.f * static_cast<float>(k) + 300.f);  // out of the trigger again
        s.Frames(2);
    }
    // Each pass advances the index by one around four pieces, so ten passes end at 10 % 4 = 2,
    // with that piece at 10 * 2000 = 20000.
    EXPECT_EQ(loop->Currenttracknumber, 2);
    EXPECT_EQ(themes->allChildPieces[2]->transform()->localPosition().z, 20000.f);
    LoopManager::ThemeIndex = 0;
}

TEST(TrackTriggers, PieceTriggerWithoutATrackOnlyLogs) {
    PhysicsScene s;
    // A manager left over from another test would make this one prove nothing, so it stops here.
    ASSERT_EQ(LoopManager::instance, nullptr);
    s.TriggerBox("Trigger", nullptr, 10)->AddComponent<CheckTrigger>();
    s.Frames(1);
    s.Place(s.rider, 0);
    s.Frames(2);  // must not reach through a missing manager
    EXPECT_EQ(LoopManager::instance, nullptr);
}

TEST(TrackTriggers, RoadBlockRestsHalfASecondAndForGoodOnceTheRideEnds) {
    PhysicsScene s;
    // The count supplies the number in the block's new name and then goes up: 1 gives road1, 2
    // gives road2, leaving 3.
    RoadGenerator::roadBlockCount = 1;
    GameObject* partner = GameObject::Create("RoadBlockB");
    partner->transform()->setPosition({0, 0, 500});
    GameObject* block = s.TriggerBox("RoadBlockA", nullptr, 10);
    auto* gen = block->AddComponent<RoadGenerator>();
    gen->otherRoadBlock = partner;
    gen->BlockDistance = 1000;
    s.Frames(1);

    // One frame inside and one outside, so each call is a fresh entry and only justOnce can hold
    // the block back.
    auto pass = [&] {
        s.Place(s.rider, 0);
        s.Frames(1);
        s.Place(s.rider, -100);
        s.Frames(1);
    };
    pass();
    EXPECT_EQ(partner->name(), "road1");
    // The partner moves on from its own position by BlockDistance: 500 + 1000 = 1500, then 2500 on
    // the next accepted pass.
    EXPECT_EQ(partner->transform()->position().z, 1500.f);
    EXPECT_TRUE(gen->justOnce);
    pass();  // within half a second: moves nothing
    EXPECT_EQ(partner->transform()->position().z, 1500.f);
    s.Seconds(0.5);
    EXPECT_FALSE(gen->justOnce);
    pass();
    EXPECT_EQ(partner->name(), "road2");
    EXPECT_EQ(partner->transform()->position().z, 2500.f);
    EXPECT_EQ(RoadGenerator::roadBlockCount, 3);

    // Raised while justOnce is still set from the last pass. Two seconds is four times the usual
    // rest, yet the flag must stay set.
    playerBIKEControl::gameEnded.Raise(nullptr);
    s.Seconds(2);
    EXPECT_TRUE(gen->justOnce);
    pass();
    EXPECT_EQ(partner->transform()->position().z, 2500.f);

    // Disabled, it no longer listens: a later end of ride leaves its re-arm alone.
    gen->justOnce = false;
    gen->setEnabled(false);
    // The event is static, so a handler left behind would outlast the component it points to.
    EXPECT_EQ(playerBIKEControl::gameEnded.count(), 0u);
    RoadGenerator::roadBlockCount = 1;
}

}  // namespace
