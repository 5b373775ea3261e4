#pragma once
// Counts heap allocations by replacing the global allocator. Include it in exactly one source
// file of a benchmark program (each program here is one file).
// The replaced allocator pairs malloc with free on purpose.
//
// With TB_ALLOC_SITES=N (N > 0) in the environment, the allocations made between StartSiteTrace()
// and StopSiteTrace() are grouped by call stack, and the N busiest stacks are printed to stderr at
// the stop (raw addresses: resolve them with `addr2line -fCi -e <program> <+offset>...`).
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <execinfo.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace tbbench {
inline std::atomic<long long> g_allocations{0};
inline long long AllocationCount() {
    return g_allocations.load();
}

namespace sites {
constexpr int kDepth = 20;
constexpr int kSlots = 4096;
struct Site {
    void* frames[kDepth];
    int depth;
    long long count;
};
inline Site g_table[kSlots];  // fixed storage: the tracer itself never allocates
inline int g_wanted = 0;      // stacks to print, from the environment
inline bool g_on = false;     // recording now
inline thread_local bool t_inside = false;

inline void Record() {
    if (t_inside) return;
    t_inside = true;
    void* frames[kDepth];
    const int depth = backtrace(frames, kDepth);
    unsigned long long h = 1469598103934665603ull;
    for (int i = 0; i < depth; ++i)
        h = (h ^ reinterpret_cast<unsigned long long>(frames[i])) * 1099511628211ull;
    for (int probe = 0; probe < kSlots; ++probe) {
        Site& s = g_table[(h + static_cast<unsigned long long>(probe)) % kSlots];
        if (s.count == 0) {
            std::memcpy(s.frames, frames, sizeof(void*) * static_cast<size_t>(depth));
            s.depth = depth;
        } else if (s.depth != depth ||
                   std::memcmp(s.frames, frames, sizeof(void*) * static_cast<size_t>(depth))) {
            continue;
        }
        ++s.count;
        break;
    }
    t_inside = false;
}
}  // namespace sites

// Starts (or resumes) recording when the environment asks for it.
inline void StartSiteTrace() {
    static const int wanted = [] {
        const char* v = std::getenv("TB_ALLOC_SITES");
        return v ? std::max(0, std::atoi(v)) : 0;
    }();
    sites::g_wanted = wanted;
    sites::g_on = wanted > 0;
}
inline void PauseSiteTrace() {
    sites::g_on = false;
}
// Stops recording and prints the busiest stacks.
inline void StopSiteTrace() {
    sites::g_on = false;
    const int top = sites::g_wanted;
    if (top <= 0) return;
    sites::t_inside = true;
    static sites::Site* order[sites::kSlots];
    int n = 0;
    for (auto& s : sites::g_table)
        if (s.count) order[n++] = &s;
    std::sort(order, order + n,
              [](const sites::Site* a, const sites::Site* b) { return a->count > b->count; });
    for (int i = 0; i < n && i < top; ++i) {
        std::fprintf(stderr, "=== %lld allocations\n", order[i]->count);
        std::fflush(stderr);
        backtrace_symbols_fd(order[i]->frames, order[i]->depth, STDERR_FILENO);
    }
    sites::t_inside = false;
}
}  // namespace tbbench

void* operator new(std::size_t n) {
    ++tbbench::g_allocations;
    if (tbbench::sites::g_on) tbbench::sites::Record();
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
