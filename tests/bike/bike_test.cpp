// The player bike template ridden through real frames with real physics, tweens and sounds.
#include <gtest/gtest.h>

#include <cmath>

#include "app/PlayerBike.h"
#include "bike/BIKECamera.h"
#include "bike/MotorAnimation.h"
#include "bike/PlayerHealth.h"
#include "bike/coinControl.h"
#include "bike/playerBIKEControl.h"
#include "content/Models.h"
#include "content/Sounds.h"
#include "frontend/LevelFailPage.h"
#include "frontend/LevelselectionPage.h"
#include "frontend/SoundController.h"
#include "frontend/UpgradePage.h"
#include "level/GamePlayController.h"
#include "level/GameState.h"
#include "level/InGameUIManager.h"
#include "level/NitrousIndicator.h"
#include "level/UIControl.h"
#include "platform/Camera.h"
#include "platform/EngineFixture.h"
#include "platform/Input.h"
#include "platform/SettingsStore.h"
#include "platform/Time.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/services/AppServices.h"
#include "platform/tween/TweenSystem.h"

using namespace tb;

namespace {

using T = PlayerBikeTuning;

void ResetSharedState() {
    GameState::Get().Reset();
    Input::Reset();
}

// A level in miniature: physics, tweens and sound, the chase camera, the HUD pieces the bike
// talks to, the sound controller, and the player bike from its template.
struct BikeRig : tbtest::EngineFixture {
    // The systems are members of the rig and are destroyed before its base fixture, so the
    // destructor has to unregister them from the engine first.
    MemorySettingsStore store;
    PhysicsWorld physics;
    tween::TweenSystem tweens;
    AudioSystem audio{true};
    BIKECamera* chase = nullptr;
    UIControl* hud = nullptr;
    NitrousIndicator* nitro = nullptr;
    SoundController* sound = nullptr;
    GameObject* bike = nullptr;
    playerBIKEControl* ctl = nullptr;
    PlayerHealth* health = nullptr;
    MotorAnimation* motor = nullptr;
    Rigidbody* body = nullptr;
    // ended counts gameEnded events, not crashes: one crash raises the event again on each frame
    // of the death step, so tests that expect 1 must stop at the first.
    int ended = 0, magnetOn = 0, magnetOff = 0;
    Subscription endedSub, onSub, offSub;

    InGameUIManager* level = nullptr;
    GameObject* failPage = nullptr;

