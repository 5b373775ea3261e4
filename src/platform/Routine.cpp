#include "platform/Routine.h"

#include "platform/SpareBlocks.h"
#include "platform/Time.h"

namespace tb {

void* Routine::promise_type::operator new(std::size_t size) {
    return spare::Take(size);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    spare::Give(frame, size);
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
