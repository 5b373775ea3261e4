#pragma once
// Vectors and rotations. World coordinates: +y up, +x right, the road runs along +z.
// Euler angles are degrees, applied in the order z, then x, then y (yaw last).
#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace tb {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

namespace vec3 {
inline constexpr Vector3 zero{0, 0, 0};
inline constexpr Vector3 one{1, 1, 1};
inline constexpr Vector3 up{0, 1, 0};
inline constexpr Vector3 right{1, 0, 0};
inline constexpr Vector3 forward{0, 0, 1};
}  // namespace vec3

inline Quaternion IdentityRotation() {
    return Quaternion(1, 0, 0, 0);
}

// Rotation from Euler degrees (z, then x, then y).
Quaternion EulerToQuaternion(const Vector3& degrees);
// Euler degrees of a rotation, each in [0, 360).
Vector3 QuaternionToEuler(const Quaternion& q);

namespace mathf {
inline float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
inline float Clamp01(float v) {
    return Clamp(v, 0.f, 1.f);
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
float MoveTowards(float current, float target, float maxDelta);
float LerpAngle(float a, float b, float t);
float DeltaAngle(float current, float target);
// Halves go to the even neighbour (2.5 -> 2, 3.5 -> 4): the one rounding used everywhere.
int RoundToInt(float v);
float Round(float v);
// Critically damped smoothing toward `target`: reaches it in about `smoothTime` seconds without
// overshooting; `velocity` carries the motion from call to call.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = INFINITY);
// The same for angles in degrees, the shortest way round.
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime,
                      float maxSpeed = INFINITY);
}  // namespace mathf

Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
// Normalised linear interpolation of rotations, the shortest way round; t is clamped to [0, 1].
Quaternion Nlerp(const Quaternion& from, Quaternion to, float t);
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta);
// The rotation whose forward (+z) is `forward` and whose up is as near `up` as it can be; the
// identity for a zero forward.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = vec3::up);

}  // namespace tb
