/*
 * Converts between Euler degrees and quaternions, and supplies the stepping, smoothing and
 * blending helpers for numbers, angles, vectors and rotations. The two conversions share one order
 * of turns, z then x then y, so changing it in one means changing it in the other. The angle
 * helpers all rest on DeltaAngle, which finds the shortest signed turn.
 */
#include "platform/Math.h"

#include <algorithm>
#include <glm/gtc/constants.hpp>

namespace tb {

Quaternion EulerToQuaternion(const Vector3& degrees) {
    const Vector3 r = glm::radians(degrees);
    const Quaternion qx = glm::angleAxis(r.x, vec3::right);
    const Quaternion qy = glm::angleAxis(r.y, vec3::up);
    const Quaternion qz = glm::angleAxis(r.z, vec3::forward);
    // The rightmost factor acts on a vector first, so this product turns about z, then x, then y.
    return qy * qx * qz;
}

namespace {
// Brings an angle into [0, 360): -90 becomes 270. Values within 1e-4 of a full turn become 0, so
// rounding noise such as -0.00001 does not read as almost 360.
float Wrap360(float deg) {
    float d = std::fmod(deg, 360.f);
    if (d < 0) d += 360.f;
    if (d >= 360.f - 1e-4f) d = 0;
    return d;
}
}  // namespace

Vector3 QuaternionToEuler(const Quaternion& qin) {
    const Quaternion q = glm::normalize(qin);
    // Rotation matrix of R = Ry * Rx * Rz; m[col][row] in glm.
    const glm::mat3 m = glm::mat3_cast(q);
    // In this product the element is -sin(x), so the pitch can be read from it alone.
    const float sx = -m[2][1];  // row 1, col 2
    float x, y, z;
    // Near a pitch of 90 degrees cos(x) nears zero, and with it both arguments of each atan2
    // below, so y and z could no longer be told apart.
    if (std::abs(sx) < 0.99999f) {
        x = std::asin(glm::clamp(sx, -1.f, 1.f));
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: put the whole remaining turn on y.
        x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

namespace mathf {
float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
float DeltaAngle(float current, float target) {
    // The result lies in (-180, 180]. From 350 to 10 the difference of -340 becomes 20; from 10 to
    // 350 it is 340 and becomes -20. An exact half turn comes out as +180.
    float d = std::fmod(target - current, 360.f);
    if (d < 0) d += 360.f;
    if (d > 180.f) d -= 360.f;
    return d;
}
float LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}
int RoundToInt(float v) {
    return static_cast<int>(std::rint(v));
}
float Round(float v) {
    return std::rint(v);
}
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
    if (!(deltaTime > 0)) return current;
    // Keeps the division below finite when smoothTime is zero or negative.
    smoothTime = std::max(smoothTime, 1e-4f);
    // A critically damped spring of angular frequency omega, integrated with a Pade
    // approximation of exp(-omega dt).
    const float omega = 2.f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float limit = maxSpeed * smoothTime;
    // Capping the distance caps the speed: with maxSpeed 10 and smoothTime 0.5, at most 5 units of
    // the gap count in this step. The default infinite maxSpeed leaves the gap whole.
    const float change = Clamp(current - target, -limit, limit);
    const float goal = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float out = goal + (change + temp) * decay;
    // Never past the target.
    if ((target - current > 0.f) == (out > target)) {
        out = target;
        velocity = 0.f;
    }
    return out;
}
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime,
                      float maxSpeed) {
    // The target is restated next to current, so 350 toward 10 is smoothed toward 370. The result
    // is not wrapped and can pass 360.
    return SmoothDamp(current, current + DeltaAngle(current, target), velocity, smoothTime, deltaTime,
                      maxSpeed);
}
}  // namespace mathf

Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * mathf::Clamp01(t);
}

Quaternion Nlerp(const Quaternion& from, Quaternion to, float t) {
    t = mathf::Clamp01(t);
    // q and -q are the same rotation; flipping the sign when the dot product is negative blends
    // along the shorter arc.
    if (glm::dot(from, to) < 0.f) to = -to;
    return glm::normalize(Quaternion(from.w + (to.w - from.w) * t, from.x + (to.x - from.x) * t,
                                     from.y + (to.y - from.y) * t, from.z + (to.z - from.z) * t));
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
    const Vector3 d = target - current;
    const float len = glm::length(d);
    // The zero test matters for a negative maxDelta, where equal points would otherwise reach the
    // division by len.
    if (len <= maxDelta || len == 0.f) return target;
    return current + d / len * maxDelta;
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    if (glm::length(forward) < 1e-6f) return IdentityRotation();
    const Vector3 f = glm::normalize(forward);
    Vector3 r = glm::cross(up, f);
    // The cross product vanishes when forward is parallel to up, so a fixed right axis stands in
    // for it.
    if (glm::length(r) < 1e-6f) r = vec3::right;
    r = glm::normalize(r);
    return glm::quat_cast(glm::mat3(r, glm::cross(f, r), f));
}

}  // namespace tb
