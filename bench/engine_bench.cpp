// One frame of the engine with many live behaviours and pending timers, and the heap allocations
// a steady-state frame makes (counted by replacing the global allocator in this program).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "alloc_counter.h"
#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Time.h"

using namespace tb;

namespace {

class Spinner : public Behaviour {
  public:
    float angle = 0;
    void Update() override { angle += 90.f * Time::deltaTime(); }
    void FixedUpdate() override { angle *= 0.999f; }
    void Ping() { angle += 1; }

  protected:
    void DeclareOperations(OperationTable& t) override { t.Add("Ping", &Spinner::Ping); }
};

// A routine per object that waits a frame at a time, like the game's pacing routines.
class Pacer : public Behaviour {
  public:
    int steps = 0;
    Routine Pace() {
        for (;;) {
            ++steps;
            co_await NextFrame();
        }
    }
    void Start() override { StartRoutine("Pace", Pace()); }
};

void BuildWorld(int behaviours, int timers, int routines) {
    std::vector<Spinner*> spinners;
    for (int i = 0; i < behaviours; ++i)
        spinners.push_back(GameObject::Create("Spinner")->AddComponent<Spinner>());
    // Pending timers, spread over the next hours so they stay pending while measured.
    for (int i = 0; i < timers; ++i)
        spinners[static_cast<size_t>(i) % spinners.size()]->Invoke("Ping", 3600.f + static_cast<float>(i));
    for (int i = 0; i < routines; ++i) GameObject::Create("Pacer")->AddComponent<Pacer>();
}

void BM_Frame(benchmark::State& state) {
    const int behaviours = static_cast<int>(state.range(0));
    const int timers = static_cast<int>(state.range(1));
    Engine engine;
    BuildWorld(behaviours, timers, 0);
    for (int i = 0; i < 10; ++i) engine.Frame(1.0 / 60.0);  // warm up: Starts, first fixed steps
    const long long before = tbbench::AllocationCount();
    for (auto _ : state) engine.Frame(1.0 / 60.0);
    const long long allocations = tbbench::AllocationCount() - before;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    // Seconds of frame per behaviour (shown with an SI prefix, e.g. 8n = 8 ns).
    state.counters["s_per_behaviour"] =
        benchmark::Counter(static_cast<double>(behaviours),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Frame)->Args({1000, 10000})->Args({1000, 0})->Unit(benchmark::kMicrosecond);

void BM_FrameWithRoutines(benchmark::State& state) {
    Engine engine;
    BuildWorld(1000, 10000, static_cast<int>(state.range(0)));
    for (int i = 0; i < 10; ++i) engine.Frame(1.0 / 60.0);
    const long long before = tbbench::AllocationCount();
    for (auto _ : state) engine.Frame(1.0 / 60.0);
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(tbbench::AllocationCount() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_FrameWithRoutines)->Arg(200)->Unit(benchmark::kMicrosecond);

// Timers that keep firing: a repeating call every frame on every behaviour.
void BM_FrameFiringTimers(benchmark::State& state) {
    Engine engine;
    std::vector<Spinner*> s;
    for (int i = 0; i < 1000; ++i) s.push_back(GameObject::Create("Spinner")->AddComponent<Spinner>());
    for (auto* sp : s) sp->InvokeRepeating("Ping", 0.f, 1.f / 60.f);
    for (int i = 0; i < 10; ++i) engine.Frame(1.0 / 60.0);
    const long long before = tbbench::AllocationCount();
    for (auto _ : state) engine.Frame(1.0 / 60.0);
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(tbbench::AllocationCount() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_FrameFiringTimers)->Unit(benchmark::kMicrosecond);

}  // namespace
