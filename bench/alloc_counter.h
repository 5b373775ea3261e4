#pragma once
// Counts heap allocations by replacing the global allocator. Include it in exactly one source
// file of a benchmark program (each program here is one file).
// The replaced allocator pairs malloc with free on purpose.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <atomic>
#include <cstdlib>
#include <new>

namespace tbbench {
inline std::atomic<long long> g_allocations{0};
inline long long AllocationCount() {
    return g_allocations.load();
}
}  // namespace tbbench

void* operator new(std::size_t n) {
    ++tbbench::g_allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
