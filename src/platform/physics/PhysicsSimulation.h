#pragma once
// Internal to the physics server: the simulation library's world, which every part of the server
// (colliders, bodies, wheels, contacts, queries) works on.
#include <memory>

#include "platform/physics/BulletBridge.h"

namespace tb::phys {

// The collision configuration's pools of contact manifolds and pair algorithms. The library's
// default of 4096 each takes 4.4 MB, all touched at start; a level has at most a few dozen pairs
// touching at once. A pool that runs out hands further ones from the heap, so this is room kept
// ready, not a limit.
inline btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
}

struct Simulation {
    Simulation() {
        world.setGravity(btVector3(0, -9.81f, 0));
        // Only what moved gets its bounds refreshed; statics are refreshed when they move.
        world.setForceUpdateAllAabbs(false);
        btRigidBody::btRigidBodyConstructionInfo ci(0, nullptr, &groundShape);
        ground = std::make_unique<btRigidBody>(ci);
    }
    Simulation(const Simulation&) = delete;
    Simulation& operator=(const Simulation&) = delete;

    btDefaultCollisionConfiguration config{PoolSizes()};
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btSphereShape groundShape{0.01f};
    std::unique_ptr<btRigidBody> ground;  // what a wheel stands on, as the vehicle sees it
};

}  // namespace tb::phys