    // With `viaLevel` the level controller places the bike, as the level scene does.
    explicit BikeRig(int selectedBike = 0, bool viaLevel = false) {
        Prefs::Use(&store);
        ResetSharedState();
        // Has to follow ResetSharedState, which sets the selection back to 0, and come before the
        // bike is created from it.
        UpgradePage::SelecetedBikeNo = selectedBike;
        engine.AddSystem(&physics);
        engine.AddSystem(&tweens);
        engine.AddSystem(&audio);

        GameObject* cam = GameObject::Create("Main Camera");
        cam->setTag("MainCamera");
        cam->AddComponent<Camera>();
        chase = cam->AddComponent<BIKECamera>();
        chase->OffectTypes = {{0, 14, -30}, {0, 9, -18}};
        chase->camRotations = {{12, 0, 0}, {8, 0, 0}};

        GameObject* hudObj = GameObject::Create("HUD");
        hud = hudObj->AddComponent<UIControl>();
        nitro = hudObj->AddComponent<NitrousIndicator>();

        GameObject* sounds = GameObject::Create("Sounds");
        sound = sounds->AddComponent<SoundController>();
        for (int i = 0; i < 2; ++i)
            sound->audioSources[static_cast<size_t>(i)] =
                GameObject::Create("OneShot", sounds->transform())->AddComponent<AudioSource>();
        sound->boostAudioControl =
            GameObject::Create("Boost", sounds->transform())->AddComponent<AudioSource>();
        sound->BrakeSound = GetClip("brake");
        sound->BIKECrashSound = GetClip("crash");
        sound->pickUpSound = GetClip("pickup");

        // Subscribed before the bike exists, so the counters also catch events raised while it
        // starts up.
        endedSub = playerBIKEControl::gameEnded.Subscribe([this](Object*, const EventArgs&) { ++ended; });
        onSub = playerBIKEControl::switchOnMagnetPower.Subscribe(
            [this](Object*, const EventArgs&) { ++magnetOn; });
        offSub = playerBIKEControl::switchOFFMagnetPower.Subscribe(
            [this](Object*, const EventArgs&) { ++magnetOff; });

        if (viaLevel) {
            LevelselectionPage::CurrentLevel = 4;
            failPage = GameObject::Create("LevelFailPage");
            auto* fail = failPage->AddComponent<LevelFailPage>();
            failPage->SetActive(false);
            GameObject* marker = GameObject::Create("PlayerPosition");
            marker->transform()->setPosition({0, T::rideHeight, 0});
            GameObject* levelObj = GameObject::Create("InGameUIManager");
            // The object is held inactive while its fields are filled, so the level's start-up
            // code first runs at SetActive(true), when the prefab, the marker and the fail page
            // are in place.
            levelObj->SetActive(false);
            level = levelObj->AddComponent<InGameUIManager>();
            level->Player = PlayerBikePrefab();
            level->playerPosi = marker->transform();
            level->_levelfailpage = fail;
            levelObj->SetActive(true);
            // The level creates the bike during start-up, so PlayerObj is read one frame later.
            Frames(1);
            bike = level->PlayerObj.get();
        } else {
            bike = PlayerBikePrefab().Instantiate({0, T::rideHeight, 0});
        }
        ctl = bike->GetComponent<playerBIKEControl>();
        health = bike->GetComponent<PlayerHealth>();
        motor = bike->GetComponent<MotorAnimation>();
        body = bike->GetComponent<Rigidbody>();
        // Start-up gets two frames before a test measures anything. The bike may already have
        // moved by then, so tests place things relative to Pos() and not to the spawn point.
        Frames(2);
    }
    ~BikeRig() {
        // The objects go while the servers they are registered with still exist.
        engine.DestroySceneObjects();
        engine.FlushDestroys();
        for (EngineSystem* s : {static_cast<EngineSystem*>(&audio), static_cast<EngineSystem*>(&tweens),
                                static_cast<EngineSystem*>(&physics)})
            engine.RemoveSystem(s);
        // The store dies with the rig, so Prefs must not keep a pointer to it.
        Prefs::Use(nullptr);
        ResetSharedState();
    }

    // The reading stays in place until it is set again, so one call steers through all the frames
    // that follow.
    void Tilt(float x) { Input::state().acceleration = {x, 0, -1}; }
    Vector3 Pos() const { return bike->transform()->position(); }
    // An obstacle with a solid box, placed `ahead` units in front of the bike.
    GameObject* Obstacle(const char* tag, float ahead) {
        GameObject* o = GameObject::Create(tag);
        o->setTag(tag);
        o->transform()->setPosition(Pos() + Vector3{0, 0, ahead});
        // The box is 12 long, so its near face lies 6 units closer than its centre: with `ahead`
        // at 25 it is 19 units from the bike's position.
        o->AddComponent<BoxCollider>()->setSize({8, 8, 12});
        return o;
    }
    // A pick-up volume right on the bike.
    GameObject* Pickup(const char* name, const char* tag, float dx = 0) {
        GameObject* o = GameObject::Create(name);
        o->setTag(tag);
        // With a depth of 3 and its centre 2 units ahead, the volume spans 0.5 to 3.5 units in
        // front of the bike's position, so the bike rides into it almost at once.
        o->transform()->setPosition(Pos() + Vector3{dx, 0, 2});
        auto* box = o->AddComponent<BoxCollider>();
        box->setIsTrigger(true);
        box->setSize({3, 3, 3});
        return o;
    }
    template <typename F>
    float RunUntil(F&& done, float limit = 6.f) {
        // Measured in game time and tested once per frame, before the frame runs: a condition that
        // already holds gives 0. A timeout gives at least `limit`, which is why callers that need
        // the event assert a result below the limit they passed.
        const float start = Time::time();
        while (!done() && Time::time() - start < limit) Frames(1);
        return Time::time() - start;
    }
};

// Euler angles can come back as 0 to 360, so a lean of -14 degrees may read as 346. This maps it
// to the signed value that the expectations use.
float SignedAngle(float degrees) {
    return mathf::DeltaAngle(0.f, degrees);
}

}  // namespace

