#include "platform/Routine.h"

#include <bitset>

#include "platform/SpareBlocks.h"
#include "platform/Time.h"

namespace tb {

namespace {
// The frames of a size come in a stock made when the first routine of that size starts: a crash
// starts a routine for each contact, dozens within a few frames, and those then ask the heap for
// nothing. Small frames only (the stocks stay a few kilobytes each).
constexpr std::size_t kFrameStock = 128;
constexpr std::size_t kStockedLargest = 384;
std::bitset<kStockedLargest / spare::kGrain> g_stocked;
}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    if (size > 0 && size <= kStockedLargest) {
        const std::size_t c = (size - 1) / spare::kGrain;
        if (!g_stocked[c]) {
            g_stocked[c] = true;
            spare::Stock(size, kFrameStock);
        }
    }
    return spare::Take(size);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    spare::Give(frame, size);
}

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
