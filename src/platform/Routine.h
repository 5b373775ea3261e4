#pragma once
// Waiting routines as C++20 coroutines. A routine is a member function returning Routine that
// uses `co_await Wait(s)` (seconds of game time), `co_await WaitRealtime(s)`,
// `co_await NextFrame()`, `co_await WaitUntil(pred)` or `co_await OtherRoutine()`.
// Behaviours start them by name (StartRoutine) and stop them by name.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace tb {

class Routine {
  public:
    enum class WaitKind { None, GameTime, RealTime, NextFrame, Until };

    struct promise_type {
        WaitKind kind = WaitKind::None;
        double wakeAt = 0;
        int64_t suspendFrame = 0;
        std::function<bool()> until;
        std::coroutine_handle<promise_type> child;  // a nested routine to run first
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        // Frames come from the spare blocks, so a routine started in the middle of a ride makes
        // no heap allocation once one of its size has ended before.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }

    Handle Release() { return std::exchange(h_, {}); }
    bool valid() const { return static_cast<bool>(h_); }

    // Awaiting a routine runs it to its end before the awaiting one goes on.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    void await_suspend(Handle parent) { parent.promise().child = Release(); }
    void await_resume() const noexcept {}

  private:
    Handle h_;
};

struct Wait {
    double seconds;
    explicit Wait(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitRealtime {
    double seconds;
    explicit WaitRealtime(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> pred;
    explicit WaitUntil(std::function<bool()> p) : pred(std::move(p)) {}
    bool await_ready() const { return pred(); }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

}  // namespace tb
