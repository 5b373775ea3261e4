/*
 * Keeps the base scale, the pause owners and the slow motions apart and derives the scale from
 * them afresh after each change, so that overlapping requests may end in whatever order they like.
 */
#include "platform/Time.h"

#include <algorithm>

namespace tb {

void Time::Reset() {
    delta_ = unscaledDelta_ = time_ = fixedTime_ = unscaledTime_ = levelLoadTime_ = 0;
    scale_ = baseScale_ = 1;
    pausers_.clear();
    slowMotions_.clear();
    frame_ = 0;
    inFixedStep_ = false;
}

void Time::Recompute() {
    if (!pausers_.empty()) {
        scale_ = 0;
        return;
    }
    double factor = 1;
    // The slowest factor wins and factors do not multiply: at base 1 with 0.5 and 0.25 running the
    // scale is 0.25, and 0.5 once the 0.25 ends.
    for (const auto& s : slowMotions_) factor = std::min(factor, static_cast<double>(s.second));
    scale_ = baseScale_ * factor;
}

void Time::setTimeScale(float s) {
    baseScale_ = s < 0 ? 0 : s;
    Recompute();
}

void Time::HoldPause(const void* owner) {
    if (!pauseHeldBy(owner)) pausers_.push_back(owner);
    Recompute();
}

void Time::ReleasePause(const void* owner) {
    std::erase(pausers_, owner);
    Recompute();
}

bool Time::pauseHeldBy(const void* owner) {
    return std::find(pausers_.begin(), pausers_.end(), owner) != pausers_.end();
}

void Time::BeginSlowMotion(const void* owner, float factor) {
    // A factor of 0 stops play as a pause does, yet pauseHeld() stays false.
    factor = std::clamp(factor, 0.f, 1.f);
    for (auto& s : slowMotions_)
        if (s.first == owner) {
            s.second = factor;
            Recompute();
            return;
        }
    slowMotions_.emplace_back(owner, factor);
    Recompute();
}

void Time::EndSlowMotion(const void* owner) {
    std::erase_if(slowMotions_, [owner](const auto& s) { return s.first == owner; });
    Recompute();
}

}  // namespace tb
