#include "platform/input/TiltEmulator.h"

#include <algorithm>
#include <cmath>

namespace tb::input {

namespace {
// Stiffness that leaves under 2 % of the way to go after 0.3 s; the rest is snapped.
constexpr float kOmega = 20.f;
constexpr float kSnap = 0.02f;
}  // namespace

float TiltEmulator::Step(float target, float dt) {
    target = std::clamp(target, -1.f, 1.f);
    if (dt <= 0) return x_;
    const float c1 = x_ - target;
    const float c2 = v_ + kOmega * c1;
    const float e = std::exp(-kOmega * dt);
    x_ = target + (c1 + c2 * dt) * e;
    v_ = (c2 - kOmega * (c1 + c2 * dt)) * e;
    if (std::fabs(x_ - target) < kSnap && std::fabs(v_) < 1.f) {
        x_ = target;
        v_ = 0;
    }
    x_ = std::clamp(x_, -1.f, 1.f);
    return x_;
}

}  // namespace tb::input
