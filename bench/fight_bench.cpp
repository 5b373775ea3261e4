// A headless frame of level 15 with six rivals fighting the player: the rivals steer in, pace,
// burst and attack, the autoplay rider kicks and punches back, blows land on both sides. The
// player is healed and the rivals topped up so the fight never ends. Reports the frame median.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "alloc_counter.h"
#include "app/Application.h"
#include "bike/PlayerHealth.h"
#include "bike/playerBIKEControl.h"
#include "level/GamePlayController.h"
#include "level/InGameUIManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

using namespace tb;

namespace {

constexpr size_t kRivals = 6;

// Keeps the player riding and six rivals around it: a knocked-off rival is replaced beside the
// bike, alternately left and right, a little ahead or behind.
void KeepFighting(int& placed) {
    InGameUIManager* c = InGameUIManager::Obj;
    if (!c || !c->PlayerObj || c->AiBikes.empty()) return;
    if (auto* h = c->PlayerObj->GetComponent<PlayerHealth>(); h && h->health < 60.f) c->ResetPlayer();
    const Vector3 p = c->PlayerObj->transform()->position();
    for (size_t n = GameObject::CountWithTag("EnemyBiker"); n < kRivals; ++n, ++placed) {
        const float side = placed % 2 ? 9.f : -9.f;
        const float along = static_cast<float>(placed % 3) * 6.f - 6.f;
        c->AiBikes[static_cast<size_t>(placed) % c->AiBikes.size()].Instantiate({p.x + side, 0, p.z + along});
    }
}

void BM_FightFrame(benchmark::State& state) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("tb-fight-bench-" + std::to_string(::getpid()));
    Options o;
    o.headless = true;
    o.scene = "THEME_CITY";
    o.level = 15;
    o.autoplay = true;
    o.dataDir = dir;
    Application app(o);
    app.Boot();
    int placed = 0;
    for (int i = 0; i < 60 * 8; ++i) app.StepHeadless();  // past the objective, the grid on the road
    for (int i = 0; i < 60 * 4; ++i) {
        app.StepHeadless();
        KeepFighting(placed);
    }
    int knockedOff = 0;
    double rivalFrames = 0;
    std::vector<double> frames;
    frames.reserve(static_cast<size_t>(state.max_iterations));
    long long allocations = 0;  // inside the frames only, not the bench's own look-ups
    for (auto _ : state) {
        const int killed = GamePlayController::EnemyKilled;
        const long long a0 = tbbench::AllocationCount();
        tbbench::StartSiteTrace();
        const auto t0 = std::chrono::steady_clock::now();
        app.StepHeadless();
        const auto t1 = std::chrono::steady_clock::now();
        tbbench::PauseSiteTrace();
        allocations += tbbench::AllocationCount() - a0;
        frames.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        knockedOff += std::max(0, GamePlayController::EnemyKilled - killed);
        KeepFighting(placed);
        rivalFrames += static_cast<double>(GameObject::CountWithTag("EnemyBiker"));
    }
    tbbench::StopSiteTrace();
    std::sort(frames.begin(), frames.end());
    state.counters["frame_us_median"] = frames[frames.size() / 2];
    state.counters["frame_us_p99"] = frames[frames.size() * 99 / 100];
    state.counters["knocked_off"] = knockedOff;
    state.counters["rivals_mean"] = rivalFrames / static_cast<double>(frames.size());
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(frames.size());
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FightFrame)->Unit(benchmark::kMicrosecond)->Iterations(2400);

}  // namespace
