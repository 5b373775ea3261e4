#pragma once
// The physics server. Each fixed step it takes the transforms of everything registered, steps
// the simulation once, writes moving bodies back to their transforms and then reports contacts
// and trigger overlaps to every behaviour of the objects involved (enter, stay, exit).
#include <memory>

#include "platform/Engine.h"
#include "platform/Math.h"

namespace tb {

class Collider;
class Rigidbody;
class WheelCollider;
struct Ray;
struct RaycastHit;
enum class QueryTriggerInteraction;

class PhysicsWorld final : public EngineSystem {
  public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world of the current engine, or null when none is installed.
    static PhysicsWorld* Current();

    void BeginFrame() override;
    void FixedStep(float dt) override;
    void AfterFixedSteps() override;
    void Render() override;
    void OnSceneUnloaded() override;

    // Wire boxes of every collider into DebugDraw each frame (off by default).
    bool debugDraw = false;

    Vector3 gravity() const;
    void setGravity(const Vector3& g);

    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask, bool hitTriggers);
    // Pushes every transform moved since the last step into the simulation.
    void SyncTransforms();

    size_t colliderCount() const;
    size_t bodyCount() const;
    size_t overlapCount() const;  // pairs currently touching or overlapping

    struct Impl;

  private:
    friend class Collider;
    friend class Rigidbody;
    friend class WheelCollider;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tb
