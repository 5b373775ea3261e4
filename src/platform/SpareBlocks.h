#pragma once
// Spare heap blocks by size, for what the game makes and frees all through play (scene objects
// and their components, their life tokens, coroutine frames): a freed block goes on the list of
// its size class and the next request of that class takes it back, so a ride that keeps making
// and freeing the same kinds of things stops asking the heap. Bounded: each class keeps at most
// kKeepPerClass blocks and all classes together at most kKeepBytes; the rest go back to the
// heap (a class holds up to 2048: a busy ride has about 1,300 more life tokens alive than at its
// start). Only the thread that claimed it (the one that made the first engine: the main thread)
// keeps spares; other threads go to the heap directly.
#include <cstddef>

namespace tb::spare {

inline constexpr std::size_t kGrain = 16;
inline constexpr std::size_t kLargest = 2048;  // larger blocks always come from the heap
inline constexpr std::size_t kKeepPerClass = 2048;
inline constexpr std::size_t kKeepBytes = 4u << 20;

// A block of at least `size` bytes (size > 0), aligned as the global operator new aligns.
void* Take(std::size_t size);
// Hands back a block from Take with the same size.
void Give(void* block, std::size_t size) noexcept;
// Puts fresh blocks of `size` on its list until the list holds `count` (within the bounds above),
// so that many requests of that size in a row ask the heap for none. Only on the thread that
// keeps spares; elsewhere it does nothing.
void Stock(std::size_t size, std::size_t count);
// Makes the calling thread the one that keeps spares, unless one already does.
void ClaimThisThread();
// Bytes kept in spare blocks now.
std::size_t KeptBytes();
// Spare blocks on the list of `size`'s class now.
std::size_t Spare(std::size_t size);
// The census of `size`'s class on the keeping thread: blocks taken and not handed back now, and
// the most at once since the last ResetPeaks (what a ride asks of the class at its busiest).
std::size_t InUse(std::size_t size);
std::size_t PeakInUse(std::size_t size);
void ResetPeaks();

// A standard allocator over the spare blocks (for node-based and small array containers).
template <typename T>
struct Allocator {
    using value_type = T;
    Allocator() noexcept = default;
    template <typename U>
    Allocator(const Allocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(Take(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { Give(p, n * sizeof(T)); }
    template <typename U>
    bool operator==(const Allocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace tb::spare
