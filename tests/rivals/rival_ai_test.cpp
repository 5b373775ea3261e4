// The rival biker's controller and rider on the real rival template, stepped through real frames
// with the physics server: steering and attack intents by where the player is, pacing and nitro
// bursts, rivals bumping each other, and the fall once the health has run out.
#include <gtest/gtest.h>

#include <cmath>

#include "app/LevelContent.h"
#include "bike/EnemyHealth.h"
#include "bike/playerBIKEControl.h"
#include "level/GamePlayController.h"
#include "level/GameState.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SettingsStore.h"
#include "platform/Time.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Animation.h"
#include "platform/render/MeshRenderer.h"
#include "rivals/BIKE_AI.h"
#include "rivals/MotorAnimation_AI.h"

using namespace tb;

namespace {

// Holds the player at a fixed offset from the rival. Created before the rival, it runs after
// the physics step and before the rival's frame, so the rival sees exactly this offset.
class KeepBeside : public Behaviour {
  public:
    Transform* rival = nullptr;
    Vector3 offset{0, 0, 0};
    void Update() override {
        if (rival) transform()->setPosition(rival->position() + offset);
    }
};

constexpr float kPlayerBaseSpeed = 5.5f;

struct Rig {
    MemorySettingsStore store;
    Engine engine;
    PhysicsWorld world;
    GameObject* player = nullptr;
    KeepBeside* beside = nullptr;

    Rig() {
        engine.AddSystem(&world);
        Prefs::Use(&store);
        GameState::Get().Reset();
    }
    ~Rig() { Prefs::Use(nullptr); }

    // The player as a rival sees it: an object tagged "Player" whose bike has a base speed. Its
    // controller stays off; the test places the bike.
    void AddPlayer(const Vector3& offset) {
        player = GameObject::Create("PlayerBike");
        player->setTag("Player");
        auto* bike = player->AddComponent<playerBIKEControl>();
        bike->setEnabled(false);
        bike->carSpeed = kPlayerBaseSpeed;
        beside = player->AddComponent<KeepBeside>();
        beside->offset = offset;
    }
    GameObject* AddRival(const Vector3& at, int kind = 0) {
        GameObject* r = level::RivalTemplates().at(static_cast<size_t>(kind)).Instantiate(at);
        if (beside && !beside->rival) beside->rival = r->transform();
        return r;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(1.0 / 60.0);
    }
    static BIKE_AI* Ai(GameObject* r) { return r->GetComponent<BIKE_AI>(); }
    static Animation* Rider(GameObject* r) {
        return r->GetComponent<MotorAnimation_AI>()->enemy->GetComponent<Animation>();
    }
};

struct RivalRig : Rig, ::testing::Test {};

}  // namespace

TEST_F(RivalRig, TemplatesAreTaggedRidersWithTheirOwnSpeeds) {
    const auto templates = level::RivalTemplates();
    ASSERT_GE(templates.size(), 2u);
    GameObject* a = AddRival({-15, 0, 50}, 0);
    GameObject* b = AddRival({15, 0, 50}, 1);
    Frames(2);
    EXPECT_EQ(a->tag(), "EnemyBiker");
    EXPECT_EQ(a->name(), "RivalBiker_A");
    EXPECT_EQ(b->name(), "RivalBiker_B");
    EXPECT_NE(Ai(a)->originalSpeed, Ai(b)->originalSpeed);
    // The controller pins the ride height and drives the body along the road.
    EXPECT_NEAR(a->transform()->position().y, BIKE_AI::kRideHeight, 1e-4f);
    const Rigidbody* body = a->GetComponent<Rigidbody>();
    EXPECT_NEAR(body->velocity().z, Ai(a)->originalSpeed * Ai(a)->turnSpeed, 1e-3f);
    // One of the kind's paints is on the bike.
    const auto& paints = Ai(a)->AllBikeMat;
    EXPECT_NE(std::find(paints.begin(), paints.end(), Ai(a)->Bike->sharedMaterial()), paints.end());
}