// The expected values follow from 0.75 times the tilt, moved towards full lock by dt / 6 once past
// 0.5. A tilt of 0.8 gives 0.6, and a frame of 1/60 s adds 0.4 x 1/360. With dt = 12 the factor
// would be 2, so the cap at 1 gives exactly 1.
TEST(SteeringTest, InputCurveEasesOnlyBeyondHalf) {
    struct Case {
        float accelX, dt, expected;
    };
    const Case cases[] = {
        {0.8f, 1.f / 60.f, 0.6f + 0.4f / 360.f},    // 0.6 -> about 0.6011
        {-0.8f, 1.f / 60.f, -0.6f - 0.4f / 360.f},  // the same to the left
        {0.4f / 0.75f, 1.f / 60.f, 0.4f},           // within +-0.5: unchanged
        {0.5f / 0.75f, 1.f / 60.f, 0.5f},           // the edge itself is unchanged
        {0.f, 1.f / 60.f, 0.f},
        {1.f, 12.f, 1.f},  // a long frame: the easing factor stops at 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.accelX);
        EXPECT_NEAR(playerBIKEControl::SteeringInput(c.accelX, c.dt), c.expected, 1e-5f);
    }
    EXPECT_NEAR(playerBIKEControl::SteeringInput(0.8f, 1.f / 60.f), 0.6011f, 1e-4f);
}

TEST(PlayerBikeTest, TemplateIsWiredForTheSelectedBike) {
    BikeRig r(3);
    EXPECT_EQ(r.bike->tag(), "Player");
    ASSERT_NE(r.ctl, nullptr);
    ASSERT_NE(r.health, nullptr);
    ASSERT_NE(r.motor, nullptr);
    // The speed depends on the selected index: 3 gives 6.0 here, while the other tests see 5 for
    // index 0 and 8.5 for index 9.
    EXPECT_FLOAT_EQ(r.ctl->carSpeed, 6.0f);
    EXPECT_EQ(r.ctl->Bike->sharedMaterial(), models::BikePaint(3));
    // The modulo wraps the index, so a bike numbered past the last outfit still gets one.
    const MaterialPtr outfit = models::RiderOutfit(3 % models::outfitCount());
    std::vector<MeshRenderer*> riderParts;
    r.ctl->Biker->gameObject()->GetComponentsInChildren(riderParts, true);
    ASSERT_GT(riderParts.size(), 5u);
    int wearing = 0;
    // Each comparison adds 0 or 1, so this counts the parts that share the very same material
    // object, not just an equal-looking one.
    for (MeshRenderer* part : riderParts) wearing += part->sharedMaterial() == outfit;
    EXPECT_GE(wearing, 10);  // the whole rider, not one part
    // The rig never assigns this target, so a match shows that start-up linked the camera to the
    // bike.
    EXPECT_EQ(r.chase->targetTrans, r.bike->transform());
    // Either side is accepted, so the test does not depend on which one a run picks.
    EXPECT_TRUE(r.ctl->rotateDir == 1.f || r.ctl->rotateDir == -1.f);
    EXPECT_EQ(AppServices::sleepTimeout(), AppServices::kNeverSleep);
    ASSERT_TRUE(r.ctl->particleParent);
    EXPECT_NE(r.ctl->particleParent->name().find("Effect"), std::string::npos);
    EXPECT_FALSE(r.ctl->CoinEffect->activeSelf());
    EXPECT_EQ(r.ctl->wheelObjs.size(), 2u);
}

// Two names below the root contain "Effect", one nested inside the other. The nested one comes
// later and must win, while Wheel must not be picked although it is also a child.
TEST(PlayerBikeTest, NitroFlameDefaultsToTheLastEffectBelowTheBike) {
    tbtest::EngineFixture f;
    GameObject* root = GameObject::Create("Bike");
    root->AddComponent<Rigidbody>();
    GameObject* first = GameObject::Create("NitroEffect", root->transform());
    GameObject::Create("Wheel", root->transform());
    GameObject* last = GameObject::Create("SmokeEffect", first->transform());
    // Added after the children, because particleParent is checked with no frame in between and so
    // must be found while the component is being added.
    auto* c = root->AddComponent<playerBIKEControl>();
    EXPECT_EQ(c->particleParent.get(), last);
}

