// The player's progress under SIGKILL: a child process plays the menu's first-run gift, garage
// purchases (coins and videos) and level results on the real store file and is killed at random
// moments; after every kill the file must pass its integrity check and hold exactly the state
// after one of the last two steps, never a step's half.
#include <gtest/gtest.h>
#include <signal.h>
#include <spdlog/spdlog.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "frontend/LevelCompletePage.h"
#include "frontend/LevelselectionPage.h"
#include "frontend/Monetization.h"
#include "frontend/UIManager.h"
#include "frontend/UpgradePage.h"
#include "level/GamePlayController.h"
#include "level/GameState.h"
#include "level/InGameUIManager.h"
#include "level/StoreManager.h"
#include "platform/EngineFixture.h"
#include "platform/SettingsStore.h"
#include "platform/StoreTestKit.h"

using namespace tb;
namespace fs = std::filesystem;
using Entries = std::vector<std::pair<std::string, StoreValue>>;

namespace {

constexpr int kSteps = 400;  // more than a child ever lives to play

// Plays `steps` steps of progress on `store`: step 1 enters the menu scene (the first-run gift),
// the others are drawn from `seed`: a purchase of a bike for coins or by a completed video, or a
// won level. After each step `done(step)` runs.
void PlayProgress(SettingsStore& store, uint32_t seed, int steps, const std::function<void(int)>& done) {
    Prefs::Use(&store);
    GameState::Get().Reset();
    Monetization::Clear();
    Monetization::showRewarded = [](std::function<void()> completed) { completed(); };
    {
        tbtest::EngineFixture f;
        GameObject* root = GameObject::Create("UIManager");
        root->AddComponent<UIManager>();
        auto* garage = GameObject::Create("UpgradePage")->AddComponent<UpgradePage>();
        garage->AllBikeMat.assign(10, nullptr);
        garage->WatchVideoCount = {0, 0, 2, 0, 3, 0, 0, 0, 0, 0};
        f.Frames(1);  // the switcher's and the garage's start
        done(1);
        std::mt19937 rng(seed);
        for (int step = 2; step <= steps; ++step) {
            const uint32_t r = rng();
            if (r % 3 == 0) {
                LevelselectionPage::CurrentLevel = static_cast<int>(r / 3 % 15) + 1;
                GamePlayController::EnemyKilled = static_cast<int>(r / 45 % 7);
                GameObject* o = GameObject::Create("LevelCompletePage");
                o->SetActive(false);
                o->AddComponent<LevelCompletePage>()->CALL_LC();
            } else {
                garage->Index = static_cast<int>(r / 3 % 10);
                garage->ShowLevelSelection();  // buys a locked bike, or watches one of its videos
            }
            done(step);
        }
    }
    Monetization::Clear();
    Prefs::Use(nullptr);
}

// The store's state after each of the first `steps` steps of PlayProgress from `start`; [0] is
// `start` itself.
std::vector<Entries> ExpectedStates(const Entries& start, uint32_t seed, int steps) {
    MemorySettingsStore sim;
    for (const auto& [k, v] : start) {
        if (const int* i = std::get_if<int>(&v)) sim.SetInt(k, *i);
        if (const float* f = std::get_if<float>(&v)) sim.SetFloat(k, *f);
        if (const std::string* s = std::get_if<std::string>(&v)) sim.SetString(k, *s);
    }
    std::vector<Entries> states{sim.Entries()};
    PlayProgress(sim, seed, steps, [&](int) { states.push_back(sim.Entries()); });
    return states;
}

// Starts PlayProgress on `file` in a child, kills it with SIGKILL after `acks` completed steps and
// `delayMicros` more, and returns the number of steps it completed.
int PlayAndKill(const fs::path& file, uint32_t seed, int acks, int delayMicros) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        spdlog::set_level(spdlog::level::off);
        SqliteSettingsStore store(file);
        PlayProgress(store, seed, kSteps, [&](int step) {
            if (write(fds[1], &step, sizeof step) != sizeof step) _exit(3);
        });
        pause();
        _exit(0);
    }
    close(fds[1]);
    int done = 0, step = 0;
    while (done < acks && read(fds[0], &step, sizeof step) == sizeof step) done = step;
    if (delayMicros > 0) usleep(static_cast<useconds_t>(delayMicros));
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    while (read(fds[0], &step, sizeof step) == sizeof step) done = step;  // written before the kill
    close(fds[0]);
    return done;
}

}  // namespace

TEST(StoreUnderKill, EveryKillLeavesAWholeStepNeverHalfOfOne) {
    tbtest::TempDir dir;
    const fs::path file = dir.path / "settings.db";
    std::mt19937 rng(20240611);
    const auto level = spdlog::get_level();
    spdlog::set_level(spdlog::level::warn);  // the simulations below would log every step
    {
        // The keys the pages create when they first open exist from here on, so that every step
        // below is one change of the store.
        SqliteSettingsStore first(file);
        PlayProgress(first, 1, 1, [](int) {});
        for (int b = 1; b <= 10; ++b) first.SetString("Bike" + std::to_string(b), b == 1 ? "Unlock" : "Lock");
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    int kills = 0, halfSteps = 0;
    while (kills < 150 && std::chrono::steady_clock::now() < until) {
        Entries start;
        {
            // Between runs the player gets a fresh wallet, the garage is locked again now and
            // then, and the gift may be due again, so every kind of step keeps happening.
            SqliteSettingsStore s(file);
            ASSERT_TRUE(s.movedAside().empty());
            s.SetInt("STORECOINS", static_cast<int>(rng() % 120000));
            if (rng() % 3 == 0)
                for (int b = 2; b <= 10; ++b) s.SetString("Bike" + std::to_string(b), "Lock");
            if (rng() % 4 == 0) s.SetInt("OnceCoinsGiven", 0);
            for (int v = 0; v < 10; ++v)
                if (rng() % 3 == 0) s.SetInt("WatchVideo_" + std::to_string(v), 0);
            start = s.Entries();
        }
        const uint32_t seed = rng();
        const int acks = static_cast<int>(rng() % 25);
        const int done = PlayAndKill(file, seed, acks, static_cast<int>(rng() % 4000));
        ++kills;
        ASSERT_GE(done, 0);
        ASSERT_LT(done, kSteps) << "the child finished before it was killed";
        EXPECT_EQ(tbtest::OtherConnection(file).Query("PRAGMA integrity_check;"), "ok") << "kill " << kills;
        SqliteSettingsStore after(file);
        ASSERT_TRUE(after.movedAside().empty()) << "kill " << kills;
        const std::vector<Entries> states = ExpectedStates(start, seed, done + 1);
        const Entries now = after.Entries();
        // The step acknowledged last is on disk; the one in flight is there whole or not at all.
        const bool whole =
            now == states[static_cast<size_t>(done)] || now == states[static_cast<size_t>(done) + 1];
        if (!whole) ++halfSteps;
        EXPECT_TRUE(whole) << "kill " << kills << " after step " << done;
    }
    spdlog::set_level(level);
    EXPECT_EQ(halfSteps, 0);
    EXPECT_GE(kills, 30);
    std::printf("%d kills, %d left a half step\n", kills, halfSteps);
}
