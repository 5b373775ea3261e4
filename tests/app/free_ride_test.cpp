// The free ride's wheel bike on a flat road and on its test track: it shifts, holds itself up,
// leans into a bend on the circle its steering gives, stops on the brake, and reports the ride.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/Application.h"
#include "app/FreeRideBike.h"
#include "app/FreeRideSession.h"
#include "bike/BikeLean.h"
#include "bike/MotorControl.h"
#include "content/Models.h"
#include "level/GameState.h"
#include "platform/EngineFixture.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Report.h"
#include "platform/SettingsStore.h"
#include "platform/Time.h"
#include "platform/audio/AudioSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/MeshRenderer.h"

using namespace tb;

namespace {

struct FlatRoad : tbtest::EngineFixture {
    PhysicsWorld physics;
    AudioSystem audio{true};
    FreeRideBike bike;
    float maxRoll = 0;  // degrees, the largest lean seen

    explicit FlatRoad(std::optional<models::BikeKind> kind = std::nullopt) {
        Input::Reset();
        GameState::Get().Reset();
        engine.AddSystem(&physics);
        engine.AddSystem(&audio);
        GameObject* road = GameObject::Create("Road");
        road->transform()->setPosition({0, -0.5f, 0});
        road->AddComponent<BoxCollider>()->setSize({3000, 1, 3000});
        // On the line x = 8, where the handlebar and the bike's own lean follow the steering.
        bike = BuildFreeRideBike(0, 0, {8, FreeRideTuning::rideHeight, -1200}, 0, kind);
    }
    ~FlatRoad() { Input::Reset(); }

    void Frame() {
        Frames(1);
        maxRoll = std::max(maxRoll, std::fabs(bike.lean->lean()));
    }
    void Ride(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) Frame();
    }
    float Wheelbase() const {
        return bike.motor->wheels[0].go->transform()->localPosition().z -
               bike.motor->wheels[1].go->transform()->localPosition().z;
    }
    // The radius of the rear wheel's path, from its speed and the body's yaw rate.
    float RearRadius() const {
        const Vector3 v = bike.body->GetPointVelocity(bike.motor->wheels[1].go->transform()->position());
        return std::sqrt(v.x * v.x + v.z * v.z) / std::max(std::fabs(bike.body->angularVelocity().y), 1e-4f);
    }
    // The same from the wheels' steer angles: both wheels steer, so the turn centre is where the
    // lines through their axles meet.
    float SteerRadius() const {
        const float front = glm::radians(bike.motor->wheels[0].col->steerAngle);
        const float back = glm::radians(bike.motor->wheels[1].col->steerAngle);
        return Wheelbase() / (std::cos(back) * std::fabs(std::tan(front) - std::tan(back)));
    }
};

TEST(FreeRideBikeRide, ShiftsUpOnTheRevsHoldsALeanInTheBendAndStopsOnTheBrake) {
    FlatRoad r;
    r.Frame();
    ASSERT_TRUE(r.bike.motor->ready());
    ASSERT_GT(r.Wheelbase(), 1.f);

    // Full throttle down the straight: the automatic gearbox goes up past 2500 rpm, at most once
    // a second, and the bike stays upright.
    int gear = r.bike.motor->currentGear;
    float rpmBefore = r.bike.motor->motorRPM;
    float lastShift = -10.f;
    int upshifts = 0;
    for (int i = 0; i < 12 * 60; ++i) {
        r.Frame();
        const int now = r.bike.motor->currentGear;
        if (now > gear) {
            ++upshifts;
            EXPECT_GT(rpmBefore, r.bike.motor->shiftUpRPM) << "up into " << now;
            const float t = Time::timeSinceLevelLoad();
            EXPECT_GE(t - lastShift, 0.98f) << "up into " << now;
            lastShift = t;
        }
        EXPECT_LE(r.bike.motor->motorRPM, 5500.f);
        gear = now;
        rpmBefore = r.bike.motor->motorRPM;
    }
    EXPECT_GE(upshifts, 3);
    EXPECT_GT(r.bike.motor->speed, 90.f);
    EXPECT_LT(r.maxRoll, 3.f) << "upright on the straight";

    // Down to 70 km/h, then a long right-hander at half lock: the lean settles on the one that
    // balances the turn, within the rider's limit, and the rear wheel rolls on the circle the steer
    // angles give.
    Input::state().jumpHeld = true;
    for (int i = 0; i < 10 * 60 && r.bike.motor->speed > 70.f; ++i) r.Frame();
    Input::state().jumpHeld = false;
    Input::state().horizontal = 0.5f;
    r.Ride(3);
    double radiusError = 0, meanRadiusError = 0, leanError = 0, targetLean = 0;
    int samples = 0;
    for (int i = 0; i < 3 * 60; ++i) {
        r.Frame();
        const double e = double(r.RearRadius() / r.SteerRadius()) - 1.0;
        radiusError = std::max(radiusError, std::fabs(e));
        meanRadiusError += e;
        leanError = std::max(leanError, std::fabs(double(r.bike.lean->lean() - r.bike.lean->targetLean())));
        targetLean += r.bike.lean->targetLean();
        ++samples;
    }
    targetLean /= samples;
    meanRadiusError /= samples;
    std::printf(
        "bend at %.0f km/h: radius %.1f m (steer formula %.1f m, mean error %+.2f %%, largest %.2f %%), lean "
        "%.1f deg "
        "(target %.1f, largest error %.2f deg), largest roll %.1f deg\n",
        r.bike.motor->speed, r.RearRadius(), r.SteerRadius(), 100 * meanRadiusError, 100 * radiusError,
        r.bike.lean->lean(), targetLean, leanError, r.maxRoll);
    EXPECT_GT(r.bike.lean->lean(), 15.f) << "leans into a right-hander";
    EXPECT_LT(std::fabs(meanRadiusError), 0.04);
    EXPECT_LT(radiusError, 0.06);
    EXPECT_LT(leanError, 2.0);
    EXPECT_LE(r.maxRoll, r.bike.lean->maxLean + 2.f);

    // Out of the bend and on the brake until it stands.
    Input::state().horizontal = 0.f;
    r.Ride(3);
    EXPECT_LT(std::fabs(r.bike.lean->lean()), 3.f) << "upright again";
    Input::state().jumpHeld = true;
    float stoppedAfter = -1;
    for (int i = 0; i < 20 * 60 && stoppedAfter < 0; ++i) {
        r.Frame();
        if (r.bike.motor->speed < 1.f) stoppedAfter = static_cast<float>(i) / 60.f;
    }
    EXPECT_GT(stoppedAfter, 0.f) << "stops on the brake";
    EXPECT_LT(r.maxRoll, FreeRideSession::kFallDegrees);
    EXPECT_FALSE(r.bike.motor->crash);
}

