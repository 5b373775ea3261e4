// The rider's animation and health on a real rider rig, stepped through real frames.
#include <gtest/gtest.h>

#include "bike/MotorAnimation.h"
#include "bike/PlayerHealth.h"
#include "bike/playerBIKEControl.h"
#include "content/Models.h"
#include "frontend/LevelFailPage.h"
#include "level/GamePlayController.h"
#include "level/GameState.h"
#include "level/InGameUIManager.h"
#include "level/NitrousIndicator.h"
#include "level/UIControl.h"
#include "platform/EngineFixture.h"
#include "platform/SettingsStore.h"
#include "platform/Time.h"
#include "platform/render/Animation.h"

using namespace tb;

namespace {

// A rider with its health and animation component, and the nitro display it consults.
struct RiderRig : tbtest::EngineFixture {
    // Prefs holds a pointer to this store for as long as the rig lives, so it is a member and not
    // a local of the constructor.
    MemorySettingsStore store;
    GameObject* rider = nullptr;
    Animation* anim = nullptr;
    MotorAnimation* motor = nullptr;
    PlayerHealth* health = nullptr;
    NitrousIndicator* nitro = nullptr;

    // Preferences and game state are global, so both are replaced or reset before any component is
    // created. The rider's transform is handed to the motor before the first frame runs, and the
    // two closing frames let a test read a settled rider at once.
    RiderRig() {
        Prefs::Use(&store);
        GameState::Get().Reset();
        nitro = GameObject::Create("HUD")->AddComponent<NitrousIndicator>();
        GameObject* root = GameObject::Create("PlayerBike");
        rider = models::BuildRider(0, root->transform());
        anim = rider->GetComponent<Animation>();
        health = root->AddComponent<PlayerHealth>();
        motor = root->AddComponent<MotorAnimation>();
        motor->player = rider->transform();
        Frames(2);
    }
    // This body runs before the members are destroyed, so Prefs lets go of the store while it
    // still exists.
    ~RiderRig() {
        Prefs::Use(nullptr);
        GameState::Get().Reset();
    }
    // Runs frames until the condition holds (or `limit` seconds pass); returns the game time.
    template <typename F>
    float RunUntil(F&& done, float limit = 5.f) {
        // The condition is tested before each frame, so one that already holds returns 0. Running
        // out of time is not reported as a failure: the result is then about `limit`, which
        // callers catch by comparing it with the time they expect.
        const float start = Time::time();
        while (!done() && Time::time() - start < limit) Frames(1);
        return Time::time() - start;
    }
};

}  // namespace

TEST(MotorAnimationTest, RidesByDefaultAndReturnsTheRiderTransform) {
    RiderRig r;
    EXPECT_TRUE(r.anim->IsPlaying("ride"));
    EXPECT_FLOAT_EQ(r.anim->State("ride")->speed, 2.f);
    EXPECT_EQ(r.motor->PlayerAnimations(), r.rider->transform());
    EXPECT_EQ(r.motor->playerRootAnimation, r.rider->transform());
}