TEST(PlayerBikeTest, LevelRideGoesStraightAtBikeSpeedAndPinnedHeight) {
    BikeRig r(9);
    const float x0 = r.Pos().x;
    r.Frames(30);
    // Forward speed is the bike's own speed times turnSpeed, with no boost and no brake in play.
    EXPECT_NEAR(r.body->velocity().z, 8.5f * T::turnSpeed, 1e-3f);
    EXPECT_NEAR(r.body->velocity().x, 0.f, 1e-4f);
    EXPECT_NEAR(r.Pos().x, x0, 1e-3f);
    EXPECT_NEAR(r.Pos().y, 3.05f, 1e-4f);
    EXPECT_GT(r.Pos().z, 50.f);
    EXPECT_NEAR(playerBIKEControl::thisPosition.z, r.Pos().z, 3.f);  // refreshed every live frame
}

TEST(PlayerBikeTest, TiltSteersByTheCurveAndStopsAtTheLimits) {
    BikeRig r;
    r.Tilt(0.8f);
    r.Frames(1);
    // Sideways speed is twice the curve's output times turnSpeed: a tilt of 0.8 gives about 2 x
    // 0.6011 = 1.2022 turnSpeeds.
    EXPECT_NEAR(r.body->velocity().x, 2.f * playerBIKEControl::SteeringInput(0.8f, 1.f / 60.f) * T::turnSpeed,
                1e-3f);
    r.Seconds(3);
    // Compared for equality and not for nearness: after three seconds of steering the bike must
    // sit on the limit itself, neither short of it nor past it.
    EXPECT_FLOAT_EQ(r.Pos().x, T::maxX);
    EXPECT_NEAR(r.Pos().y, 3.05f, 1e-4f);
    r.Tilt(-1.f);
    r.Seconds(4);
    EXPECT_FLOAT_EQ(r.Pos().x, T::minX);
    EXPECT_NEAR(r.Pos().y, 3.05f, 1e-4f);
    // The body rolls with the sideways speed.
    EXPECT_NEAR(SignedAngle(r.ctl->carBody->localEulerAngles().z), -T::tilt * r.body->velocity().x, 0.01f);
}

TEST(PlayerBikeTest, LeanFollowsTheTiltOnlyInsideTheCutOff) {
    struct Case {
        float x;
        bool leans;
    };
    // The cut-off lies above 23.5 and no higher than 24, and -24 shows that it holds on the left
    // too.
    for (const Case c :
         {Case{0.f, true}, Case{23.5f, true}, Case{24.f, false}, Case{-24.f, false}, Case{26.f, false}}) {
        SCOPED_TRACE(c.x);
        // A fresh rig for each case, so that no lean is carried over from the one before.
        BikeRig r;
        // Hold the bike at x while steering: the tilt pushes it right, the limit is set to x.
        r.ctl->limits = {c.x, c.x};
        r.body->setPosition({c.x, T::rideHeight, 0});
        r.Tilt(0.4f / 0.75f);  // a = 0.4 every frame
        // Two seconds let the lean settle. At a = 0.4 it should reach -35 x 0.4 = -14 degrees
        // inside the cut-off and stay at 0 outside it.
        r.Seconds(2);
        const float lean = SignedAngle(r.ctl->BikeChild->localEulerAngles().z);
        if (c.leans)
            EXPECT_NEAR(lean, -35.f * 0.4f, 0.2f);
        else
            EXPECT_NEAR(lean, 0.f, 0.01f);
    }
}

TEST(PlayerBikeTest, BrakeQuartersTheSpeedAndSoundsEveryFrame) {
    BikeRig r;
    r.Frames(5);
    UIControl::isBrakesOn = true;
    // One braking frame passes before the count is taken, so the ten sounds expected below come
    // from the ten frames that follow it.
    r.Frames(1);
    const int64_t before = r.audio.soundsStarted();
    r.Frames(10);
    EXPECT_NEAR(r.body->velocity().z, 5.f * T::turnSpeed / 4.f, 1e-3f);
    EXPECT_EQ(r.hud->neddleIndex, 1);
    EXPECT_GE(r.audio.soundsStarted() - before, 10);
    UIControl::isBrakesOn = false;
    // A single frame is enough to regain full speed, so releasing the brake involves no gradual
    // acceleration.
    r.Frames(1);
    EXPECT_NEAR(r.body->velocity().z, 5.f * T::turnSpeed, 1e-3f);
    EXPECT_EQ(r.hud->neddleIndex, 0);
}

