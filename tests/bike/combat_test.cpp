// Blows between the player's rider and a rival, on the real player bike and rival templates in a
// small level: the hit volumes on the riders' limbs, the level's damage, the rival's health bar,
// the knock-off with its count, sound and slow motion, and the rival's blows on the player.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/LevelContent.h"
#include "app/PlayerBike.h"
#include "bike/BIKECamera.h"
#include "bike/EnemyHealth.h"
#include "bike/MotorAnimation.h"
#include "bike/PlayerHealth.h"
#include "bike/playerBIKEControl.h"
#include "content/Sounds.h"
#include "frontend/LevelselectionPage.h"
#include "frontend/PausePage.h"
#include "level/GamePlayController.h"
#include "level/GameState.h"
#include "level/InGameUIManager.h"
#include "level/NitrousIndicator.h"
#include "level/UIControl.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/EngineFixture.h"
#include "platform/GameObject.h"
#include "platform/SettingsStore.h"
#include "platform/Time.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Animation.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Text.h"
#include "rivals/BIKE_AI.h"
#include "rivals/MotorAnimation_AI.h"

using namespace tb;

namespace {

void ResetShared() {
    GameState::Get().Reset();
    Time::setTimeScale(1.f);
}

// The player bike placed by a level controller and one rival riding beside it on its left. The
// bikes' controllers are switched off so the two stand side by side; the riders' animations and
// the hit volumes do the rest.
struct Fight {
    MemorySettingsStore store;
    Engine engine;
    PhysicsWorld world;
    tween::TweenSystem tweens;
    InGameUIManager* level = nullptr;
    ui::Text* counter = nullptr;
    BIKECamera* chase = nullptr;
    GameObject* bike = nullptr;
    GameObject* rival = nullptr;
    EnemyHealth* rivalHealth = nullptr;
    PlayerHealth* health = nullptr;
    MotorAnimation* rider = nullptr;

    static constexpr float kSide = 4.5f;  // where a rival closing in stops steering

    Fight(int currentLevel, int selectLevel) {
        engine.AddSystem(&world);
        engine.AddSystem(&tweens);
        Prefs::Use(&store);
        ResetShared();
        LevelselectionPage::CurrentLevel = currentLevel;
        Prefs::SetInt("SelectLevel", selectLevel);
        GameObject::Create("HUD")->AddComponent<NitrousIndicator>();
        GameObject* cam = GameObject::Create("Main Camera");
        cam->setTag("MainCamera");
        cam->AddComponent<Camera>();
        chase = cam->AddComponent<BIKECamera>();
        GameObject* levelObj = GameObject::Create("InGameUIManager");
        levelObj->SetActive(false);
        level = levelObj->AddComponent<InGameUIManager>();
        level->Player = PlayerBikePrefab();
        counter = GameObject::Create("Target")->AddComponent<ui::Text>();
        level->TargetCount = counter;
        level->HurtClip = levelObj->AddComponent<AudioSource>();
        level->HurtClip->clip = GetClip("hurt");
        levelObj->SetActive(true);
        Frames(2);
        bike = level->PlayerObj.get();
        bike->GetComponent<playerBIKEControl>()->setEnabled(false);
        health = bike->GetComponent<PlayerHealth>();
        rider = bike->GetComponent<MotorAnimation>();
        rival = level::RivalTemplates().at(0).Instantiate({-kSide, 0, 0});
        rivalHealth = rival->GetComponent<EnemyHealth>();
        Frames(1);
        rival->GetComponent<BIKE_AI>()->setEnabled(false);
        Place(bike, {0, 0, 0});
        Place(rival, {-kSide, 0, 0});
        Frames(2);
    }
    ~Fight() {
        ResetShared();
        Prefs::Use(nullptr);
    }
    static void Place(GameObject* g, const Vector3& at) {
        auto* body = g->GetComponent<Rigidbody>();
        body->setVelocity({0, 0, 0});
        body->setPosition({at.x, BIKE_AI::kRideHeight, at.z});
        body->setRotation(IdentityRotation());
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(1.0 / 60.0);
    }
    // Presses the button and rides out the attack (its one-second lock and the fade back).
    void Attack(bool kick) {
        if (kick)
            level->KickButton();
        else
            level->PunchButton();
        Frames(2);
        while (rider->punchEnable) Frames(1);
        Frames(6);
    }
    Animation* RiderClips() const { return rider->player->GetComponent<Animation>(); }
    MeshRenderer* Fill() const { return rivalHealth->HealthBar->GetChild(0)->GetComponent<MeshRenderer>(); }
};

}  // namespace

