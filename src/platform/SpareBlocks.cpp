#include "platform/SpareBlocks.h"

#include <atomic>
#include <new>
#include <thread>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define TB_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define TB_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define TB_POISON(p, n) ((void)(p), (void)(n))
#define TB_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace tb::spare {

namespace {

constexpr std::size_t kClasses = kLargest / kGrain;

// The lists live outside the blocks, so a spare block is all poisoned for the address checker:
// a use after free of a kept block is still caught.
struct Lists {
    void* blocks[kClasses][kKeepPerClass];
    std::size_t count[kClasses];
    std::size_t bytes;
};
Lists g_lists{};  // trivially destructible: blocks handed back during shutdown still find it

// Blocks of each class handed out on the keeping thread and not given back, and the most since
// the last ResetPeaks: what a ride asks of each class at its busiest.
struct Census {
    std::size_t inUse[kClasses];
    std::size_t peak[kClasses];
};
Census g_census{};

std::atomic<std::thread::id> g_owner{};

bool OnOwnerThread() {
    return g_owner.load(std::memory_order_relaxed) == std::this_thread::get_id();
}

std::size_t ClassOf(std::size_t size) {
    return (size + kGrain - 1) / kGrain - 1;
}

}  // namespace

void* Take(std::size_t size) {
    if (size == 0) size = 1;
    if (size > kLargest) return ::operator new(size);
    const std::size_t c = ClassOf(size);
    const std::size_t bytes = (c + 1) * kGrain;  // whole classes, wherever they are handed back
    if (!OnOwnerThread()) return ::operator new(bytes);
    if (++g_census.inUse[c] > g_census.peak[c]) g_census.peak[c] = g_census.inUse[c];
    if (std::size_t& n = g_lists.count[c]; n > 0) {
        void* b = g_lists.blocks[c][--n];
        g_lists.bytes -= bytes;
        TB_UNPOISON(b, bytes);
        return b;
    }
    return ::operator new(bytes);
}

void Give(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (size == 0) size = 1;
    if (size > kLargest || !OnOwnerThread()) {
        ::operator delete(block);
        return;
    }
    const std::size_t c = ClassOf(size);
    const std::size_t bytes = (c + 1) * kGrain;
    if (g_census.inUse[c] > 0) --g_census.inUse[c];  // blocks from before the claim are not counted
    std::size_t& n = g_lists.count[c];
    if (n >= kKeepPerClass || g_lists.bytes + bytes > kKeepBytes) {
        ::operator delete(block);
        return;
    }
    TB_POISON(block, bytes);
    g_lists.blocks[c][n++] = block;
    g_lists.bytes += bytes;
}

void Stock(std::size_t size, std::size_t count) {
    if (size == 0) size = 1;
    if (size > kLargest || !OnOwnerThread()) return;
    const std::size_t c = ClassOf(size);
    const std::size_t bytes = (c + 1) * kGrain;
    count = count < kKeepPerClass ? count : kKeepPerClass;
    while (g_lists.count[c] < count && g_lists.bytes + bytes <= kKeepBytes) {
        void* b = ::operator new(bytes);  // straight onto the list: a fresh block was never in use
        TB_POISON(b, bytes);
        g_lists.blocks[c][g_lists.count[c]++] = b;
        g_lists.bytes += bytes;
    }
}

void ClaimThisThread() {
    std::thread::id none{};
    g_owner.compare_exchange_strong(none, std::this_thread::get_id());
}

std::size_t KeptBytes() {
    return g_lists.bytes;
}

std::size_t InUse(std::size_t size) {
    return size == 0 || size > kLargest ? 0 : g_census.inUse[ClassOf(size)];
}

std::size_t PeakInUse(std::size_t size) {
    return size == 0 || size > kLargest ? 0 : g_census.peak[ClassOf(size)];
}

void ResetPeaks() {
    for (std::size_t c = 0; c < kClasses; ++c) g_census.peak[c] = g_census.inUse[c];
}

std::size_t Spare(std::size_t size) {
    return size == 0 || size > kLargest ? 0 : g_lists.count[ClassOf(size)];
}

}  // namespace tb::spare