TEST(PlayerBikeTest, TrafficContactKillsTheRider) {
    BikeRig r;
    r.Obstacle("trafficCar", 25.f);
    // A contact that never comes makes RunUntil return at least 2, which fails here before the
    // later checks can mislead.
    ASSERT_LT(r.RunUntil([&] { return r.health->health < 100.f; }, 2.f), 2.f);
    // 100 damage at full health; the frame step right after the contact runs the death step
    // once, which marks the health -1.
    EXPECT_FLOAT_EQ(r.health->health, -1.f);
    // Exactly one, because the loop stopped on the very frame in which health dropped; the event
    // is raised again on later frames.
    EXPECT_EQ(r.ended, 1);
    EXPECT_EQ(r.ctl->currentState, playerstates::Playerdead);
    EXPECT_TRUE(GamePlayController::isGameEnded);
    EXPECT_FALSE(r.bike->GetComponent<BoxCollider>()->enabled());
    // No tween runs on the rear part yet, so the count found one frame later must come from the
    // throw.
    EXPECT_EQ(tween::CountOn(r.ctl->backAnchor->gameObject()), 0);
    r.Frames(1);  // the crash throw starts one frame later
    EXPECT_GT(tween::CountOn(r.ctl->backAnchor->gameObject()), 0);
    EXPECT_FALSE(r.ctl->isbikefalldown);

    // The fall clip starts at the first physics step that sees the health gone; the rider is
    // dead for good one second on. Meanwhile the wreck stays where it crashed.
    r.RunUntil([&] { return r.motor->isPlayerDie; }, 0.5f);
    ASSERT_TRUE(r.motor->isPlayerDie);
    // Taken on the frame in which the fall is first seen, so the second is measured from there;
    // the 0.1 s tolerance covers about six frames.
    const float fallStarted = Time::time();
    const Vector3 crashedAt = r.Pos();
    r.RunUntil([] { return playerBIKEControl::IsBikerDead; }, 2.f);
    EXPECT_NEAR(Time::time() - fallStarted, 1.f, 0.1f);
    EXPECT_NEAR(glm::length(r.Pos() - crashedAt), 0.f, 0.01f);
    // Until then the death step repeats every frame; after it nothing more is raised.
    EXPECT_GT(r.ended, 30);
    const int endedAtDeath = r.ended;
    // Half a second more without a new event shows that the death step has stopped, not merely
    // slowed down.
    r.Frames(30);
    EXPECT_EQ(r.ended, endedAtDeath);
}

TEST(PlayerBikeTest, RivalBumpSlowsUntilTheResetRoutine) {
    BikeRig r;
    GameObject* rival = r.Obstacle("EnemyBiker", 25.f);
    // Index 0 rides at 5, so a speed of exactly 4 marks the bump.
    ASSERT_LT(r.RunUntil([&] { return r.ctl->carSpeed == 4.f; }, 2.f), 2.f);
    Destroy(rival);  // it rides off: the contact ends
    // Unlike traffic, touching a rival costs no health by itself.
    EXPECT_FLOAT_EQ(r.health->health, 100.f);
    EXPECT_TRUE(r.ctl->initParticalSystem->activeSelf());
    r.Frames(2);
    EXPECT_NEAR(r.body->velocity().z, 4.f * T::turnSpeed, 1e-3f);
    const float slowed = r.RunUntil([&] { return r.ctl->carSpeed != 4.f; }, 2.f);
    // The two frames run above are already part of the half second, so about 0.47 s is left to
    // measure; the tolerance allows for that.
    EXPECT_NEAR(slowed, 0.5f, 0.06f);
    EXPECT_FLOAT_EQ(r.ctl->carSpeed, 5.f);

    // A second bump while the blood shows does not restart it: it hides 3.5 s after the first.
    GameObject* again = r.Obstacle("EnemyBiker", 15.f);
    r.RunUntil([&] { return r.ctl->carSpeed == 4.f; }, 2.f);
    Destroy(again);
    const float shown = r.RunUntil([&] { return !r.ctl->initParticalSystem->activeSelf(); }, 5.f);
    // At least half a second of the 3.5 s has passed before the second bump, so about 3 s at most
    // remain. A restart would show the full 3.5 s and fail.
    EXPECT_LT(shown, 3.2f);
    EXPECT_FALSE(r.ctl->isBloodShown);
}

