#include "app/Autoplay.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "app/Application.h"
#include "bike/PlayerHealth.h"
#include "bike/playerBIKEControl.h"
#include "level/GamePlayController.h"
#include "level/InGameUIManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider.h"

using namespace tb;
namespace fs = std::filesystem;

namespace {

struct AutoRun {
    fs::path dir = fs::temp_directory_path() / ("tb-autoplay-" + std::to_string(::getpid()));
    std::unique_ptr<Application> app;
    explicit AutoRun(bool autoplay, std::string record = {}, std::string replay = {}) {
        Options o;
        o.headless = true;
        o.scene = "THEME_CITY";
        o.level = 1;
        o.seed = 2;
        o.dataDir = dir;
        o.autoplay = autoplay;
        o.recordFile = std::move(record);
        o.inputFile = std::move(replay);
        app = std::make_unique<Application>(o);
        EXPECT_TRUE(app->Boot());
    }
    ~AutoRun() {
        app.reset();
        fs::remove_all(dir);
    }
    void Seconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) app->StepHeadless();
    }
    GameObject* Bike() const {
        return InGameUIManager::Obj ? InGameUIManager::Obj->PlayerObj.get() : nullptr;
    }
};

Autoplay::Thing Box(Vector3 c, Vector3 half) {
    return {c, half};
}

}  // namespace

TEST(Autoplay, PicksALineClearOfTrafficTowardARivalAndAttacksOneAlongside) {
    Autoplay rider(nullptr);
    Autoplay::View v;
    v.riding = true;
    v.bike = {-7.5f, 3.05f, 1000};
    // A car in the bike's lane 60 ahead, another in the next lane to the right.
    v.traffic = {Box({-7.5f, 4.2f, 1060}, {4, 3, 9}), Box({7.5f, 4.2f, 1040}, {4, 3, 9})};
    Autoplay::Decision d = rider.Decide(v, 10.f);
    EXPECT_GT(std::fabs(d.targetX + 7.5f), 4.f + 1.6f) << "stays in front of the car";
    EXPECT_GT(std::fabs(d.targetX - 7.5f), 4.f + 1.6f) << "moves in front of the other";
    EXPECT_FALSE(d.kick || d.punch);
    // A rival ahead on the left draws the bike beside it; once alongside the rider attacks, and
    // not again before the attack lock of a second is over.
    v.traffic.clear();
    v.rivals = {Box({-20.f, 3.05f, 1080}, {2, 3, 4})};
    d = rider.Decide(v, 11.f);
    EXPECT_LT(d.targetX, -12.f);
    v.rivals = {Box({-12.f, 3.05f, 1002}, {2, 3, 4})};
    v.bike.x = -17.f;
    d = rider.Decide(v, 12.f);
    EXPECT_TRUE(d.kick || d.punch);
    d = rider.Decide(v, 12.5f);
    EXPECT_FALSE(d.kick || d.punch);
    d = rider.Decide(v, 13.1f);
    EXPECT_TRUE(d.kick || d.punch);
    // Nitro only on a clear road with nobody left to knock off ahead.
    v.nitroReady = true;
    v.rivals = {Box({-12.f, 3.05f, 1100}, {2, 3, 4})};
    EXPECT_FALSE(rider.Decide(v, 20.f).nitro);
    v.needMoreKnockOffs = false;
    EXPECT_TRUE(rider.Decide(v, 21.f).nitro);
    // A rider that is down presses nothing.
    v.riding = false;
    d = rider.Decide(v, 30.f);
    EXPECT_FALSE(d.kick || d.punch || d.nitro || d.brake);
    EXPECT_EQ(d.tilt, 0.f);
}