// Where the player is, in the rival's frame, decides its steering and attack intent.
TEST(RivalSteering, SteeringAndAttackIntentByThePlayersPlace) {
    struct Case {
        const char* what;
        Vector3 offset;  // player minus rival, world units
        float steer;     // expected lateral speed over turnSpeed
        bool punch, kick, pacing;
    };
    const Case cases[] = {
        {"6 left, 3 ahead", {-6, 0, 3}, -0.26f, true, false, true},
        {"3 right, 2 behind", {3, 0, -2}, 0.f, false, true, false},
        {"12 ahead", {0.5f, 0, 12}, 0.f, false, false, true},
        {"7 right, 8 behind", {7, 0, -8}, 0.26f, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rig rig;
        rig.AddPlayer(c.offset);
        GameObject* r = rig.AddRival({0, 0, 100});
        rig.Frames(3);
        BIKE_AI* ai = Rig::Ai(r);
        const float vx = r->GetComponent<Rigidbody>()->velocity().x;
        EXPECT_NEAR(vx / ai->turnSpeed, c.steer, 1e-4f);
        EXPECT_EQ(ai->isPunchActive, c.punch);
        EXPECT_EQ(ai->isKickActive, c.kick);
        EXPECT_EQ(ai->isEnemyChasingConstantSpeed, c.pacing);
        if (c.pacing) {
            EXPECT_FLOAT_EQ(ai->carSpeed, kPlayerBaseSpeed);
        }
    }
}

TEST_F(RivalRig, AKickIntentPlaysTheKickForOneSecond) {
    AddPlayer({3, 0, -2});
    GameObject* r = AddRival({0, 0, 100});
    Frames(3);
    auto* motor = r->GetComponent<MotorAnimation_AI>();
    ASSERT_TRUE(motor->punchEnable);
    EXPECT_TRUE(Rider(r)->IsPlaying("Kick"));
    EXPECT_FLOAT_EQ(Rider(r)->State("Kick")->speed, 1.75f);
    const float start = Time::time();
    while (motor->punchEnable && Time::time() - start < 3.f) Frames(1);
    EXPECT_NEAR(Time::time() - start, 1.f, 0.06f);
    // The player is still there, so the next frame wants the kick again: at most one a second.
    Frames(2);
    EXPECT_TRUE(motor->punchEnable);
}

TEST_F(RivalRig, FarBehindItPacesAtThePlayersSpeedAndBurstsWithNitro) {
    AddPlayer({0, 0, 30});
    GameObject* r = AddRival({0, 0, 100});
    BIKE_AI* ai = nullptr;
    int frames = 0, boosted = 0, paced = 0;
    while (Time::time() < 3.9f) {
        Frames(1);
        ai = Ai(r);
        if (!ai->started()) continue;
        ++frames;
        if (ai->isDoubleSpeed == BIKE_AI::kNitroFactor) ++boosted;
        if (ai->carSpeed == kPlayerBaseSpeed) ++paced;
    }
    EXPECT_EQ(paced, frames);
    // Bursts restart the frame after each one ends: only those frames run without nitro.
    EXPECT_GE(boosted, frames - 6);
    EXPECT_TRUE(ai->isUsingNitrous);
    EXPECT_TRUE(ai->NitrousParticle->activeSelf());
    while (Time::time() < 4.3f) Frames(1);
    EXPECT_FLOAT_EQ(ai->carSpeed, ai->originalSpeed);
    EXPECT_TRUE(ai->isEnemyChasingConstantSpeed);  // the own-speed stretch of the routine
}

TEST_F(RivalRig, TwoRivalsTouchingBothSlowDownForHalfASecond) {
    GameObject* a = AddRival({0, 0, 100});
    GameObject* b = AddRival({3.0f, 0, 100});
    float slowFrom[2] = {-1, -1}, backAt[2] = {-1, -1};
    GameObject* both[2] = {a, b};
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        for (int k = 0; k < 2; ++k) {
            const float s = Ai(both[k])->carSpeed;
            if (s == BIKE_AI::kBumpSpeed && slowFrom[k] < 0) slowFrom[k] = Time::time();
            if (slowFrom[k] >= 0 && backAt[k] < 0 && s == Ai(both[k])->originalSpeed)
                backAt[k] = Time::time();
        }
    }
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        ASSERT_GE(slowFrom[k], 0.f);
        ASSERT_GE(backAt[k], 0.f);
        EXPECT_NEAR(backAt[k] - slowFrom[k], 0.5f, 0.05f);
    }
}

TEST_F(RivalRig, HealthRunningOutMidKickDropsTheRiderAndRemovesTheRival) {
    AddPlayer({3, 0, -2});
    GameObject* r = AddRival({0, 0, 100});
    Frames(10);
    ASSERT_TRUE(Rider(r)->IsPlaying("Kick"));
    Ref<GameObject> rival(r);
    r->GetComponent<EnemyHealth>()->health = 0.f;
    Frames(3);
    EXPECT_FALSE(Ai(r)->enabled());
    EXPECT_TRUE(Rider(r)->IsPlaying("jump"));
    const Vector3 v = r->GetComponent<Rigidbody>()->velocity();
    Frames(30);
    EXPECT_NEAR(r->GetComponent<Rigidbody>()->velocity().z, v.z, 1e-3f);  // rides on unsteered
    const float fell = Time::time();
    while (rival && Time::time() - fell < 3.f) Frames(1);
    EXPECT_FALSE(rival);
    EXPECT_NEAR(Time::time() - fell, 1.6f - 0.55f, 0.1f);
}

TEST_F(RivalRig, TheRivalsStopWhenTheRiderIsDeadForGood) {
    AddPlayer({-6, 0, 3});
    GameObject* r = AddRival({0, 0, 100});
    Frames(3);
    playerBIKEControl::IsBikerDead = true;
    const Vector3 v = r->GetComponent<Rigidbody>()->velocity();
    const float steerBefore = Ai(r)->smoothX;
    beside->offset = {8, 0, 3};
    Frames(20);
    EXPECT_EQ(Ai(r)->smoothX, steerBefore);
    EXPECT_NEAR(r->GetComponent<Rigidbody>()->velocity().x, v.x, 1e-3f);
    playerBIKEControl::IsBikerDead = false;
}