TEST(PlayerBikeTest, MagnetLastsItsTimePlusMagnetCount) {
    BikeRig r;
    Prefs::SetInt("MagnetCount", 2);
    GameObject* magnet = r.Pickup("MagnetPickup", "Untagged");
    // The raw pointer would dangle once the object is destroyed, while the Ref turns false and can
    // still be tested.
    const Ref<GameObject> magnetRef(magnet);
    r.RunUntil([&] { return r.magnetOn > 0; }, 1.f);
    ASSERT_EQ(r.magnetOn, 1);
    r.Frames(1);
    EXPECT_FALSE(magnetRef);
    const float lasted = r.RunUntil([&] { return r.magnetOff > 0; }, 8.f);
    // The stored count is added in seconds: 3 s of its own plus a MagnetCount of 2 makes 5 s.
    EXPECT_NEAR(lasted, 5.f, 0.05f);
    EXPECT_EQ(r.magnetOn, 1);
}

TEST(PlayerBikeTest, NitroPickupEndsABurningBoostAndAddsACharge) {
    BikeRig r;
    // A level starts with one charge, which the next line spends, so the count is 0 while the
    // boost burns.
    ASSERT_FLOAT_EQ(NitrousIndicator::NitrousCount, 1.f);
    NitrousIndicator::NitrousCount -= 1.f;  // what the nitro button does
    r.nitro->isNitrousOn = true;
    r.Frames(3);
    // The boost multiplies the speed: 5 x 1.8 = 9 turnSpeeds.
    EXPECT_FLOAT_EQ(playerBIKEControl::isDoubleSpeed, 1.8f);
    EXPECT_NEAR(r.body->velocity().z, 5.f * 1.8f * T::turnSpeed, 1e-2f);
    EXPECT_TRUE(r.ctl->isUsingNitrous);
    EXPECT_TRUE(r.ctl->particleParent->activeSelf());
    EXPECT_TRUE(r.sound->boostAudioControl->enabled());

    r.Pickup("InstantNitrous", "Untagged");
    // Waits for the count to rise from 0. The pickup gives the charge and ends the boost together,
    // so the checks below need no extra frame.
    r.RunUntil([&] { return NitrousIndicator::NitrousCount > 0.f; }, 1.f);
    EXPECT_FLOAT_EQ(NitrousIndicator::NitrousCount, 1.f);
    EXPECT_FALSE(r.nitro->isNitrousOn);
    EXPECT_FLOAT_EQ(playerBIKEControl::isDoubleSpeed, 1.f);
    // The flag and the multiplier change at once, but speed, flame and sound follow in the bike's
    // own frames.
    r.Frames(2);
    EXPECT_NEAR(r.body->velocity().z, 5.f * T::turnSpeed, 1e-3f);
    EXPECT_FALSE(r.ctl->isUsingNitrous);
    EXPECT_FALSE(r.ctl->particleParent->activeSelf());
    EXPECT_FALSE(r.sound->boostAudioControl->enabled());
}

