#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "app/Application.h"
#include "app/LevelRunFixture.h"
#include "bike/PlayerHealth.h"
#include "bike/playerBIKEControl.h"
#include "content/Models.h"
#include "level/GamePlayController.h"
#include "level/InGameUIManager.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "rivals/JustOneHeavyVechileOnScene.h"
#include "rivals/trafficCar.h"

using namespace tb;

namespace {

// Physics and a null renderer with one camera riding with the player, so vehicles see real
// contacts and real leave-the-view callbacks.
struct Road {
    // The servers outlive the engine, which still tells them about the objects it frees.
    std::unique_ptr<PhysicsWorld> world = std::make_unique<PhysicsWorld>();
    std::unique_ptr<Renderer> renderer = std::make_unique<Renderer>();
    Engine engine;
    GameObject* camera = nullptr;
    Road() {
        engine.AddSystem(world.get());
        engine.AddSystem(renderer.get());
        playerBIKEControl::IsBikerDead = false;
        playerBIKEControl::thisPosition = {0, 3.05f, 0};
        GamePlayController::isMissionComplete = false;
        JustOneHeavyVechileOnScene::isHeavyVechileOnScene = false;
        camera = GameObject::Create("Main Camera");
        auto* cam = camera->AddComponent<Camera>();
        cam->farClipPlane = 1600.f;
        PlayerAt(0);
    }
    ~Road() { JustOneHeavyVechileOnScene::isHeavyVechileOnScene = false; }
    // The player and its chase camera, 38 behind and looking down the road.
    void PlayerAt(float z) {
        playerBIKEControl::thisPosition = {0, 3.05f, z};
        camera->transform()->setPosition({0, 17, z - 38});
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(1.0 / 60.0);
    }
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }

    static trafficCar* Vehicle(const std::string& name, Vector3 at, float speed, bool heavy = false) {
        GameObject* g = GameObject::Create(name);
        g->setTag("trafficCar");
        g->transform()->setPosition(at);
        g->AddComponent<MeshRenderer>(models::Box({8, 6, 18}), models::WorldMaterial());
        g->AddComponent<BoxCollider>()->setSize({8, 6, 18});
        auto* car = g->AddComponent<trafficCar>();
        car->speed = speed;
        if (heavy) g->AddComponent<JustOneHeavyVechileOnScene>();
        return car;
    }
};

}  // namespace

TEST(Traffic, DrivesAtItsSpeedInGameTimeAndSpinsItsWheels) {
    Road road;
    trafficCar* car = Road::Vehicle("Car", {7.5f, 4.2f, 300}, 10.f);
    GameObject* wheel = GameObject::Create("Wheel", car->transform());
    car->wheelObjs.push_back(wheel->transform());
    car->wheelTurnSpeed = 20.f;
    road.Frames(1);
    const float z0 = car->transform()->position().z;
    const float turned0 = wheel->transform()->localEulerAngles().x;
    road.Seconds(1);
    EXPECT_NEAR(car->transform()->position().z - z0, 10.f, 0.05f);
    EXPECT_NEAR(car->transform()->position().x, 7.5f, 1e-4f);  // straight on, never pushed
    // 2 x 20 degrees a second about its own x axis.
    EXPECT_NEAR(wheel->transform()->localEulerAngles().x - turned0, 40.f, 0.1f);
    // A knock-off's slow motion: half as far per second of real time.
    Time::setTimeScale(0.5f);
    const float z1 = car->transform()->position().z;
    road.Seconds(1);
    Time::setTimeScale(1.f);
    EXPECT_NEAR(car->transform()->position().z - z1, 5.f, 0.05f);
}

TEST(Traffic, StandsStillWhileTheRiderIsDownOrTheLevelIsWon) {
    Road road;
    trafficCar* car = Road::Vehicle("Car", {7.5f, 4.2f, 300}, 40.f);
    road.Frames(2);
    for (bool* flag : {&playerBIKEControl::IsBikerDead, &GamePlayController::isMissionComplete}) {
        *flag = true;
        const float z = car->transform()->position().z;
        road.Seconds(0.5);
        EXPECT_EQ(car->transform()->position().z, z);
        *flag = false;
        road.Seconds(0.5);
        EXPECT_GT(car->transform()->position().z, z + 15.f);
    }
}

