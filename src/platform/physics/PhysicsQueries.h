#pragma once
// Internal to the physics server: ray tests against what is in the simulation.
#include <cstdint>
#include <functional>

#include "platform/physics/BulletBridge.h"

namespace tb {
struct Ray;
struct RaycastHit;
}  // namespace tb

namespace tb::phys {

// Ray tests. The library's general convex cast loses centimetres (or the hit altogether) on
// large boxes such as a 2000-unit road slab, so boxes and spheres are tested exactly here and
// only other shapes go to the library.
struct RayResult {
    const btCollisionObject* object = nullptr;
    int child = -1;
    btScalar fraction = 1;
    btVector3 normal{0, 1, 0};
};

// Nearest hit along from->to among the objects `accept` lets through (and, inside bodies made
// of several colliders, the children `childOk` lets through).
bool CastRay(btBroadphaseInterface& broadphase, const btVector3& from, const btVector3& to,
             const std::function<bool(const btCollisionObject*)>& accept,
             const std::function<bool(const btCollisionObject*, int)>& childOk, RayResult& out);

// The nearest collider on the layers of `layerMask` within `maxDistance` (> 0) along the ray,
// whose direction is not zero. The simulation must have every transform's latest pose.
bool Raycast(btBroadphaseInterface& broadphase, const Ray& ray, RaycastHit& hit, float maxDistance,
             uint32_t layerMask, bool hitTriggers);

}  // namespace tb::phys
