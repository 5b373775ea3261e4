// A headless level frame while riding (simulation only), and the heap allocations it makes,
// counted by replacing the global allocator in this program.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>

#include "alloc_counter.h"
#include "app/Application.h"
#include "bike/PlayerHealth.h"
#include "level/InGameUIManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

using namespace tb;

namespace {

void KeepRiding() {
    InGameUIManager* c = InGameUIManager::Obj;
    if (!c || !c->PlayerObj) return;
    if (auto* h = c->PlayerObj->GetComponent<PlayerHealth>(); h && h->health < 100.f) c->ResetPlayer();
}

void BM_LevelFrame(benchmark::State& state) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("tb-level-bench-" + std::to_string(::getpid()));
    Options o;
    o.headless = true;
    o.scene = "THEME_CITY";
    o.level = static_cast<int>(state.range(0));
    o.dataDir = dir;
    Application app(o);
    app.Boot();
    for (int i = 0; i < 60 * 20; ++i) {  // past the objective, the road full of traffic and coins
        app.StepHeadless();
        KeepRiding();
    }
    const long long before = tbbench::AllocationCount();
    tbbench::StartSiteTrace();
    for (auto _ : state) {
        app.StepHeadless();
        KeepRiding();
    }
    tbbench::StopSiteTrace();
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(tbbench::AllocationCount() - before) / static_cast<double>(state.iterations()));
    state.counters["live_objects"] = static_cast<double>(app.engine().objects().size());
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LevelFrame)->Arg(2)->Arg(4)->Unit(benchmark::kMicrosecond)->Iterations(6000);

}  // namespace
