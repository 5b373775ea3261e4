#pragma once
// Internal to the physics server: the colliders. A solid collider under a body is a part of that
// body's shape; every other one (static, or a trigger) stands alone in the simulation.
#include <memory>
#include <vector>

#include "platform/physics/BulletBridge.h"

namespace tb::phys {

struct Simulation;
class Bodies;

class Colliders {
  public:
    Colliders(PhysicsWorld* server, Simulation& sim, Bodies& bodies)
        : server_(server), sim_(sim), bodies_(bodies) {}
    Colliders(const Colliders&) = delete;
    Colliders& operator=(const Colliders&) = delete;

    static ColliderRec* Find(Collider* c) { return Access::rec(*c); }

    void Add(Collider* c);
    // Takes the collider out of the simulation and forgets it.
    void Remove(ColliderRec& r);
    // Joins `body` (a part of its shape, or a trigger sharing its events), or stands alone.
    void Attach(ColliderRec& r, BodyRec* body);
    void Detach(ColliderRec& r);
    // Detach, then attach to `body` with a fresh shape.
    void Move(ColliderRec& r, BodyRec* body);

    // A collider put under another transform moves to the body now above it.
    void SyncParents();
    // Colliders standing alone follow their transforms; moved statics are woken for this step.
    void SyncStandalone();
    // The statics woken for the step sleep again.
    void RestoreStatics();

    // The server goes: the components keep their values and forget it.
    void Forget();

    const std::vector<std::unique_ptr<ColliderRec>>& all() const { return colliders_; }

  private:
    void PlaceStandalone(ColliderRec& r);

    PhysicsWorld* server_;
    Simulation& sim_;
    Bodies& bodies_;
    std::vector<std::unique_ptr<ColliderRec>> colliders_;
    std::vector<ColliderRec*> wokenStatics_;
};

}  // namespace tb::phys
