#pragma once
// Base of everything that lives in a scene (objects and components). Each carries a life token so
// that a Ref<T> held elsewhere can tell when its target has been destroyed.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string>

namespace tb {

class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Objects and components come from the spare blocks (see SpareBlocks.h): a ride that keeps
    // making and freeing them stops asking the heap. Each one is still made and destroyed as
    // usual, with a new instance id and a new life token.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;
    static void* operator new(std::size_t size, std::align_val_t a) { return ::operator new(size, a); }
    static void operator delete(void* p, std::size_t, std::align_val_t a) noexcept {
        ::operator delete(p, a);
    }

    uint64_t instanceId() const { return id_; }
    const std::shared_ptr<bool>& lifeToken() const { return alive_; }

  protected:
    friend class Engine;
    void MarkDead() { *alive_ = false; }

  private:
    uint64_t id_;
    std::shared_ptr<bool> alive_;
};

// A checked reference: tests false once the target is destroyed (after the end-of-frame removal).
template <typename T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p)
        : p_(p),
          alive_(p ? std::weak_ptr<bool>(p->lifeToken()) : std::weak_ptr<bool>()),
          token_(p ? p->lifeToken().get() : nullptr) {}
    template <typename U>
    Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}

    // Objects live and die on the main thread: while the token has an owner (the target itself)
    // it can be read directly, without taking a share of it for the moment.
    T* get() const {
        if (!p_ || alive_.expired()) return nullptr;
        return *token_ ? p_ : nullptr;
    }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* o) const { return get() == o; }

  private:
    T* p_ = nullptr;
    std::weak_ptr<bool> alive_;
    const bool* token_ = nullptr;  // the target's token, read only while alive_ has not expired
};

}  // namespace tb
