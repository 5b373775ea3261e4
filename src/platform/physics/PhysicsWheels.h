#pragma once
// Internal to the physics server: wheel colliders. The wheels under a body make it a vehicle of
// the simulation library, whose suspension rays and tyre forces are set from the components
// before each step and read back into them after it.
#include <memory>
#include <vector>

#include "platform/physics/BulletBridge.h"

namespace tb::phys {

struct Simulation;
class Bodies;

// Wheel rays: the nearest solid surface that is not the vehicle itself. Hits are recorded in
// the order the vehicle casts them (one per wheel per step).
class WheelRaycaster final : public btVehicleRaycaster {
  public:
    WheelRaycaster(btDynamicsWorld* world, btRigidBody* ground) : world_(world), ground_(ground) {}
    const btCollisionObject* self = nullptr;
    std::vector<const btCollisionObject*> hits;

    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;

  private:
    btDynamicsWorld* world_;
    btRigidBody* ground_;
};

// The simulation library's vehicle with the tyres' grip solved for all wheels together. The
// library's own friction takes out a fifth of each wheel's sideways slip per step, wheel by wheel,
// so a vehicle slides through its turns: a two-wheeler turned about half as tightly as its steer
// angles say. Here the sideways grip and the brakes are solved jointly (the tyres stop sliding
// within one step unless the load cannot hold them), so a vehicle turns on the circle its steer
// angles and wheelbase give; drive, brake limits and skidding follow the library's rules.
class WheelVehicle final : public btRaycastVehicle {
  public:
    using btRaycastVehicle::btRaycastVehicle;
    void updateFriction(btScalar timeStep) override;

  private:
    struct Contact {
        bool grounded = false;
        btVector3 forward, axle;
        btVector3 arm, sideArm;  // from the centre of mass to the contact, and where grip pushes
        btVector3 sideTurn, forwardTurn;
        btScalar sideMass = 0, forwardMass = 0;  // inverse effective masses
        btScalar side = 0, forwardImpulse = 0, brakeLimit = 0;
        bool braking = false;
    };
    std::vector<Contact> contacts_;
};

class Wheels {
  public:
    Wheels(PhysicsWorld* server, Simulation& sim, Bodies& bodies)
        : server_(server), sim_(sim), bodies_(bodies) {}
    Wheels(const Wheels&) = delete;
    Wheels& operator=(const Wheels&) = delete;

    void Add(WheelCollider* wc);
    void Remove(WheelCollider* wc);

    // Remakes the body's vehicle from the wheels it has now (none: no vehicle).
    void RebuildVehicle(BodyRec& b);
    // Wheels under no body yet that are below `b` now go on it.
    void MountFreeWheelsOn(BodyRec* b);
    // Wheels under no body go on whatever body is above them now.
    void MountFreeWheels();
    // The body goes: its wheels are under no body until another one is found.
    void Unmount(BodyRec& b);

    // Before the step: suspension, friction, drive and brake from the components.
    void UpdateBefore(float dt);
    // After it: contact, spin and compression back into the components.
    void UpdateAfter(float dt);

    // The server goes: the components keep their values and forget it.
    void Forget();

    const std::vector<std::unique_ptr<WheelRec>>& all() const { return wheels_; }

  private:
    void Mount(WheelRec& w, BodyRec* b);

    PhysicsWorld* server_;
    Simulation& sim_;
    Bodies& bodies_;
    std::vector<std::unique_ptr<WheelRec>> wheels_;
};

}  // namespace tb::phys
