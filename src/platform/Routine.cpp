/*
 * Each awaiter records in the routine's promise what it waits for and the frame it was suspended
 * on; nothing here resumes it.
 */
#include "platform/Routine.h"

#include "platform/Time.h"

namespace tb {

void Wait::await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.kind = Routine::WaitKind::GameTime;
    // An absolute time on the game clock, where WaitRealtime takes the unscaled one.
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
    // Can be moved out because await_ready has already made the awaiter's own last use of it.
    p.until = std::move(pred);
    p.suspendFrame = Time::frameCount();
}

}  // namespace tb