TEST(Autoplay, TheLookFollowsThingsMadeRenamedRetaggedAndDestroyedBetweenLooks) {
    AutoRun run(false);
    run.Seconds(2);
    const Vector3 spot{777.f, 3.f, 7777.f};  // nowhere else on the road
    const auto seen = [&](const std::vector<Autoplay::Thing>& list) {
        return std::any_of(list.begin(), list.end(),
                           [&](const Autoplay::Thing& t) { return glm::length(t.center - spot) < 0.01f; });
    };
    Autoplay::View v;
    Autoplay::Look(v);
    GameObject* probe = GameObject::Create("Probe");
    probe->transform()->setPosition(spot);
    auto* box = probe->AddComponent<BoxCollider>();
    box->setSize({4, 4, 4});
    box->setIsTrigger(true);
    Autoplay::Look(v);
    EXPECT_FALSE(seen(v.coins) || seen(v.pickups));
    probe->setTag("coin");
    Autoplay::Look(v);
    EXPECT_TRUE(seen(v.coins));
    probe->setTag("Untagged");
    probe->setName("Magnet(probe)");
    Autoplay::Look(v);
    EXPECT_FALSE(seen(v.coins));
    EXPECT_TRUE(seen(v.pickups));
    // Out of sight while inactive, back when active again; gone once destroyed.
    probe->SetActive(false);
    Autoplay::Look(v);
    EXPECT_FALSE(seen(v.pickups));
    probe->SetActive(true);
    Autoplay::Look(v);
    EXPECT_TRUE(seen(v.pickups));
    // A volume switched off hides it; one added afterwards is found.
    box->setEnabled(false);
    Autoplay::Look(v);
    EXPECT_FALSE(seen(v.pickups));
    auto* second = probe->AddComponent<BoxCollider>();
    second->setSize({2, 2, 2});
    second->setIsTrigger(true);
    Autoplay::Look(v);
    EXPECT_TRUE(seen(v.pickups));
    // A volume destroyed (freed at the end of the frame) is not looked at again.
    Destroy(second);
    run.Seconds(0.1);
    Autoplay::Look(v);
    EXPECT_FALSE(seen(v.pickups));
    box->setEnabled(true);
    Autoplay::Look(v);
    EXPECT_TRUE(seen(v.pickups));
    Destroy(probe);
    Autoplay::Look(v);
    EXPECT_FALSE(seen(v.pickups));
    run.Seconds(0.1);
    Autoplay::Look(v);
    EXPECT_FALSE(seen(v.pickups));
}

TEST(Autoplay, RidesTheLevelThroughTrafficAndKnocksARivalOff) {
    AutoRun run(true);
    run.Seconds(40);
    ASSERT_NE(run.Bike(), nullptr);
    EXPECT_FALSE(playerBIKEControl::IsBikerDead);
    EXPECT_GT(run.Bike()->GetComponent<PlayerHealth>()->health, 0.f);
    EXPECT_GE(GamePlayController::EnemyKilled, 1);
    // Steering came from the tilt: the bike has not stayed in the middle.
    EXPECT_GT(run.Bike()->transform()->position().z, 2500.f);
}

TEST(Autoplay, ARecordingOfTheRiderReplaysTheSameRide) {
    const std::string file =
        (fs::temp_directory_path() / ("tb-autoplay-" + std::to_string(::getpid()) + ".rec")).string();
    Vector3 recorded;
    uint64_t digest = 0;
    int killed = 0;
    {
        AutoRun run(true, file);
        run.Seconds(20);
        recorded = run.Bike()->transform()->position();
        digest = run.app->engine().FindSystem<input::InputSystem>()->digest();
        killed = GamePlayController::EnemyKilled;
    }
    EXPECT_NE(recorded.x, 0.f);  // the rider did steer: without it the bike keeps to the middle
    AutoRun replay(false, {}, file);
    replay.Seconds(20);
    EXPECT_EQ(replay.app->engine().FindSystem<input::InputSystem>()->digest(), digest);
    EXPECT_EQ(replay.Bike()->transform()->position(), recorded);
    EXPECT_EQ(GamePlayController::EnemyKilled, killed);
    fs::remove(file);
}
