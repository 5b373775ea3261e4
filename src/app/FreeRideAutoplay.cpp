#include "app/FreeRideAutoplay.h"

#include <algorithm>
#include <cmath>

#include "app/FreeRideTrack.h"

namespace tb {

namespace {
constexpr float kWheelBase = 1.4f;
constexpr float kMaxSteer = 30.f;  // degrees at the front, five less at the back
constexpr float kLateral = 8.f;    // m/s^2 the rider is happy to lean for
constexpr float kBraking = 7.f;    // m/s^2 the rear brake gives
}  // namespace

float FreeRideAutoplay::CornerSpeed(float radius) {
    if (!std::isfinite(radius)) return 1e9f;
    // Lock shrinks with speed: at v km/h both wheels turn by their lock over v / 30, which gives
    // a turning circle of about 0.53 v metres; keep a margin.
    const float byLock = radius / 0.53f * 0.8f;
    const float byLean = std::sqrt(kLateral * radius) * 3.6f;
    return std::max(std::min(byLock, byLean), 20.f);
}

FreeRideAutoplay::Decision FreeRideAutoplay::Decide(const freeride::TrackPath& path, const View& v) {
    Decision d;
    const float ms = v.speed / 3.6f;
    const float ahead = 5.f + 0.45f * ms;
    const Vector3 target = path.At(v.along + ahead).position;
    const Vector3 to = target - v.position;
    const float bearing = glm::degrees(std::atan2(to.x, to.z));
    float alpha = bearing - v.heading;
    while (alpha > 180.f) alpha -= 360.f;
    while (alpha < -180.f) alpha += 360.f;
    const float dist = std::max(std::sqrt(to.x * to.x + to.z * to.z), 1.f);
    // Pure pursuit: the curvature that reaches the point, over what full steering gives now.
    const float curvature = 2.f * std::sin(glm::radians(alpha)) / dist;
    const float k = std::clamp(v.speed / kMaxSteer, 1.f, kMaxSteer);
    const float front = glm::radians(kMaxSteer / k), back = glm::radians((kMaxSteer - 5.f) / k);
    const float full = (std::tan(front) - std::tan(back)) / kWheelBase;
    d.steer = std::clamp(curvature / std::max(full, 1e-4f), -1.f, 1.f);

    // Brake while too fast for what comes within stopping distance (with some hysteresis).
    const float horizon = ms * ms / (2.f * kBraking) + ahead + 10.f;
    float limit = 1e9f;
    for (float s = 0; s <= horizon; s += 4.f) {
        const float r = path.TightestRadiusAhead(v.along + s, 0.f);
        const float allowed = CornerSpeed(r);
        // What the bike may carry here to be down to `allowed` when it gets there.
        const float carry = std::sqrt(std::pow(allowed / 3.6f, 2.f) + 2.f * kBraking * s) * 3.6f;
        limit = std::min(limit, carry);
    }
    braking_ = v.speed > limit + (braking_ ? -3.f : 3.f);
    d.brake = braking_;

    // Glide the axis toward the wanted steer with the arrow keys.
    const float slack = 0.04f;
    if (d.steer > v.axis + slack) {
        d.right = true;
    } else if (d.steer < v.axis - slack) {
        d.left = d.steer < 0;
    } else {
        d.right = d.steer > slack && v.axis > 0;
        d.left = d.steer < -slack && v.axis < 0;
    }
    return d;
}

}  // namespace tb
