/*
 * Passes ray queries and gravity to the current physics world, with fallbacks when there is none:
 * rays miss and gravity comes from a stored default. The Raycast overloads all end in the first
 * one, which decides whether triggers count before asking the world.
 */
#include "platform/physics/Physics.h"

#include "platform/physics/PhysicsWorld.h"

namespace tb {

bool Physics::queriesHitTriggers = true;

namespace {
Vector3 gDefaultGravity{0, -9.81f, 0};
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask,
                      QueryTriggerInteraction q) {
    PhysicsWorld* w = PhysicsWorld::Current();
    // Without a world, `hit` is left as the caller passed it.
    if (!w) return false;
    const bool triggers = q == QueryTriggerInteraction::Collide ||
                          (q == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
    return w->Raycast(ray, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Ray& ray, float maxDistance, uint32_t layerMask, QueryTriggerInteraction q) {
    RaycastHit hit;
    return Raycast(ray, hit, maxDistance, layerMask, q);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      uint32_t layerMask, QueryTriggerInteraction q) {
    Ray r;
    r.origin = origin;
    r.direction = direction;
    return Raycast(r, hit, maxDistance, layerMask, q);
}

Vector3 Physics::gravity() {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w ? w->gravity() : gDefaultGravity;
}

void Physics::setGravity(const Vector3& g) {
    // Stored even while a world exists, so gravity() still returns this value once no world is
    // current.
    gDefaultGravity = g;
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->setGravity(g);
}

}  // namespace tb
