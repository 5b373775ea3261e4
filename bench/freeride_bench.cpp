// One physics step of the free ride: the wheel bike (two wheel colliders, its controller and
// the lean controller) ridden round the test track by the built-in rider, among the track's
// road, kerbs, barriers, walls and ramp.
#include <benchmark/benchmark.h>

#include <cmath>

#include "app/FreeRideAutoplay.h"
#include "app/FreeRideBike.h"
#include "app/FreeRideTrack.h"
#include "bike/MotorControl.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Time.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

using namespace tb;

struct Ride {
    Engine engine;
    PhysicsWorld world;
    FreeRideBike bike;
    FreeRideAutoplay rider;
    const freeride::TrackPath& path = freeride::TrackPath::Circuit();
    float along = 8.f;

    Ride() {
        engine.AddSystem(&world);
        freeride::BuildTrackWorld();
        const freeride::TrackPath::Pose start = path.At(along);
        bike = BuildFreeRideBike(0, 0, start.position + Vector3{0, FreeRideTuning::rideHeight, 0},
                                 start.heading);
        engine.Frame(0.0);
        for (int i = 0; i < 100; ++i) Step();  // settled and rolling
    }
    ~Ride() { Input::Reset(); }

    void Step() {
        const Transform* t = bike.root->transform();
        FreeRideAutoplay::View v;
        v.position = t->position();
        const Vector3 f = t->forward();
        v.heading = glm::degrees(std::atan2(f.x, f.z));
        v.speed = bike.motor->speed;
        along = path.Nearest(v.position, along);
        v.along = along;
        v.axis = Input::state().horizontal;
        const FreeRideAutoplay::Decision d = rider.Decide(path, v);
        Input::state().horizontal = d.steer;
        Input::state().jumpHeld = d.brake;
        engine.Frame(Time::kFixedDeltaTime);
    }
};

// One frame of exactly one fixed step: the bike's and the lean controller's physics step, the
// wheel colliders and the world, and the frame's own updates.
void BM_FreeRideStep(benchmark::State& state) {
    Ride ride;
    for (auto _ : state) ride.Step();
    state.counters["kmh"] = ride.bike.motor->speed;
}
BENCHMARK(BM_FreeRideStep)->Unit(benchmark::kMicrosecond);

}  // namespace
