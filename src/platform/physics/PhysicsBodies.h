#pragma once
// Internal to the physics server: the bodies. A body's shape is made of the solid colliders
// below it (a compound, or the one collider itself when it sits at the centre of mass).
#include <memory>
#include <vector>

#include "platform/physics/BulletBridge.h"

namespace tb {
class Component;
}  // namespace tb

namespace tb::phys {

struct Simulation;
class Colliders;
class Wheels;

// The body the component moves with: the nearest one registered on its object or above it.
BodyRec* FindBody(const Component* c);
// Puts a rebuilt body back to sleep, or keeps it awake as its kind needs.
void RestoreActivation(BodyRec& b, bool sleeping);

class Bodies {
  public:
    Bodies(PhysicsWorld* server, Simulation& sim, Colliders& colliders, Wheels& wheels);
    Bodies(const Bodies&) = delete;
    Bodies& operator=(const Bodies&) = delete;
    ~Bodies();

    void Add(Rigidbody* rb);
    // Its colliders fall back to the next body up, or become static; its wheels too.
    void Remove(Rigidbody* rb);

    // Mass, drag, constraints, gravity and sweeps from the component's settings.
    void ApplySettings(BodyRec& b);
    // Remakes the body's shape from its parts and puts it back into the simulation.
    void Rebuild(BodyRec& b);
    // Moves the body to where its transform is.
    void Teleport(BodyRec& b, bool keepVelocityEstimate);
    void CenterOfMassChanged(BodyRec& b);

    // Bodies and their parts follow transforms moved since the last step.
    void Sync();
    // Moving bodies write their simulated pose back to their transforms.
    void WriteBack();
    // Interpolating bodies that nothing moved since their last step show the pose `alpha` of the
    // way from their previous step to it; RestoreStepped puts the stepped pose back (a transform
    // the game moved meanwhile is left to be taken as a teleport).
    void ShowInterpolated(float alpha);
    void RestoreStepped();
    void SetGravity(const btVector3& g);

    // The server goes: the components keep their state and forget it.
    void Forget();

    const std::vector<std::unique_ptr<BodyRec>>& all() const { return bodies_; }

  private:
    Vector3 AutoCenterOfMass(BodyRec& b) const;
    void FillCompound(BodyRec& b);
    btTransform BodyFrame(BodyRec& b) const;
    void SaveState(BodyRec& b);

    PhysicsWorld* server_;
    Simulation& sim_;
    Colliders& colliders_;
    Wheels& wheels_;
    std::vector<std::unique_ptr<BodyRec>> bodies_;
};

}  // namespace tb::phys
