/*
 * Collects actions from several threads in a locked queue and runs them in batches on the thread
 * that calls Drain.
 */
#include "platform/services/MainThread.h"

#include <utility>

namespace tb {

void MainThreadDispatcher::Post(std::function<void()> action) {
    // Calling an empty std::function would throw during Drain.
    if (!action) return;
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(action));
    count_.store(queue_.size(), std::memory_order_release);
}

size_t MainThreadDispatcher::Drain() {
    if (count_.load(std::memory_order_acquire) == 0) return 0;
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(queue_);
        count_.store(0, std::memory_order_release);
    }
    // Runs without the lock, so an action may call Post itself.
    for (auto& action : batch) action();
    return batch.size();
}

size_t MainThreadDispatcher::pending() {
    return count_.load(std::memory_order_acquire);
}

void MainThreadDispatcher::Clear() {
    // Destroyed after the lock is released, so captured objects may post while being destroyed.
    std::vector<std::function<void()>> dropped;
    {
        std::lock_guard lock(mutex_);
        dropped.swap(queue_);
        count_.store(0, std::memory_order_release);
    }
}

}  // namespace tb
