/*
 * Runs the physics server: it owns the simulation and the parts that keep colliders, bodies,
 * wheels and contacts, and fixes the order in which they work. A fixed step pulls component state
 * in, advances the simulation once, writes results back and only then reports contacts. Around the
 * steps, a frame first restores the stepped poses and afterwards shows interpolated ones. The
 * bridge functions let the components reach these parts through the same Impl, so changes made
 * between steps act on the state that the next step uses.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

#include "platform/Time.h"
#include "platform/physics/BulletBridge.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsBodies.h"
#include "platform/physics/PhysicsColliders.h"
#include "platform/physics/PhysicsContacts.h"
#include "platform/physics/PhysicsDebugDraw.h"
#include "platform/physics/PhysicsQueries.h"
#include "platform/physics/PhysicsSimulation.h"
#include "platform/physics/PhysicsWheels.h"

namespace tb {

namespace phys {

// Gives the groups that a member of the given group may pair with. Bullet's default filter needs
// both sides to accept, so the table has to stay symmetric: kKinematic lists kStaticTrigger, and
// kStaticTrigger lists kKinematic. Two static objects never pair, nor do a kinematic and a static
// one. An unknown group pairs with nothing.
int MaskFor(int group) {
    switch (group) {
        case kDynamic:
            return kDynamic | kKinematic | kBodyTrigger | kStatic | kStaticTrigger;
        case kKinematic:
            return kDynamic | kBodyTrigger | kStaticTrigger;
        case kBodyTrigger:
            return kDynamic | kKinematic | kBodyTrigger | kStatic | kStaticTrigger;
        case kStatic:
            return kDynamic | kBodyTrigger;
        case kStaticTrigger:
            return kDynamic | kKinematic | kBodyTrigger;
        default:
            return 0;
    }
}

}  // namespace phys

using namespace phys;

// The server's parts over one simulation; this is where a step puts them in order.
struct PhysicsWorld::Impl {
    explicit Impl(PhysicsWorld* server)
        : colliders(server, sim, bodies),
          bodies(server, sim, colliders, wheels),
          wheels(server, sim, bodies),
          contacts(sim.dispatcher) {}

    ~Impl() {
        // Components outliving the server keep their values and forget it.
        wheels.Forget();
        bodies.Forget();
        colliders.Forget();
    }

    // Declared first so that it is built before the parts that hold references to it and destroyed
    // after them.
    Simulation sim;
    Colliders colliders;
    Bodies bodies;
    Wheels wheels;
    Contacts contacts;

    void Sync() {
        colliders.SyncParents();
        bodies.Sync();
        colliders.SyncStandalone();
    }

    void Step(float dt) {
        Sync();
        wheels.UpdateBefore(dt);
        // Zero substeps makes Bullet advance by exactly dt in one step, with no time carried over
        // and no interpolation of its own.
        sim.world.stepSimulation(dt, 0, dt);
        bodies.WriteBack();
        wheels.UpdateAfter(dt);
        colliders.RestoreStatics();
        contacts.Gather();
        // Dispatch comes last, so behaviours called from it find poses and wheel values already
        // written back for this step.
        contacts.Dispatch();
    }

    void RemoveCollider(Collider* c) {
        ColliderRec* r = Colliders::Find(c);
        if (!r) return;
        // Pairs end while the record still exists, and the dispatch below reports that now instead
        // of at the next step.
        contacts.EndPairsOf(c);
        colliders.Remove(*r);
        contacts.Dispatch();
    }

    void ColliderTriggerChanged(Collider* c) {
        ColliderRec* r = Colliders::Find(c);
        if (!r) return;
        contacts.EndPairsOf(c);
        // The collider stays with its current body; the move only makes it register again under
        // its new trigger state.
        colliders.Move(*r, r->body);
        contacts.Dispatch();
    }
};

// -------------------------------------------------------------------- bridge functions

namespace phys {
void AddCollider(PhysicsWorld::Impl& w, Collider* c) {
    w.colliders.Add(c);
}
void RemoveCollider(PhysicsWorld::Impl& w, Collider* c) {
    w.RemoveCollider(c);
}
void ColliderTriggerChanged(PhysicsWorld::Impl& w, Collider* c) {
    w.ColliderTriggerChanged(c);
}
void AddBody(PhysicsWorld::Impl& w, Rigidbody* r) {
    w.bodies.Add(r);
}
void RemoveBody(PhysicsWorld::Impl& w, Rigidbody* r) {
    w.bodies.Remove(r);
}
void ApplyBodySettings(PhysicsWorld::Impl& w, BodyRec& b) {
    w.bodies.ApplySettings(b);
}
void ReinsertBody(PhysicsWorld::Impl& w, BodyRec& b) {
    w.bodies.Rebuild(b);
}
void TeleportFromTransform(PhysicsWorld::Impl& w, BodyRec& b, bool keep) {
    w.bodies.Teleport(b, keep);
}
void CenterOfMassChanged(PhysicsWorld::Impl& w, BodyRec& b) {
    w.bodies.CenterOfMassChanged(b);
}
void AddWheel(PhysicsWorld::Impl& w, WheelCollider* wc) {
    w.wheels.Add(wc);
}
void RemoveWheel(PhysicsWorld::Impl& w, WheelCollider* wc) {
    w.wheels.Remove(wc);
}
}  // namespace phys

// -------------------------------------------------------------------- the system

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>(this)) {}

PhysicsWorld::~PhysicsWorld() {
    // This runs before impl_ is destroyed, so the engine drops the system while its parts are
    // still whole. With no current engine there is nothing to leave.
    if (Engine* e = Engine::Current()) e->RemoveSystem(this);
}

PhysicsWorld* PhysicsWorld::Current() {
    Engine* e = Engine::Current();
    return e ? e->FindSystem<PhysicsWorld>() : nullptr;
}

void PhysicsWorld::BeginFrame() {
    impl_->bodies.RestoreStepped();
}

void PhysicsWorld::FixedStep(float dt) {
    impl_->Step(dt);
}

void PhysicsWorld::AfterFixedSteps() {
    // The stepped poses belong to the last step's time; the frame is this far past it.
    const double past =
        (Time::timeAsDouble() - static_cast<double>(Time::fixedTime())) / Time::kFixedDeltaTime;
    // A frame halfway between two steps gives 0.5. The clamp keeps the pose between the last two
    // steps even when the frame time lies outside that span.
    impl_->bodies.ShowInterpolated(static_cast<float>(std::clamp(past, 0.0, 1.0)));
}

void PhysicsWorld::Render() {
    if (debugDraw) DrawDebug(impl_->colliders, impl_->wheels);
}

void PhysicsWorld::OnSceneUnloaded() {
    impl_->contacts.DropQueued();
}

Vector3 PhysicsWorld::gravity() const {
    return FromBt(impl_->sim.world.getGravity());
}

void PhysicsWorld::setGravity(const Vector3& g) {
    impl_->bodies.SetGravity(ToBt(g));
}

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask,
                           bool hitTriggers) {
    // Written as a negation so that a NaN distance is refused along with zero and negative ones. A
    // direction of almost no length is refused too, and hit is left untouched.
    if (!(maxDistance > 0) || glm::length(ray.direction) < 1e-8f) return false;
    // Transforms may have moved since the last step, so they are pushed in before the query.
    impl_->Sync();
    return phys::Raycast(impl_->sim.broadphase, ray, hit, maxDistance, layerMask, hitTriggers);
}

void PhysicsWorld::SyncTransforms() {
    impl_->Sync();
}

size_t PhysicsWorld::colliderCount() const {
    return impl_->colliders.all().size();
}
size_t PhysicsWorld::bodyCount() const {
    return impl_->bodies.all().size();
}
size_t PhysicsWorld::overlapCount() const {
    return impl_->contacts.pairCount();
}

}  // namespace tb