// The scene as the game runs it with --scene FreeRide --autoplay: the rider goes round the track
// without falling and the report carries the ride's figures.
// Dressed as any garage kind, the bike keeps its wheels' fit and rides exactly as the plain one:
// the kind's body and wheels are only what it wears.
TEST(FreeRideBikeRide, EveryGarageKindRidesExactlyAsThePlainBike) {
    Vector3 plainAt, plainVelocity;
    float plainRadius = 0;
    {
        FlatRoad r;
        plainRadius = MotorControl::FittedWheelRadius(*r.bike.motor->wheelFront);
        r.Ride(4);
        plainAt = r.bike.body->position();
        plainVelocity = r.bike.body->velocity();
    }
    ASSERT_GT(glm::length(plainVelocity), 10.f);
    for (int k = 0; k < models::kBikeKinds; ++k) {
        const auto kind = static_cast<models::BikeKind>(k);
        SCOPED_TRACE(models::BikeKindName(kind));
        FlatRoad r(kind);
        // Worn: the kind's own body, and its wheels drawn at the size of the wheels that ride.
        const Transform* body = r.bike.root->transform()->FindDeep("Body");
        ASSERT_NE(body, nullptr);
        GameObject* garage = models::BuildBike(0, nullptr, kind);
        EXPECT_EQ(body->gameObject()->GetComponent<MeshRenderer>()->mesh,
                  garage->transform()->FindDeep("Body")->gameObject()->GetComponent<MeshRenderer>()->mesh);
        Destroy(garage);
        for (Transform* wheel : {r.bike.motor->wheelFront, r.bike.motor->wheelBack}) {
            EXPECT_EQ(MotorControl::FittedWheelRadius(*wheel), plainRadius);
            const Transform* drawn = wheel->Find("KindWheel");
            ASSERT_NE(drawn, nullptr);
            EXPECT_NEAR(MotorControl::FittedWheelRadius(*drawn), plainRadius, plainRadius * 0.01f);
        }
        r.Ride(4);
        EXPECT_EQ(r.bike.body->position(), plainAt);
        EXPECT_EQ(r.bike.body->velocity(), plainVelocity);
    }
}

TEST(FreeRideScene, TheAutoplayRidesTheTrackAndTheReportCarriesTheRide) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("tb-freeride-" + std::to_string(::getpid()));
    {
        Options o;
        o.headless = true;
        o.scene = "FreeRide";
        o.autoplay = true;
        o.seed = 2;
        o.dataDir = dir;
        Application app(o);
        ASSERT_TRUE(app.Boot());
        for (int i = 0; i < 80 * 60; ++i) app.StepHeadless();
        const FreeRideSession* s = FreeRideSession::instance;
        ASSERT_NE(s, nullptr);
        EXPECT_FALSE(s->fellOver);
        EXPECT_GE(s->laps, 1);
        EXPECT_GE(s->maxGear, 4);
        EXPECT_GT(s->maxKmh, 80.f);
        EXPECT_GT(s->maxRollDeg, 20.f) << "leaned in the bends";
        EXPECT_LT(s->maxRollDeg, 50.f);
        EXPECT_GT(s->distance, 1000.0);

        Report::collecting.Raise(nullptr);
        MemorySettingsStore store;
        const std::string json = Report::ToJson("FreeRide", 0, 0, store);
        for (const char* key : {"\"free_ride\": {", "\"max_kmh\": ", "\"max_gear\": ", "\"gear_changes\": ",
                                "\"max_roll_deg\": ", "\"fell_over\": false", "\"laps\": ", "\"distance\": "})
            EXPECT_NE(json.find(key), std::string::npos) << key << " in " << json;
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
