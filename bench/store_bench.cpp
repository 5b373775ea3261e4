// Settings store: cached reads (served from memory) and durable writes (SQLite, full sync).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "platform/SettingsStore.h"

using namespace tb;

namespace {

// Makes a fresh folder for each call and names a database inside it, so no benchmark meets
// another's data. mkdtemp writes the chosen name over the X's, which is why the template is a
// writable array and not a pointer to a literal. The caller removes the parent folder, not just
// the file.
std::filesystem::path TempFile() {
    char tmpl[] = "/tmp/tb-store-bench-XXXXXX";
    return std::filesystem::path(mkdtemp(tmpl)) / "settings.db";
}

void BM_CachedReadInt(benchmark::State& state) {
    const auto file = TempFile();
    SqliteSettingsStore s(file);
    // Fills the store with 60 distinct keys, Level1_1 up to Level8_4 (i = 59: 59 / 8 + 1 = 8, 59 %
    // 8 + 1 = 4), so the timed lookup is not made in a store of one entry.
    for (int i = 0; i < 60; ++i)
        s.SetInt("Level" + std::to_string(i / 8 + 1) + "_" + std::to_string(i % 8 + 1), i);
    s.SetInt("STORECOINS", 5000);
    for (auto _ : state) benchmark::DoNotOptimize(s.GetInt("STORECOINS", 0));
    std::filesystem::remove_all(file.parent_path());
}
BENCHMARK(BM_CachedReadInt);

void BM_CachedReadString(benchmark::State& state) {
    const auto file = TempFile();
    SqliteSettingsStore s(file);
    s.SetString("IsPlayingSound", "true");
    for (auto _ : state) benchmark::DoNotOptimize(s.GetString("IsPlayingSound", "true"));
    std::filesystem::remove_all(file.parent_path());
}
BENCHMARK(BM_CachedReadString);

void BM_ReadThroughFacade(benchmark::State& state) {
    MemorySettingsStore s;
    s.SetInt("STORECOINS", 5000);
    Prefs::Use(&s);
    for (auto _ : state) benchmark::DoNotOptimize(Prefs::GetInt("STORECOINS"));
    // Prefs was given the address of a local store, so it is detached before that store goes out
    // of scope.
    Prefs::Use(nullptr);
}
BENCHMARK(BM_ReadThroughFacade);

void BM_DurableWriteInt(benchmark::State& state) {
    const auto file = TempFile();
    SqliteSettingsStore s(file);
    int i = 0;
    // Counting up gives every pass a new value, so no write repeats the one already stored.
    for (auto _ : state) s.SetInt("STORECOINS", ++i);
    std::filesystem::remove_all(file.parent_path());
}
BENCHMARK(BM_DurableWriteInt)->Unit(benchmark::kMicrosecond);

}  // namespace
