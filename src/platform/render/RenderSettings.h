#pragma once
// Scene-wide look: ambient light, fog and sky. A scene sets these as it starts.
#include "platform/Math.h"
#include "platform/render/Material.h"

namespace tb {

enum class FogMode { Linear, Exponential, ExponentialSquared };

struct RenderSettings {
    static inline Vector4 ambientLight{0.45f, 0.5f, 0.6f, 1};         // from above
    static inline Vector4 ambientGroundColor{0.3f, 0.28f, 0.25f, 1};  // from below
    static inline bool fog = false;
    static inline FogMode fogMode = FogMode::Linear;
    static inline Vector4 fogColor{0.7f, 0.8f, 0.9f, 1};
    static inline float fogStartDistance = 50.f;
    static inline float fogEndDistance = 600.f;
    static inline float fogDensity = 0.004f;
    // The sky dome (a Shading::Sky material); none: cameras clear to their background colour.
    static inline MaterialPtr skybox;

    // Back to the defaults (scene unloads and tests).
    static void Reset();
};

// How far a vertex moves for the world bend: `qOffset` is the material's "_QOffset", `depth` the
// distance ahead of the camera. x bends sideways, y up or down, both growing with depth squared;
// at kBendDistance units ahead the offset equals the vector itself.
inline constexpr float kBendDistance = 75.f;
inline Vector3 WorldBendOffset(const Vector4& qOffset, float depth) {
    const float d = depth > 0 ? depth / kBendDistance : 0.f;
    return Vector3(qOffset.x, qOffset.y, 0.f) * (d * d);
}

}  // namespace tb