// Level 1 with no bonus of the classic level selection: 100 health, two blows of 50. Level 14 with
// "SelectLevel" 2: 300 health, twenty blows of 15. Kicks and punches alternate; each lands once.
TEST(CombatTest, BlowsOfTheLevelsDamageKnockTheRivalOff) {
    struct Case {
        int level, selectLevel;
        float damage, health;
        int blows;
    };
    for (const Case& c : {Case{1, 0, 50.f, 100.f, 2}, Case{14, 2, 15.f, 300.f, 20}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        Fight f(c.level, c.selectLevel);
        ASSERT_FLOAT_EQ(f.rivalHealth->health, c.health);
        EXPECT_FLOAT_EQ(f.rivalHealth->HealthBar->localScale().x, c.health / 100.f);
        const MaterialPtr healthy = f.Fill()->sharedMaterial();
        for (int i = 1; i <= c.blows; ++i) {
            SCOPED_TRACE("blow " + std::to_string(i));
            f.Attack(i % 2 == 1);
            const float left = c.health - c.damage * static_cast<float>(i);
            ASSERT_FLOAT_EQ(f.rivalHealth->health, left);
            EXPECT_EQ(GamePlayController::EnemyKilled, i == c.blows ? 1 : 0);
            if (i == c.blows) break;
            EXPECT_FLOAT_EQ(f.rivalHealth->HealthBar->localScale().x, left / 100.f);
            EXPECT_EQ(f.Fill()->sharedMaterial(),
                      left / 100.f <= 0.5f ? f.rivalHealth->DamageHalth : healthy);
        }
        EXPECT_EQ(f.counter->text, InGameUIManager::TargetCounter(c.level, 1));
        EXPECT_TRUE(f.level->HurtClip->isPlaying());
        const auto* box = f.rival->GetComponent<Collider>();
        EXPECT_FALSE(box->enabled());
        EXPECT_TRUE(box->isTrigger());
        EXPECT_EQ(f.rivalHealth->HealthBar->localScale(), Vector3(0, 0, 0));
    }
}

// Once the level is over (the line crossed, the rider down), a kick still swinging lands
// nothing: no knock-off is counted after the result page has been filled with the count.
TEST(CombatTest, NoBlowLandsOnceTheLevelHasEnded) {
    Fight f(1, 0);
    GamePlayController::isGameEnded = true;
    const std::string counted = f.counter->text;
    f.Attack(true);
    f.Attack(false);
    EXPECT_FLOAT_EQ(f.rivalHealth->health, 100.f);
    EXPECT_EQ(GamePlayController::EnemyKilled, 0);
    EXPECT_EQ(f.counter->text, counted);
    // A revived rider (the second chance clears the flag) fights on.
    GamePlayController::isGameEnded = false;
    f.Attack(true);
    EXPECT_FLOAT_EQ(f.rivalHealth->health, 50.f);
}

TEST(CombatTest, ALandedBlowShowsSparksAndPlaysTheThud) {
    Fight f(2, 0);
    f.level->KickButton();
    Transform* kick = f.bike->transform()->FindDeep("KickVolume");
    ASSERT_NE(kick, nullptr);
    const float before = f.rivalHealth->health;
    f.Frames(2);
    while (f.rivalHealth->health == before && f.rider->punchEnable) f.Frames(1);
    f.Frames(1);
    ASSERT_LT(f.rivalHealth->health, before);
    EXPECT_TRUE(kick->GetComponent<AudioSource>()->isPlaying());
    Transform* sparks = f.rival->transform()->Find("HitSparks");
    ASSERT_NE(sparks, nullptr);
    EXPECT_GT(sparks->GetComponent<ParticleSystem>()->particleCount(), 0);
    // The camera shakes for a moment, then holds still again.
    Transform* cam = f.chase->transform();
    const Vector3 a = cam->position();
    f.Frames(2);
    EXPECT_NE(cam->position(), a);
    f.Frames(40);
    EXPECT_EQ(f.rival->transform()->Find("HitSparks"), nullptr);
    const Vector3 settled = cam->position();
    f.Frames(5);
    EXPECT_EQ(cam->position(), settled);
}

// A boot that stays inside the rival through the whole kick lands once; pulling the rival out
// and back during the same kick is a new overlap and a second blow.
TEST(CombatTest, OneBlowPerOverlapStart) {
    Fight f(1, 2);  // 300 health: nothing is knocked off here
    f.level->KickButton();
    f.Frames(24);
    ASSERT_TRUE(f.RiderClips()->IsPlaying("Kick"));
    EXPECT_FLOAT_EQ(f.rivalHealth->health, 250.f);
    f.Frames(10);
    EXPECT_FLOAT_EQ(f.rivalHealth->health, 250.f);
    Fight::Place(f.rival, {-20, 0, 0});
    f.Frames(3);
    Fight::Place(f.rival, {-Fight::kSide, 0, 0});
    f.Frames(3);
    EXPECT_FLOAT_EQ(f.rivalHealth->health, 200.f);
    while (f.rider->punchEnable) f.Frames(1);
    f.Frames(30);
    // Thrown against the riding rider, the rival overlaps the boot at rest: no clip, no blow.
    Fight::Place(f.rival, {-20, 0, 0});
    f.Frames(3);
    Fight::Place(f.rival, {-2.2f, 0, 0});
    f.Frames(3);
    EXPECT_FLOAT_EQ(f.rivalHealth->health, 200.f);
}

TEST(CombatTest, AKickPressedWhileAPunchRunsIsLost) {
    Fight f(1, 2);
    f.level->PunchButton();
    f.Frames(30);
    f.level->KickButton();
    bool kicked = false;
    for (int i = 0; i < 120; ++i) {
        f.Frames(1);
        kicked = kicked || f.RiderClips()->IsPlaying("Kick");
    }
    EXPECT_FALSE(kicked);
    EXPECT_FALSE(UIControl::isKickActive);
    EXPECT_FLOAT_EQ(f.rivalHealth->health, 250.f);  // the punch only
}

// The rival's blows take 2 each: the fiftieth empties the player's health, and a second after the
// fall begins the rider is dead for good.
TEST(CombatTest, FiftyRivalBlowsKillThePlayer) {
    Fight f(1, 0);
    auto* ai = f.rival->GetComponent<BIKE_AI>();
    auto* motor = f.rival->GetComponent<MotorAnimation_AI>();
    for (int i = 1; i <= 50; ++i) {
        SCOPED_TRACE("blow " + std::to_string(i));
        ai->isKickActive = true;
        f.Frames(2);
        ASSERT_TRUE(motor->punchEnable);
        while (motor->punchEnable) f.Frames(1);
        f.Frames(4);
        ASSERT_FLOAT_EQ(f.health->health, 100.f - 2.f * static_cast<float>(i));
    }
    EXPECT_FALSE(playerBIKEControl::IsBikerDead);
    f.Frames(60);
    EXPECT_TRUE(playerBIKEControl::IsBikerDead);
}

// The knock-off runs game time at half speed for 0.4 s of it (0.8 s of real time) and puts the
// chase camera back on its first view.
TEST(CombatTest, AKnockOffSlowsGameTimeForFourTenthsOfASecond) {
    Fight f(1, 0);
    // Another rival far up the road, riding on at its own speed.
    GameObject* ahead = level::RivalTemplates().at(0).Instantiate({0, 0, 600});
    f.Attack(true);
    f.chase->camIndex = 2;
    f.level->KickButton();
    f.Frames(2);
    while (GamePlayController::EnemyKilled == 0 && f.rider->punchEnable) f.Frames(1);
    ASSERT_EQ(GamePlayController::EnemyKilled, 1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
    EXPECT_EQ(f.chase->camIndex, 0);
    const float game = Time::time(), real = Time::unscaledTime();
    const float z0 = ahead->transform()->position().z;
    int slow = 0;
    while (Time::timeScale() != 1.f && slow < 200) {
        f.Frames(1);
        ++slow;
    }
    EXPECT_NEAR(Time::unscaledTime() - real, 0.8f, 0.04f);
    EXPECT_NEAR(Time::time() - game, 0.4f, 0.02f);
    EXPECT_EQ(f.chase->camIndex, 0);
    // Over the 0.8 s of real time the rival ahead covers what it rides in 0.4 s.
    const auto* ai = ahead->GetComponent<BIKE_AI>();
    const float ridden = ahead->transform()->position().z - z0;
    EXPECT_NEAR(ridden, ai->carSpeed * ai->turnSpeed * 0.4f, ai->carSpeed * ai->turnSpeed * 0.04f);
}

// The pause page opened in the very frame the knock-off's slow motion runs out: the end of the
// slow motion gives back its own half speed only, and play stays paused until the page closes.
// A first ride finds that frame (the fight is the same every time); the second pauses in it.
TEST(CombatTest, TheSlowMotionEndingUnderAPausePageLeavesPlayPaused) {
    int64_t knockOffFrame = 0, endFrame = 0;
    for (const bool pauseThere : {false, true}) {
        SCOPED_TRACE(pauseThere ? "paused as it ends" : "finding the frame");
        std::vector<std::string> log;  // outlives the scene, whose recorder writes into it
        Fight f(1, 0);
        GameObject* pageObj = GameObject::Create("PausePage");
        pageObj->SetActive(false);
        auto* pause = pageObj->AddComponent<PausePage>();
        auto* pauser = GameObject::Create("Pauser")->AddComponent<tbtest::Recorder>(&log, false);
        pauser->onUpdate = [&] {
            if (pauseThere && Time::frameCount() == endFrame) pause->Open();
        };
        f.Attack(true);
        f.level->KickButton();
        f.Frames(2);
        while (GamePlayController::EnemyKilled == 0 && f.rider->punchEnable) f.Frames(1);
        ASSERT_EQ(GamePlayController::EnemyKilled, 1);
        ASSERT_FLOAT_EQ(Time::timeScale(), 0.5f);
        if (!pauseThere) {
            knockOffFrame = Time::frameCount();
            while (Time::timeScale() == 0.5f && Time::frameCount() < knockOffFrame + 200) f.Frames(1);
            endFrame = Time::frameCount();
            ASSERT_EQ(Time::timeScale(), 1.f);
            continue;
        }
        ASSERT_EQ(Time::frameCount(), knockOffFrame);
        while (Time::frameCount() < endFrame) f.Frames(1);
        ASSERT_TRUE(pause->isOpen());
        f.Frames(5);
        EXPECT_EQ(Time::timeScale(), 0.f);
        const double t = Time::timeAsDouble();
        f.Frames(30);
        EXPECT_EQ(Time::timeAsDouble(), t);
        pause->Close();
        EXPECT_EQ(Time::timeScale(), 1.f);  // the slow motion ran its course in that frame
    }
}

// The hit volumes arm with whichever animation player the rider has now: one swapped for a new
// player, or given its blow clips only later, is followed.
TEST(CombatTest, HitVolumesFollowTheRidersAnimationPlayer) {
    Fight f(1, 2);
    Collider* boot = f.bike->transform()->FindDeep("KickVolume")->GetComponent<Collider>();
    ASSERT_NE(boot, nullptr);
    f.Frames(2);
    EXPECT_FALSE(boot->enabled());
    Animation* old = f.RiderClips();
    GameObject* holder = old->gameObject();
    Destroy(old);
    f.Frames(1);
    auto* fresh = holder->AddComponent<Animation>();
    f.Frames(2);
    EXPECT_FALSE(boot->enabled());
    fresh->AddClip(std::make_shared<AnimationClip>("Kick", 5.f, WrapMode::Once));
    ASSERT_TRUE(fresh->Play("Kick"));
    f.Frames(2);
    EXPECT_TRUE(boot->enabled());
    fresh->Stop();
    f.Frames(2);
    EXPECT_FALSE(boot->enabled());
}
