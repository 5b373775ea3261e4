#pragma once
// The main-thread dispatcher: any thread may queue an action; the queue is drained on the main
// thread at the start of each frame, in the order the actions came. Actions queued while the
// queue drains run at the next frame, so a chain of queued steps never spins within one frame.
#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

#include "platform/Engine.h"

namespace tb {

class MainThreadDispatcher final : public EngineSystem {
  public:
    // Thread-safe.
    static void Post(std::function<void()> action);
    // Runs what was queued before this call; returns how many ran. The engine calls it at the
    // start of each frame, tests without an engine call it themselves.
    static size_t Drain();
    static size_t pending();
    // Drops everything queued (a new run of the game).
    static void Clear();

    void BeginFrame() override { Drain(); }

  private:
    static inline std::mutex mutex_;
    // How many actions are queued, kept with the queue under the lock; read without it so the
    // drain of an empty queue (nearly every frame) takes no lock.
    static inline std::atomic<size_t> count_{0};
    static inline std::vector<std::function<void()>> queue_;
};

}  // namespace tb
