// One physics step of a busy stretch of road: 50 moving bodies among 300 trigger volumes,
// with a behaviour on every body hearing its overlaps.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace {

using namespace tb;

// Enter, stay and exit all add to one total, so a pair that stays in contact counts again on each
// step that reports it, not once per contact.
class Counter : public Behaviour {
  public:
    int overlaps = 0;
    void OnTriggerEnter(Collider*) override { ++overlaps; }
    void OnTriggerStay(Collider*) override { ++overlaps; }
    void OnTriggerExit(Collider*) override { ++overlaps; }
};

struct Road {
    Engine engine;
    PhysicsWorld world;
    std::vector<Rigidbody*> bodies;
    std::vector<BoxCollider*> coins;
    std::vector<Counter*> counters;

    explicit Road(float coinSize) {
        engine.AddSystem(&world);
        auto* road = GameObject::Create("Road");
        road->transform()->setPosition({0, -0.5f, 60});
        road->AddComponent<BoxCollider>()->setSize({30, 1, 2000});
        for (int i = 0; i < 300; ++i) {
            auto* coin = GameObject::Create("coin");
            coin->setTag("coin");
            // Five columns at x = -6 to 6 and sixty rows at z = 0 to 118; coin 7, for example,
            // lands at x = 0, z = 2.
            coin->transform()->setPosition(
                {-6.f + 3.f * static_cast<float>(i % 5), 1, 2.f * static_cast<float>(i / 5)});
            auto* box = coin->AddComponent<BoxCollider>();
            box->setIsTrigger(true);
            box->setSize({coinSize, coinSize, coinSize});
            coins.push_back(box);
        }
        for (int i = 0; i < 50; ++i) {
            auto* bike = GameObject::Create("Bike");
            bike->transform()->setPosition(
                {-7.f + 0.29f * static_cast<float>(i), 1, 2.5f * static_cast<float>(i)});
            bike->AddComponent<BoxCollider>()->setSize({0.8f, 1, 2});
            auto* rb = bike->AddComponent<Rigidbody>();
            // Without gravity and with y frozen, the bodies stay at height 1, clear of the road's
            // top at y = 0.
            rb->setUseGravity(false);
            rb->setConstraints(RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionY);
            bodies.push_back(rb);
            counters.push_back(bike->AddComponent<Counter>());
        }
        engine.Frame(0.0);  // starts the behaviours
    }

    void Step() {
        for (Rigidbody* rb : bodies) {
            // Set again on every step so that contacts can't slow the traffic for good; at 0.02 s
            // a step this is 0.6 units of travel.
            rb->setVelocity({0, 0, 30});
            // Moves a body back before the first coin row, from 125.4 to -4.6 for example, so the
            // load never runs out.
            if (rb->position().z > 125.f) rb->setPosition(rb->position() - Vector3(0, 0, 130));
        }
        // Steps the world directly rather than through the engine, which keeps the rest of a frame
        // out of the timing.
        world.FixedStep(0.02f);
    }
};

void RunSteps(benchmark::State& state, float coinSize) {
    Road road(coinSize);
    for (int i = 0; i < 50; ++i) road.Step();  // into the steady state
    for (auto _ : state) road.Step();
    long overlaps = 0;
    for (Counter* c : road.counters) overlaps += c->overlaps;
    state.counters["overlapping_pairs"] = static_cast<double>(road.world.overlapCount());
    // The counters are not reset after the warm-up, so its 50 steps belong in the divisor too.
    state.counters["callbacks_per_step"] =
        static_cast<double>(overlaps) / static_cast<double>(state.iterations() + 50);
}

void BM_PhysicsStep_50Bodies_300Triggers(benchmark::State& state) {
    RunSteps(state, 1.f);
}
BENCHMARK(BM_PhysicsStep_50Bodies_300Triggers)->Unit(benchmark::kMicrosecond);

// With the coin magnet on every coin's volume is 9 x 9 x 9: many more overlaps per step.
void BM_PhysicsStep_50Bodies_300MagnetisedTriggers(benchmark::State& state) {
    // A body at x = 0 now reaches three columns and five or six rows of coins, against one column
    // and one or two rows at size 1.
    RunSteps(state, 9.f);
}
BENCHMARK(BM_PhysicsStep_50Bodies_300MagnetisedTriggers)->Unit(benchmark::kMicrosecond);

}  // namespace
