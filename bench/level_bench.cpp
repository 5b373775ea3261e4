// A headless level frame while riding (simulation only), and the heap allocations it makes,
// counted by replacing the global allocator in this program.
// The replaced allocator pairs malloc with free on purpose.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>

#include "app/Application.h"
#include "bike/PlayerHealth.h"
#include "level/InGameUIManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace {
std::atomic<long long> g_allocations{0};
}

void* operator new(std::size_t n) {
    ++g_allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

using namespace tb;

namespace {

void KeepRiding() {
    InGameUIManager* c = InGameUIManager::Obj;
    if (!c || !c->PlayerObj) return;
    if (auto* h = c->PlayerObj->GetComponent<PlayerHealth>(); h && h->health < 100.f) c->ResetPlayer();
}

void BM_LevelFrame(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / ("tb-level-bench-" + std::to_string(::getpid()));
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
    const long long before = g_allocations.load();
    for (auto _ : state) {
        app.StepHeadless();
        KeepRiding();
    }
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(g_allocations.load() - before) /
                                                            static_cast<double>(state.iterations()));
    state.counters["live_objects"] = static_cast<double>(app.engine().objects().size());
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LevelFrame)->Arg(2)->Arg(4)->Unit(benchmark::kMicrosecond)->Iterations(6000);

}  // namespace