// Which clip each attack or lean flag plays, at which speed, and whether it takes the lock.
TEST(MotorAnimationTest, ClipTableRows) {
    // The flags are static members, so a plain bool pointer lets one loop drive all of them.
    struct Row {
        const char* what;
        bool* flag;
        const char* clip;
        float speed;
        bool locks;
    };
    const Row rows[] = {
        {"kick", &UIControl::isKickActive, "Kick", 1.75f, true},
        {"left kick", &UIControl::isLeftKickActive, "Kick", 1.75f, true},
        {"punch", &UIControl::isPunchActive, "Punch", 1.75f, true},
        {"right punch", &UIControl::isRightPunchActive, "PunchRight", 1.75f, true},
        {"lean right", &UIControl::isRight, "right", 0.5f, true},
        {"lean left", &UIControl::isLeft, "left", 0.5f, true},
        {"mission complete", &GamePlayController::isMissionComplete, "Action", 2.f, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Each row gets a new rig because a lock lasts about a second and would keep the next
        // row's clip from starting.
        RiderRig r;
        *row.flag = true;
        // Three frames are enough for the clip to start and far too few for the lock to run out.
        r.Frames(3);
        EXPECT_TRUE(r.anim->IsPlaying(row.clip));
        EXPECT_FLOAT_EQ(r.anim->State(row.clip)->speed, row.speed);
        EXPECT_EQ(r.motor->punchEnable, row.locks);
    }
}

TEST(MotorAnimationTest, AnAttackLocksForOneSecondThenClearsTheFlags) {
    RiderRig r;
    r.nitro->isNitrousOn = false;
    UIControl::isKickActive = true;
    r.Frames(2);
    ASSERT_TRUE(r.motor->punchEnable);
    ASSERT_TRUE(r.anim->IsPlaying("Kick"));
    // Timing starts after the two frames above, so the result falls slightly short of the full
    // second; the 0.06 tolerance covers that and the frame in which the wait ends.
    const float locked = r.RunUntil([&] { return !r.motor->punchEnable; });
    EXPECT_NEAR(locked, 1.f, 0.06f);
    EXPECT_FALSE(UIControl::isKickActive);
    EXPECT_FALSE(UIControl::isPunchActive);
    r.Frames(30);  // the cross-fade back to riding
    EXPECT_TRUE(r.anim->IsPlaying("ride"));
    EXPECT_FALSE(r.anim->IsPlaying("Kick"));
}

TEST(MotorAnimationTest, APunchPressedDuringAKickIsLost) {
    RiderRig r;
    UIControl::isKickActive = true;
    r.Frames(2);
    // Half the lock is still to run when the punch arrives.
    r.Seconds(0.5);
    // What the punch button does: punch only.
    UIControl::isKickActive = false;
    UIControl::isPunchActive = true;
    bool punchSeen = false;
    // The clip is checked after every frame, since a punch that played briefly would be missed by
    // one check at the end. The loop outlasts the rest of the lock, whose end clears the punch
    // flag as well as the kick's.
    for (int i = 0; i < 90; ++i) {
        r.Frames(1);
        punchSeen = punchSeen || r.anim->IsPlaying("Punch");
    }
    EXPECT_FALSE(punchSeen);
    EXPECT_FALSE(UIControl::isPunchActive);
    EXPECT_FALSE(r.motor->punchEnable);
}

TEST(MotorAnimationTest, NitroShowsTheNitroPoseAndHoldsBackAttacks) {
    RiderRig r;
    r.nitro->isNitrousOn = true;
    UIControl::isKickActive = true;
    r.Frames(3);
    EXPECT_TRUE(r.anim->IsPlaying("Nos"));
    EXPECT_FALSE(r.anim->IsPlaying("Kick"));
    EXPECT_FALSE(r.motor->punchEnable);
    // The flag is cleared when a lock ends, and no lock was taken here, so the kick stays pending.
    EXPECT_TRUE(UIControl::isKickActive);  // still waiting for the nitro to end
}

TEST(MotorAnimationTest, WithoutANitroDisplayNoClipIsChosen) {
    RiderRig r;
    Destroy(r.nitro->gameObject());
    r.Frames(1);
    // The case only means something once the static pointer is null, so the test stops here if the
    // display is still registered.
    ASSERT_EQ(NitrousIndicator::Static, nullptr);
    UIControl::isKickActive = true;
    r.Frames(3);
    EXPECT_FALSE(r.anim->IsPlaying("Kick"));
    EXPECT_FALSE(r.motor->punchEnable);
}

TEST(MotorAnimationTest, DeathFallMarksTheRiderDeadOneSecondLater) {
    RiderRig r;
    // Health is written directly, without ApplyDamage, so the fall is shown to follow from the
    // value alone.
    r.health->health = 0.f;
    r.Frames(2);
    ASSERT_TRUE(r.motor->isPlayerDie);
    EXPECT_TRUE(r.anim->IsPlaying("jump"));
    EXPECT_EQ(r.anim->State("jump")->wrapMode, WrapMode::Once);
    // The fall has begun but the rider does not count as dead yet; that flag follows a second
    // later.
    EXPECT_FALSE(playerBIKEControl::IsBikerDead);
    const float dead = r.RunUntil([] { return playerBIKEControl::IsBikerDead; });
    EXPECT_NEAR(dead, 1.f, 0.06f);

    // Brought back to life: riding again on the next step.
    playerBIKEControl::IsBikerDead = false;
    // Health alone ends the fall state; the static dead flag was cleared by hand just before.
    r.health->health = 100.f;
    r.Frames(2);
    EXPECT_FALSE(r.motor->isPlayerDie);
    r.Frames(30);
    EXPECT_TRUE(r.anim->IsPlaying("ride"));
}

TEST(PlayerHealthTest, DamageCountsDownAndStopsAtZero) {
    tbtest::EngineFixture f;
    auto* h = GameObject::Create("PlayerBike")->AddComponent<PlayerHealth>();
    f.Frames(1);
    EXPECT_FLOAT_EQ(h->health, 100.f);
    // 49 blows of 2 take 98 from 100 and leave 2, so the page is not yet scheduled; the fiftieth
    // reaches exactly 0 and schedules it.
    for (int i = 0; i < 49; ++i) h->ApplyDamage(2.f);  // rival blows
    EXPECT_FLOAT_EQ(h->health, 2.f);
    EXPECT_FALSE(h->IsInvoking("_Show"));
    h->ApplyDamage(2.f);
    EXPECT_FLOAT_EQ(h->health, 0.f);
    EXPECT_TRUE(h->IsInvoking("_Show"));

    h->health = 30.f;
    // 30 - 100 would be -70, but health is held at 0.
    h->ApplyDamage(100.f);  // a traffic crash kills at any health
    EXPECT_FLOAT_EQ(h->health, 0.f);
    h->health = -1.f;
    h->ApplyDamage(5.f);  // already down: pinned at 0, the page scheduled again
    EXPECT_FLOAT_EQ(h->health, 0.f);
}

TEST(PlayerHealthTest, LevelFailedPageShowsAQuarterSecondAfterDeath) {
    tbtest::EngineFixture f;
    GameObject* page = GameObject::Create("LevelFailPage");
    auto* fail = page->AddComponent<LevelFailPage>();
    // The page starts hidden, so finding it active later shows that the death opened it.
    page->SetActive(false);
    // A level controller that only holds the page (its object stays inactive, so none of its
    // level steps run).
    GameObject* holder = GameObject::Create("Level");
    holder->SetActive(false);
    auto* level = holder->AddComponent<InGameUIManager>();
    level->_levelfailpage = fail;
    // The static pointer is set by hand, since this is where the fail step looks for the level.
    InGameUIManager::Obj = level;
    auto* h = GameObject::Create("PlayerBike")->AddComponent<PlayerHealth>();
    f.Frames(1);
    h->ApplyDamage(100.f);
    // The checks at 0.2 and 0.3 seconds bracket the quarter-second delay from both sides.
    f.Seconds(0.2);
    EXPECT_FALSE(page->activeSelf());
    f.Seconds(0.1);
    EXPECT_TRUE(page->activeSelf());
    // The pointer is static and would outlast the objects of this test, so it is cleared for the
    // tests that follow.
    InGameUIManager::Obj = nullptr;
}

TEST(PlayerHealthTest, WithoutALevelControllerTheFailPageStepIsSkipped) {
    tbtest::EngineFixture f;
    InGameUIManager::Obj = nullptr;
    auto* h = GameObject::Create("PlayerBike")->AddComponent<PlayerHealth>();
    f.Frames(1);
    h->ApplyDamage(100.f);
    // Half a second is past the delay, so the pending call has run its course without a level to
    // show a page on.
    f.Seconds(0.5);
    EXPECT_FALSE(h->IsInvoking("_Show"));
    EXPECT_FLOAT_EQ(h->health, 0.f);
}