TEST(PlayerBikeTest, CoinsCountOnceEach) {
    BikeRig r;
    // One unit to each side puts both volumes in the bike's path at the same distance, so neither
    // coin is reached first.
    GameObject* a = r.Pickup("Coin", "coin", -1.f);
    GameObject* b = r.Pickup("Coin", "coin", 1.f);
    a->AddComponent<coinControl>();
    b->AddComponent<coinControl>();
    Ref<GameObject> ra(a), rb(b);
    r.RunUntil([] { return GamePlayController::collectedCoinsCounts > 0; }, 1.f);
    // Each coin is worth 50, so two make 100.
    EXPECT_EQ(GamePlayController::collectedCoinsCounts, 100);  // both in the same step
    EXPECT_TRUE(r.ctl->CoinEffect->activeSelf());
    r.Frames(30);
    // The coins fly towards the bike during these frames and touch it again, which must not add to
    // the count.
    EXPECT_EQ(GamePlayController::collectedCoinsCounts, 100);
    EXPECT_FALSE(ra);  // flown into the bike and gone
    EXPECT_FALSE(rb);
    const float sparkle = r.RunUntil([&] { return !r.ctl->CoinEffect->activeSelf(); }, 2.f);
    // The 30 frames above took half a second of the effect's time, so it is added back to reach
    // the full second.
    EXPECT_NEAR(sparkle + 0.5f, 1.f, 0.06f);
}

// A revived rider rides on from the road: the rear part the crash threw is back under the rider
// and upright, the bike upright on its lane at the distance it crashed, and a second crash throws
// it again. Both throws: the plain one, and the one under nitro that lifts and drops the rear.
TEST(PlayerBikeTest, ResetPlayerAfterACrashRidesAgainFromTheRoad) {
    for (const bool underNitro : {false, true}) {
        SCOPED_TRACE(underNitro ? "under nitro" : "plain");
        BikeRig r;
        r.Tilt(0.6f);
        r.Frames(20);  // off the middle of the road
        r.Tilt(0.f);
        const Vector3 rearRest = r.ctl->backAnchor->localPosition();
        GameObject* car = nullptr;
        if (underNitro) {
            NitrousIndicator::NitrousCount -= 1.f;
            r.nitro->isNitrousOn = true;
            r.Frames(3);
            r.health->ApplyDamage(100.f);
        } else {
            car = r.Obstacle("trafficCar", 25.f);
        }
        r.RunUntil([] { return playerBIKEControl::IsBikerDead; }, 3.f);
        ASSERT_TRUE(playerBIKEControl::IsBikerDead);
        r.Seconds(2.5);  // the throw and the reset routine are over
        const Vector3 crashedAt = r.Pos();
        ASSERT_GT(glm::length(r.ctl->backAnchor->localPosition() - rearRest), 5.f);  // thrown
        if (car) Destroy(car);            // it drove on while the resume offer was up
        r.nitro->UpdateNitrousDisplay();  // the burn ran out meanwhile
        r.Frames(1);

        r.ctl->ResetPlayer();
        EXPECT_FALSE(playerBIKEControl::IsBikerDead);
        EXPECT_FALSE(GamePlayController::isGameEnded);
        EXPECT_FLOAT_EQ(r.health->health, 100.f);
        EXPECT_EQ(r.ctl->currentState, playerstates::playerLive);
        EXPECT_TRUE(r.bike->GetComponent<BoxCollider>()->enabled());
        r.Frames(30);
        EXPECT_NEAR(r.body->velocity().z, 5.f * T::turnSpeed, 1e-3f);
        EXPECT_FALSE(r.motor->isPlayerDie);
        EXPECT_NEAR(glm::length(r.ctl->backAnchor->localPosition() - rearRest), 0.f, 1e-3f);
        const Vector3 up = r.ctl->backAnchor->rotation() * Vector3{0, 1, 0};
        EXPECT_GT(up.y, 0.999f);
        EXPECT_NEAR(r.Pos().x, crashedAt.x, 0.05f);
        EXPECT_NEAR(r.Pos().y, T::rideHeight, 1e-3f);
        EXPECT_GT(r.Pos().z, crashedAt.z);  // riding on from where it crashed
        EXPECT_LT(r.Pos().z, crashedAt.z + 5.f * T::turnSpeed);

        r.Obstacle("trafficCar", 25.f);
        r.RunUntil([&] { return r.ctl->currentState == playerstates::Playerdead; }, 3.f);
        r.Frames(2);
        EXPECT_GT(tween::CountOn(r.ctl->backAnchor->gameObject()), 0);  // thrown again
    }
}

