#include "platform/Routine.h"

#include "platform/Time.h"

namespace tb {

namespace {
// Spare coroutine frames by size class (multiples of kGrain bytes, up to kClasses of them). Each
// class keeps at most kKeep spares; the rest go back to the heap, so the pool stays small. The
// pool belongs to the main thread, like the engine that runs the routines.
constexpr std::size_t kGrain = 64;
constexpr std::size_t kClasses = 32;
constexpr int kKeep = 32;
struct SpareFrame {
    SpareFrame* next;
};
struct FramePool {
    SpareFrame* head[kClasses];
    int count[kClasses];
};
FramePool g_frames{};  // trivially destructible: frames freed during shutdown still find it

std::size_t ClassOf(std::size_t size) {
    return (size + kGrain - 1) / kGrain - 1;  // size > 0 for a coroutine frame
}
}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (c >= kClasses) return ::operator new(size);
    if (SpareFrame* f = g_frames.head[c]) {
        g_frames.head[c] = f->next;
        --g_frames.count[c];
        return f;
    }
    return ::operator new((c + 1) * kGrain);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    const std::size_t c = ClassOf(size);
    if (c >= kClasses || g_frames.count[c] >= kKeep) {
        ::operator delete(frame);
        return;
    }
    auto* f = static_cast<SpareFrame*>(frame);
    f->next = g_frames.head[c];
    g_frames.head[c] = f;
    ++g_frames.count[c];
}

void Wait::await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.kind = Routine::WaitKind::GameTime;
    p.wakeAt = Time::timeAsDouble() + seconds;
    p.suspendFrame = Time::frameCount();
}
void WaitRealtime::await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.kind = Routine::WaitKind::RealTime;
    p.wakeAt = Time::unscaledTimeAsDouble() + seconds;
    p.suspendFrame = Time::frameCount();
}
void NextFrame::await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.kind = Routine::WaitKind::NextFrame;
    p.suspendFrame = Time::frameCount();
}
void WaitUntil::await_suspend(Routine::Handle h) {
    auto& p = h.promise();
    p.kind = Routine::WaitKind::Until;
    p.until = std::move(pred);
    p.suspendFrame = Time::frameCount();
}

}  // namespace tb
