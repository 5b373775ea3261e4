#pragma once
// An allocator for node containers (maps, sets, lists) whose nodes come and go every frame: a
// freed node goes on a free list of its size and the next one of that type takes it back, so a
// steady stream of inserts and erases makes no heap allocation. Arrays (bucket tables) come from
// the heap as usual. The free lists belong to the main thread, like everything in the engine.
#include <cstddef>
#include <memory>
#include <new>

namespace tb {

template <typename T>
class PoolAllocator {
  public:
    using value_type = T;
    using is_always_equal = std::true_type;

    PoolAllocator() noexcept = default;
    template <typename U>
    PoolAllocator(const PoolAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        if (n != 1) return std::allocator<T>().allocate(n);
        if (Slot*& head = FreeList()) {
            Slot* s = head;
            head = s->next;
            return reinterpret_cast<T*>(s);
        }
        return reinterpret_cast<T*>(new Slot);
    }
    void deallocate(T* p, std::size_t n) noexcept {
        if (n != 1) {
            std::allocator<T>().deallocate(p, n);
            return;
        }
        Slot* s = reinterpret_cast<Slot*>(p);
        s->next = FreeList();
        FreeList() = s;
    }

    template <typename U>
    bool operator==(const PoolAllocator<U>&) const noexcept {
        return true;
    }

  private:
    union Slot {
        Slot* next;
        alignas(T) unsigned char bytes[sizeof(T)];
    };
    static Slot*& FreeList() {
        static Slot* head = nullptr;
        return head;
    }
};

}  // namespace tb