TEST(PlayerBikeTest, DeathUnderNitroThrowsTwiceAndTheWreckStays) {
    BikeRig r;
    NitrousIndicator::NitrousCount -= 1.f;
    r.nitro->isNitrousOn = true;
    r.Frames(3);
    ASSERT_TRUE(r.ctl->isUsingNitrous);
    r.health->ApplyDamage(100.f);  // rival blows, no contact to stop the bike
    r.Frames(1);
    ASSERT_EQ(r.ctl->currentState, playerstates::Playerdead);
    // Death drops the multiplier to 1 at once, while isUsingNitrous is checked to be off only
    // after the first throw.
    EXPECT_FLOAT_EQ(playerBIKEControl::isDoubleSpeed, 1.f);
    const Vector3 crashedAt = r.Pos();
    r.Frames(1);
    EXPECT_TRUE(r.ctl->IsInvoking("bringBikeToGround"));
    EXPECT_FALSE(r.ctl->isbikefalldown);
    // The two throws are told apart by isbikefalldown: it rises when the first one ends, by then
    // with isUsingNitrous off, and falls again one frame later when the second begins.
    r.RunUntil([&] { return r.ctl->isbikefalldown; }, 1.f);
    EXPECT_FALSE(r.ctl->isUsingNitrous);
    r.Frames(1);  // then the throw without nitro
    EXPECT_FALSE(r.ctl->isbikefalldown);
    r.Seconds(1);
    EXPECT_TRUE(playerBIKEControl::IsBikerDead);
    // Measured from the point of death, across both throws: the parts fly, but the bike's own
    // position must not move.
    EXPECT_NEAR(glm::length(r.Pos() - crashedAt), 0.f, 0.01f);
}

TEST(PlayerBikeTest, TheLevelPlacesTheBikeAndFailsTheLevelAtACrash) {
    BikeRig r(0, true);
    ASSERT_NE(r.bike, nullptr);
    ASSERT_NE(r.ctl, nullptr);
    // The level, not the test, created this bike, so the camera link has to work on that path as
    // well.
    EXPECT_EQ(r.chase->targetTrans, r.bike->transform());
    r.Seconds(0.5);
    EXPECT_GT(r.Pos().z, 30.f);
    r.Obstacle("trafficCar", 25.f);
    r.RunUntil([&] { return r.ended > 0; }, 2.f);
    ASSERT_EQ(r.ended, 1);
    // The rig hid this page and the test never shows it, so an active page proves that the level
    // reacted to the event.
    EXPECT_TRUE(r.failPage->activeSelf());  // the level's answer to gameEnded
    r.RunUntil([] { return playerBIKEControl::IsBikerDead; }, 2.f);
    EXPECT_TRUE(playerBIKEControl::IsBikerDead);
    EXPECT_TRUE(r.failPage->activeSelf());
}

TEST(PlayerBikeTest, BrakeReleasedDuringATrafficContactKeepsTheBrakingSpeed) {
    BikeRig r;
    // Contact costs 100, so 300 leaves 200 and no death step interferes; at the usual 100 the
    // rider would die here.
    r.health->health = 300.f;  // survives one crash
    GameObject* car = r.Obstacle("trafficCar", 25.f);
    ASSERT_LT(r.RunUntil([&] { return r.ctl->collisionOccur; }, 2.f), 2.f);
    EXPECT_FLOAT_EQ(r.health->health, 200.f);
    // The test has not touched the brake yet, so the contact itself must have set this flag.
    EXPECT_TRUE(UIControl::isBrakesOn);
    r.Frames(2);
    EXPECT_NEAR(r.body->velocity().z, 5.f * T::turnSpeed / 4.f, 1e-3f);
    UIControl::isBrakesOn = false;  // the player lets go of the brake while still touching
    r.Frames(2);
    // Guards the next check: if the contact had already ended, full speed would be correct and the
    // comparison would mean nothing.
    ASSERT_TRUE(r.ctl->collisionOccur);
    EXPECT_NEAR(r.body->velocity().z, 5.f * T::turnSpeed / 4.f, 1e-3f);
    Destroy(car);  // the contact ends
    // Removing the car and noticing the end of the contact take a few frames, after which the
    // speed goes from a quarter back to full.
    r.Frames(3);
    EXPECT_FALSE(r.ctl->collisionOccur);
    EXPECT_NEAR(r.body->velocity().z, 5.f * T::turnSpeed, 1e-3f);
}
