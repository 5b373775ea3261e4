#include "platform/input/TiltEmulator.h"

#include <algorithm>
#include <cmath>

namespace tb::input {

namespace {
// Constant acceleration, then constant braking that stops exactly on the target: a level-to-full
// lean takes 2 * sqrt(1 / kAccel) = about 0.28 s, with the speed peaking half way.
constexpr float kAccel = 51.f;
}  // namespace

float TiltEmulator::Step(float target, float dt) {
    target = std::clamp(target, -1.f, 1.f);
    if (dt <= 0) return x_;
    const float d = target - x_;
    if (d == 0 && v_ == 0) return x_;
    const float dir = d > 0 ? 1.f : -1.f;
    // Brake when the distance left is what it takes to stop at this speed; otherwise speed up.
    const bool approaching = v_ * dir > 0;
    const float stopping = v_ * v_ / (2 * kAccel);
    const float accel = (approaching && stopping >= std::fabs(d)) ? -dir * kAccel : dir * kAccel;
    const float v0 = v_;
    v_ += accel * dt;
    // A brake that would reverse the motion has done its job.
    if (approaching && accel * dir < 0 && v_ * dir < 0) v_ = 0;
    x_ += 0.5f * (v0 + v_) * dt;
    const bool crossed = (target - x_) * dir <= 0;
    if (crossed || (std::fabs(target - x_) < 0.004f && std::fabs(v_) < 0.6f)) {
        x_ = target;
        v_ = 0;
    }
    x_ = std::clamp(x_, -1.f, 1.f);
    return x_;
}

}  // namespace tb::input
