#pragma once
// Scene queries and global settings of the physics world.
#include <cstdint>
#include <limits>

#include "platform/Camera.h"
#include "platform/Math.h"

namespace tb {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    Transform* transform = nullptr;
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 1, 0};
    float distance = 0.f;
};

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

class Physics {
  public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    static constexpr uint32_t kIgnoreRaycastLayer = 2;
    static constexpr uint32_t kAllLayers = 0xffffffffu;
    static constexpr uint32_t kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);

    // Nearest collider along the ray within `maxDistance` (infinity: no limit) whose object's
    // layer is in `layerMask`. Colliders moved since the last step are taken where they are now.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        uint32_t layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, float maxDistance = kInfinity,
                        uint32_t layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = kInfinity, uint32_t layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);

    // Whether queries hit trigger volumes when they do not say.
    static bool queriesHitTriggers;
    static Vector3 gravity();
    static void setGravity(const Vector3& g);
};

}  // namespace tb