TEST(Traffic, TwoVehiclesPlacedOnTopOfEachOtherBothGoOthersStay) {
    Road road;
    Ref<GameObject> a = Road::Vehicle("CarA", {7.5f, 4.2f, 300}, 40.f)->gameObject();
    Ref<GameObject> b = Road::Vehicle("CarB", {9.f, 4.2f, 305}, 45.f)->gameObject();
    Ref<GameObject> alone = Road::Vehicle("CarC", {-22.5f, 4.2f, 300}, 40.f)->gameObject();
    // Something solid that is not traffic touching a vehicle does not remove it.
    GameObject* wall = GameObject::Create("Wall");
    wall->transform()->setPosition({-22.5f, 4.2f, 312});
    wall->AddComponent<BoxCollider>()->setSize({4, 4, 4});
    road.Frames(4);
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    EXPECT_TRUE(alone);
}

TEST(Traffic, GoesASecondAfterFallingBehindOutOfViewButStaysWhenItLeavesTheViewAhead) {
    Road road;
    Ref<GameObject> passed = Road::Vehicle("Passed", {7.5f, 4.2f, 200}, 0.f)->gameObject();
    Ref<GameObject> ahead = Road::Vehicle("Ahead", {-7.5f, 4.2f, 600}, 0.f)->gameObject();
    road.Frames(2);
    ASSERT_TRUE(passed->GetComponent<MeshRenderer>()->isVisible());
    // The player rides past the first vehicle; the camera then looks away from the one ahead too
    // (as behind a bend).
    road.PlayerAt(400);
    road.camera->transform()->setEulerAngles({0, 90, 0});
    road.Frames(2);
    EXPECT_FALSE(ahead->GetComponent<MeshRenderer>()->isVisible());
    road.Seconds(0.8);
    EXPECT_TRUE(passed);  // not before the second is over
    road.Seconds(0.4);
    EXPECT_FALSE(passed);
    road.Seconds(2);
    EXPECT_TRUE(ahead);
}

TEST(Traffic, OnlyOneHeavyVehicleAtATime) {
    Road road;
    Ref<GameObject> first = Road::Vehicle("Bus", {7.5f, 4.2f, 200}, 0.f, true)->gameObject();
    road.Frames(2);
    EXPECT_TRUE(JustOneHeavyVechileOnScene::isHeavyVechileOnScene);
    Ref<GameObject> second = Road::Vehicle("Truck", {-22.5f, 4.2f, 260}, 0.f, true)->gameObject();
    road.Frames(2);
    EXPECT_FALSE(second);
    EXPECT_TRUE(first);
    // The first falls behind out of view; the next heavy vehicle may come.
    road.PlayerAt(400);
    road.Seconds(1.2);
    EXPECT_FALSE(first);
    EXPECT_FALSE(JustOneHeavyVechileOnScene::isHeavyVechileOnScene);
    Ref<GameObject> third = Road::Vehicle("Truck", {-22.5f, 4.2f, 800}, 0.f, true)->gameObject();
    road.Frames(2);
    EXPECT_TRUE(third);
    // A heavy vehicle that crashes into other traffic frees the road for the next one.
    Road::Vehicle("Car", {-22.5f, 4.2f, 805}, 0.f);
    road.Frames(3);
    EXPECT_FALSE(third);
    EXPECT_FALSE(JustOneHeavyVechileOnScene::isHeavyVechileOnScene);
}

namespace {
std::vector<std::pair<Ref<GameObject>, float>> Vehicles() {
    std::vector<std::pair<Ref<GameObject>, float>> out;
    for (GameObject* g : GameObject::FindAllWithTagContaining("trafficCar"))
        if (g->GetComponent<trafficCar>()) out.emplace_back(g, g->transform()->position().z);
    return out;
}
}  // namespace

TEST(Traffic, InTheLevelEveryVehicleStopsWhenTheRiderDiesAndDrivesOnAfterTheRevival) {
    tbtest::LevelRun run(2, 3, "traffic");
    run.Seconds(9);  // the race is on and traffic is on the road
    auto before = Vehicles();
    ASSERT_FALSE(before.empty());
    GameObject* bike = InGameUIManager::Obj->PlayerObj.get();
    bike->GetComponent<PlayerHealth>()->health = 0;
    run.Seconds(1.5);
    ASSERT_TRUE(playerBIKEControl::IsBikerDead);
    auto stopped = Vehicles();
    run.Seconds(1);
    for (auto& [car, z] : stopped)
        if (car) {
            EXPECT_EQ(car->transform()->position().z, z) << car->name();
        }
    InGameUIManager::Obj->ResetPlayer();
    run.Seconds(0.5);
    int moving = 0;
    for (auto& [car, z] : stopped)
        if (car && car->transform()->position().z > z + 10.f) ++moving;
    EXPECT_GT(moving, 0);
    EXPECT_FALSE(playerBIKEControl::IsBikerDead);
}
