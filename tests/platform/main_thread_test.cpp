/*
 * Checks the dispatcher's queue in two parts: four workers post 200 actions each while the test's
 * own thread drains them, then one action posts another to show which drain runs it.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/services/MainThread.h"

using tb::MainThreadDispatcher;

// Actions queued from any thread run on the draining thread, each once, in each thread's order;
// what an action queues waits for the next drain.
TEST(MainThread, ActionsFromOtherThreadsRunOnceOnTheDrainingThreadInOrder) {
    MainThreadDispatcher::Clear();
    const std::thread::id main = std::this_thread::get_id();
    constexpr int kThreads = 4, kEach = 200;
    // Filled by the actions, not by the workers, so one thread appends and no lock is needed;
    // offMain is atomic because it counts the very case where that fails.
    std::vector<std::vector<int>> seen(kThreads);
    std::atomic<int> offMain{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t)
        workers.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i)
                MainThreadDispatcher::Post([&, t, i] {
                    if (std::this_thread::get_id() != main) ++offMain;
                    seen[static_cast<size_t>(t)].push_back(i);
                });
        });
    size_t ran = 0;
    while (ran < static_cast<size_t>(kThreads * kEach)) ran += MainThreadDispatcher::Drain();
    for (auto& w : workers) w.join();
    // With all workers joined nothing more can arrive, so this drain should add 0 and leave the
    // total at 4 * 200 = 800.
    ran += MainThreadDispatcher::Drain();
    EXPECT_EQ(ran, static_cast<size_t>(kThreads * kEach));
    EXPECT_EQ(offMain.load(), 0);
    for (const auto& s : seen) {
        ASSERT_EQ(s.size(), static_cast<size_t>(kEach));
        for (int i = 0; i < kEach; ++i) EXPECT_EQ(s[static_cast<size_t>(i)], i);
    }
    int later = 0;
    MainThreadDispatcher::Post([&] { MainThreadDispatcher::Post([&] { ++later; }); });
    EXPECT_EQ(MainThreadDispatcher::Drain(), 1u);
    EXPECT_EQ(later, 0);
    EXPECT_EQ(MainThreadDispatcher::Drain(), 1u);
    EXPECT_EQ(later, 1);
}
