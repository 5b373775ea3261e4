// How well the spare blocks laid in with a level cover a ride: the autoplay rides a level to its
// finish, and for each size class the most blocks in use at once beyond those in use at the start
// is set against the spare ones there were at the start. `short_blocks` counts the blocks the
// ride had to take from the heap (0: the stock covers it); `asked_kb` is what the ride asked for
// beyond its start. With TB_STOCK_TABLE=1 the classes the ride asked of ("bytes count") go to
// stderr, for the table in src/app/RideStock.cpp.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/Application.h"
#include "level/GamePlayController.h"
#include "platform/SpareBlocks.h"

using namespace tb;

namespace {

constexpr std::size_t kClasses = spare::kLargest / spare::kGrain;

void BM_RideStock(benchmark::State& state) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("tb-stock-bench-" + std::to_string(::getpid()));
    for (auto _ : state) {
        Options o;
        o.headless = true;
        o.scene = "THEME_CITY";
        o.level = static_cast<int>(state.range(0));
        o.autoplay = true;
        o.seed = 3;
        o.dataDir = dir;
        Application app(o);
        app.Boot();
        static std::size_t inUse[kClasses], spareAtStart[kClasses];
        for (std::size_t c = 0; c < kClasses; ++c) {
            inUse[c] = spare::InUse((c + 1) * spare::kGrain);
            spareAtStart[c] = spare::Spare((c + 1) * spare::kGrain);
        }
        spare::ResetPeaks();
        for (int i = 0; i < 60 * 240; ++i) {
            app.StepHeadless();
            if (GamePlayController::isGameEnded || GamePlayController::isMissionComplete) break;
        }
        double shortBlocks = 0, askedKb = 0;
        const bool table = std::getenv("TB_STOCK_TABLE") != nullptr;
        for (std::size_t c = 0; c < kClasses; ++c) {
            const std::size_t bytes = (c + 1) * spare::kGrain, peak = spare::PeakInUse(bytes);
            if (peak <= inUse[c]) continue;
            const std::size_t asked = peak - inUse[c];
            askedKb += static_cast<double>(asked * bytes) / 1024.0;
            if (asked > spareAtStart[c]) shortBlocks += static_cast<double>(asked - spareAtStart[c]);
            if (table) std::fprintf(stderr, "%zu %zu\n", bytes, asked);
        }
        state.counters["short_blocks"] = shortBlocks;
        state.counters["asked_kb"] = askedKb;
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_RideStock)->Arg(1)->Arg(4)->Arg(15)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
