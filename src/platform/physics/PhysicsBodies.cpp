/*
 * Keeps a Bullet rigid body for each registered Rigidbody and carries poses both ways between it
 * and the game's transforms. Rebuild is the central step: it takes the body out of the world,
 * remakes its shape from the attached solid colliders and adds it again with fresh settings. Sync
 * pushes transform edits into the simulation, WriteBack pulls simulated poses out, and
 * ShowInterpolated and RestoreStepped bracket a temporary display pose. These passes detect
 * outside moves by comparing a transform's matrix with a stored one, so each transform write here
 * is followed by a refresh of that record.
 */
#include "platform/physics/PhysicsBodies.h"

#include <algorithm>
#include <cmath>

#include "platform/BorrowedList.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/physics/PhysicsColliders.h"
#include "platform/physics/PhysicsShapes.h"
#include "platform/physics/PhysicsSimulation.h"
#include "platform/physics/PhysicsWheels.h"

namespace tb::phys {

namespace {

float ConvertDrag(float drag) {
    // Per step the velocity is divided by (1 + drag * dt); the simulation damps as (1 - d)^dt.
    if (drag <= 0) return 0.f;
    const double dt = Time::kFixedDeltaTime;
    // Solves (1 - d)^dt = 1 / (1 + drag * dt) for d. With dt = 0.02 and drag = 1, 1.02^-50 is
    // about 0.372, so d is about 0.628, and one step again scales velocity by 1 / 1.02.
    return static_cast<float>(std::clamp(1.0 - std::pow(1.0 + drag * dt, -1.0 / dt), 0.0, 1.0));
}

}  // namespace

BodyRec* FindBody(const Component* c) {
    for (Transform* t = c->transform(); t; t = t->parent()) {
        // A Rigidbody without a record is not in the simulation, so the walk goes on past it to
        // the parents.
        if (auto* rb = t->gameObject()->GetComponent<Rigidbody>())
            if (Access::rec(*rb)) return Access::rec(*rb);
    }
    // Null means nothing above moves the component; a solid collider then becomes static.
    return nullptr;
}

// Sleep takes precedence over the body's kind. The state is forced because Bullet's plain setter
// refuses to leave DISABLE_DEACTIVATION.
void RestoreActivation(BodyRec& b, bool sleeping) {
    btRigidBody& body = *b.body;
    if (sleeping) {
        body.forceActivationState(ISLAND_SLEEPING);
    } else if (b.rb->isKinematic() || !b.wheels.empty()) {
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body.forceActivationState(ACTIVE_TAG);
        body.activate(true);
    }
}

Bodies::Bodies(PhysicsWorld* server, Simulation& sim, Colliders& colliders, Wheels& wheels)
    : server_(server), sim_(sim), colliders_(colliders), wheels_(wheels) {}

Bodies::~Bodies() = default;

void Bodies::ApplySettings(BodyRec& b) {
    Rigidbody& rb = *b.rb;
    btRigidBody& body = *b.body;
    const bool kinematic = rb.isKinematic();
    const btCollisionShape* shape = body.getCollisionShape();
    if (kinematic) {
        // Zero mass means zero inverse mass, so neither forces nor contacts can push a kinematic
        // body.
        body.setMassProps(0, btVector3(0, 0, 0));
    } else {
        // The floor matters because Bullet would turn a body of mass zero into a static one.
        const float m = std::max(rb.mass(), 1e-6f);
        btVector3 inertia(0, 0, 0);
        // Inertia comes from the shape now set on the body, so a new shape has to be set before
        // this method runs.
        const_cast<btCollisionShape*>(shape)->calculateLocalInertia(m, inertia);
        body.setMassProps(m, inertia);
    }
    // The world-space tensor is cached from the local inertia and the body's rotation, so it is
    // refreshed after the mass changes.
    body.updateInertiaTensor();
    body.setDamping(ConvertDrag(rb.drag()), ConvertDrag(rb.angularDrag()));
    const uint32_t c = rb.constraints();
    using namespace RigidbodyConstraints;
    // Each factor scales motion along one world axis: freezing only X gives (0, 1, 1).
    body.setLinearFactor(btVector3((c & FreezePositionX) ? 0 : 1, (c & FreezePositionY) ? 0 : 1,
                                   (c & FreezePositionZ) ? 0 : 1));
    body.setAngularFactor(btVector3((c & FreezeRotationX) ? 0 : 1, (c & FreezeRotationY) ? 0 : 1,
                                    (c & FreezeRotationZ) ? 0 : 1));
    // With the flag set, the world does not hand its own gravity to the body, neither when the
    // body is added nor when world gravity changes.
    int flags = body.getFlags();
    if (rb.useGravity()) {
        flags &= ~BT_DISABLE_WORLD_GRAVITY;
        body.setFlags(flags);
        body.setGravity(sim_.world.getGravity());
    } else {
        body.setFlags(flags | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
    body.setSleepingThresholds(0.05f, 0.05f);
    // Fast bodies sweep a sphere between steps so they cannot pass through thin walls.
    if (!b.parts.empty() && !kinematic) {
        // Half the shortest side of the bounds sets the sweep. Bounds of 2 by 1 by 4 give r = 0.5:
        // a step longer than 0.5 triggers a sweep with a sphere of radius 0.4. The floor of 0.01
        // keeps flat shapes from reaching zero, which would turn sweeping off.
        btVector3 mn, mx;
        shape->getAabb(btTransform::getIdentity(), mn, mx);
        const btVector3 e = (mx - mn) * 0.5f;
        const float r = std::max(std::min({e.x(), e.y(), e.z()}), 0.01f);
        body.setCcdMotionThreshold(r);
        body.setCcdSweptSphereRadius(r * 0.8f);
    } else {
        body.setCcdMotionThreshold(0);
    }
}

// Averages the parts' shape origins, weighted by volume: volume 1 at x = 0 and volume 3 at x = 4
// put the centre at x = 3.
Vector3 Bodies::AutoCenterOfMass(BodyRec& b) const {
    const btTransform frame = ObjectFrame(b.rb->transform());
    const btTransform inv = frame.inverse();
    Vector3 sum(0, 0, 0);
    float vol = 0;
    for (ColliderRec* p : b.parts) {
        const btVector3 local = inv * ShapePose(*p->collider).getOrigin();
        sum += FromBt(local) * p->volume;
        vol += p->volume;
    }
    // Without parts, or with no volume among them, the centre falls back to the object's origin
    // instead of dividing by zero.
    if (vol <= 0) return {0, 0, 0};
    // The offset is kept in the object's rotation frame (unscaled), like a local direction.
    return sum / vol;
}

// Children are added in the order of b.parts, and Sync and CenterOfMassChanged rely on that: they
// use a part's index as its child index.
void Bodies::FillCompound(BodyRec& b) {
    btCompoundShape& comp = *b.compound;
    while (comp.getNumChildShapes() > 0) comp.removeChildShapeByIndex(comp.getNumChildShapes() - 1);
    const btTransform inv = ObjectFrame(b.rb->transform()).inverse();
    for (ColliderRec* p : b.parts) {
        btTransform child = inv * ShapePose(*p->collider);
        // Bullet takes the body's origin as its centre of mass, so parts shift the opposite way.
        // With com at (0, -0.5, 0), a part at the object's origin becomes a child at (0, 0.5, 0).
        child.setOrigin(child.getOrigin() - ToBt(b.com));
        comp.addChildShape(child, p->shape.get());
        p->lastMatrix = p->collider->transform()->localToWorldMatrix();
    }
    comp.recalculateLocalAabb();
}

// The body has the object's rotation, with its origin at the centre of mass. An unrotated object
// at (10, 0, 0) with com (0, 1, 0) has its body at (10, 1, 0); WriteBack undoes this offset.
btTransform Bodies::BodyFrame(BodyRec& b) const {
    const btTransform frame = ObjectFrame(b.rb->transform());
    return btTransform(frame.getBasis(), frame * ToBt(b.com));
}

void Bodies::Rebuild(BodyRec& b) {
    Rigidbody& rb = *b.rb;
    btRigidBody& body = *b.body;
    // Read before anything below changes the activation state; RestoreActivation needs it at the
    // end.
    const bool wasSleeping = body.getActivationState() == ISLAND_SLEEPING;
    // The world takes the group, mask and bounds when a body is added, so the body leaves before
    // these change. A body fresh from Add has no broadphase handle yet and skips this.
    if (body.getBroadphaseHandle()) sim_.world.removeRigidBody(&body);
    for (ColliderRec* p : b.parts)
        if (p->shapeDirty || !p->shape) BuildShape(*p);
    if (Access::autoCom(rb)) Access::com(rb) = AutoCenterOfMass(b);
    b.com = Access::com(rb);
    // Filled even when the lone shape is used directly, because the test below and the one in Sync
    // read the child transform.
    FillCompound(b);
    // Sweeps against tunnelling only work on a plain convex shape, so the usual body (one
    // collider, centre of mass at its centre) goes without the compound.
    b.direct = false;
    if (b.parts.size() == 1 && b.parts[0]->shape->isConvex()) {
        const btTransform& child = b.compound->getChildTransform(0);
        const btQuaternion q = child.getRotation();
        // A quaternion and its negative are the same rotation, hence the absolute value of w. A
        // box offset by 0.5 passes if com has the same offset; with com at zero its child sits at
        // 0.5 and the compound stays.
        b.direct = child.getOrigin().length2() < 1e-10f && std::fabs(std::fabs(q.w()) - 1.f) < 1e-6f;
    }
    btCollisionShape* shape =
        b.direct ? b.parts[0]->shape.get() : static_cast<btCollisionShape*>(b.compound.get());
    // A body without parts still needs some shape; the mask of 0 given below keeps that
    // placeholder from touching anything.
    body.setCollisionShape(b.parts.empty() ? static_cast<btCollisionShape*>(b.placeholder.get()) : shape);
    int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (rb.isKinematic()) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body.setCollisionFlags(flags);
    b.group = rb.isKinematic() ? kKinematic : kDynamic;
    const btTransform t = BodyFrame(b);
    body.setWorldTransform(t);
    // Bullet estimates a kinematic body's velocity from the gap between these two transforms, so
    // making them equal keeps a rebuild from looking like motion.
    body.setInterpolationWorldTransform(t);
    // Needed before adding too: the world looks at the static state and the gravity flag while it
    // takes the body in.
    ApplySettings(b);
    sim_.world.addRigidBody(&body, b.group, b.parts.empty() ? 0 : MaskFor(b.group));
    ApplySettings(b);  // adding resets gravity
    b.lastMatrix = rb.transform()->localToWorldMatrix();
    RestoreActivation(b, wasSleeping);
    if (b.vehicle || !b.wheels.empty()) wheels_.RebuildVehicle(b);
}

// The components hold this state while no body exists; Add loads it back, so a body removed and
// registered again keeps its motion.
void Bodies::SaveState(BodyRec& b) {
    Access::velocity(*b.rb) = FromBt(b.body->getLinearVelocity());
    Access::angularVelocity(*b.rb) = FromBt(b.body->getAngularVelocity());
    Access::sleeping(*b.rb) = b.body->getActivationState() == ISLAND_SLEEPING;
}

void Bodies::Add(Rigidbody* rb) {
    auto rec = std::make_unique<BodyRec>();
    BodyRec* b = rec.get();
    b->isBody = true;
    b->rb = rb;
    b->placeholder = std::make_unique<btSphereShape>(0.05f);
    b->compound = std::make_unique<btCompoundShape>(true);
    btRigidBody::btRigidBodyConstructionInfo ci(std::max(rb->mass(), 1e-6f), nullptr, b->placeholder.get());
    b->body = std::make_unique<btRigidBody>(ci);
    b->body->setUserPointer(static_cast<Owner*>(b));
    bodies_.push_back(std::move(rec));
    // Set before any collider is attached, since FindBody only recognises bodies that have a
    // record.
    Access::rec(*rb) = b;
    Access::world(*rb) = server_;
    b->body->setLinearVelocity(ToBt(Access::velocity(*rb)));
    b->body->setAngularVelocity(ToBt(Access::angularVelocity(*rb)));
    const bool sleeping = Access::sleeping(*rb);
    Rebuild(*b);
    // Rebuild saw a new, awake body and left it awake, so sleep is applied afterwards. Later
    // rebuilds from attaching colliders then preserve it.
    if (sleeping) b->body->forceActivationState(ISLAND_SLEEPING);

    // Colliders already registered below this object now move with it.
    BorrowedList<Collider> below;
    rb->gameObject()->GetComponentsInChildren(below.items(), true);
    for (Collider* c : below.items()) {
        ColliderRec* r = Colliders::Find(c);
        // Colliders with a nearer body between them and this object stay with that one.
        if (!r || r->body == b || FindBody(c) != b) continue;
        colliders_.Detach(*r);
        colliders_.Attach(*r, b);
    }
    wheels_.MountFreeWheelsOn(b);
}

void Bodies::Remove(Rigidbody* rb) {
    BodyRec* b = Access::rec(*rb);
    if (!b) return;
    SaveState(*b);
    wheels_.Unmount(*b);
    // Cleared before the colliders look for a new home, so that FindBody passes over this body.
    Access::rec(*rb) = nullptr;
    Access::world(*rb) = nullptr;
    // Its colliders fall back to the next body up, or become static.
    BorrowedList<ColliderRec> moving;
    moving.items().assign(b->parts.begin(), b->parts.end());
    moving.items().insert(moving.items().end(), b->triggers.begin(), b->triggers.end());
    // Emptied before Move, whose Detach rebuilds the old body if it finds the collider among its
    // parts; that would put the departing body back into the world.
    b->parts.clear();
    b->triggers.clear();
    sim_.world.removeRigidBody(b->body.get());
    for (ColliderRec* r : moving.items()) colliders_.Move(*r, FindBody(r->collider));
    wheels_.MountFreeWheels();
    // Freed last, because each moving collider still points to this record until Move detaches it.
    std::erase_if(bodies_, [&](const std::unique_ptr<BodyRec>& p) { return p.get() == b; });
}

void Bodies::Teleport(BodyRec& b, bool keepVelocityEstimate) {
    const btTransform t = BodyFrame(b);
    btRigidBody& body = *b.body;
    body.setWorldTransform(t);
    // Leaving the old interpolation transform in place lets Bullet derive a kinematic body's
    // velocity from the move, so that it can push and carry others.
    if (!keepVelocityEstimate) body.setInterpolationWorldTransform(t);
    if (body.getBroadphaseHandle()) sim_.world.updateSingleAabb(&body);
    if (!b.rb->isKinematic()) body.activate(true);
    b.lastMatrix = b.rb->transform()->localToWorldMatrix();
}

void Bodies::CenterOfMassChanged(BodyRec& b) {
    // A shape used directly cannot be offset from the body's origin, so the choice between it and
    // the compound has to be made again.
    if (b.direct) {
        Rebuild(b);
        return;
    }
    b.com = Access::com(*b.rb);
    const btTransform inv = ObjectFrame(b.rb->transform()).inverse();
    for (int i = 0; i < static_cast<int>(b.parts.size()); ++i) {
        btTransform child = inv * ShapePose(*b.parts[i]->collider);
        child.setOrigin(child.getOrigin() - ToBt(b.com));
        // The bounds are left alone here and recomputed once after the loop.
        b.compound->updateChildTransform(i, child, false);
    }
    b.compound->recalculateLocalAabb();
    const btTransform t = BodyFrame(b);
    b.body->setWorldTransform(t);
    b.body->setInterpolationWorldTransform(t);
}

// Handles each body in two stages: first its own transform, then the parts on child objects. Small
// changes update a compound child in place, while changes of scale end in one Rebuild after all
// parts were looked at.
void Bodies::Sync() {
    for (auto& bp : bodies_) {
        BodyRec& b = *bp;
        Transform* t = b.rb->transform();
        // Shown between two steps and not moved since: the simulation already has its pose.
        if (b.shown && t->localToWorldMatrix() == b.shownMatrix) continue;
        bool rebuild = false;
        if (t->localToWorldMatrix() != b.lastMatrix) {
            // A shape is built for one scale, so a new scale on the body's own object marks the
            // parts there for building again.
            const Vector3 s = AbsScale(t);
            for (ColliderRec* p : b.parts)
                if (p->collider->transform() == t && p->scale != s) p->shapeDirty = true;
            Teleport(b, b.rb->isKinematic());
        }
        for (int i = 0; i < static_cast<int>(b.parts.size()); ++i) {
            ColliderRec& p = *b.parts[i];
            if (p.shapeDirty) rebuild = true;
            if (rebuild || p.collider->transform() == t) continue;
            const Transform* pt = p.collider->transform();
            if (pt->localToWorldMatrix() == p.lastMatrix) continue;
            if (AbsScale(pt) != p.scale) {
                p.shapeDirty = true;
                rebuild = true;
                continue;
            }
            btTransform child = ObjectFrame(t).inverse() * ShapePose(*p.collider);
            child.setOrigin(child.getOrigin() - ToBt(b.com));
            if (b.direct) {
                // When the whole object moves, the child's matrix changes but its pose relative to
                // the body does not, and the direct shape stays valid. A real relative move needs
                // a rebuild that can switch to the compound.
                const btTransform& was = b.compound->getChildTransform(i);
                if ((child.getOrigin() - was.getOrigin()).length2() > 1e-10f ||
                    std::fabs(std::fabs(child.getRotation().dot(was.getRotation())) - 1.f) > 1e-6f) {
                    rebuild = true;
                    continue;
                }
            }
            b.compound->updateChildTransform(i, child, true);
            p.lastMatrix = pt->localToWorldMatrix();
            // A sleeping body would not notice that its shape has moved.
            if (!b.rb->isKinematic()) b.body->activate();
        }
        if (rebuild) Rebuild(b);
    }
}

void Bodies::WriteBack() {
    for (auto& bp : bodies_) {
        BodyRec& b = *bp;
        // A body locked in every axis stays where its transform puts it (traffic is moved that way).
        if (b.rb->isKinematic() || !b.body->isActive() ||
            b.rb->constraints() == RigidbodyConstraints::FreezeAll)
            continue;
        const btTransform& t = b.body->getWorldTransform();
        const Quaternion q = FromBt(t.getRotation());
        // The inverse of BodyFrame: a body at (10, 1, 0), unrotated, with com (0, 1, 0) puts the
        // object at (10, 0, 0).
        const Vector3 origin = FromBt(t.getOrigin()) - q * b.com;
        Transform* tr = b.rb->transform();
        if (b.rb->interpolate()) {
            // Where the step began: where the last step left it, or where the game put it.
            b.prevPos = tr->position();
            b.prevRot = tr->rotation();
            b.curPos = origin;
            b.curRot = q;
            b.stepped = true;
        }
        tr->setPosition(origin);
        tr->setRotation(q);
        // Without this, the next Sync would take the simulation's own write for a move by the game
        // and teleport the body.
        b.lastMatrix = tr->localToWorldMatrix();
    }
}

void Bodies::ShowInterpolated(float alpha) {
    for (auto& bp : bodies_) {
        BodyRec& b = *bp;
        if (!b.rb->interpolate() || !b.stepped || b.rb->isKinematic() || !b.body->isActive()) continue;
        Transform* tr = b.rb->transform();
        // Also makes a second call harmless: until RestoreStepped runs, the shown pose no longer
        // matches lastMatrix.
        if (tr->localToWorldMatrix() != b.lastMatrix) continue;
        // With alpha 0.25, going from x = 2 to x = 4 shows x = 2.5.
        tr->setPosition(glm::mix(b.prevPos, b.curPos, alpha));
        tr->setRotation(glm::slerp(b.prevRot, b.curRot, alpha));
        b.shownMatrix = tr->localToWorldMatrix();
        b.shown = true;
    }
}

void Bodies::RestoreStepped() {
    for (auto& bp : bodies_) {
        BodyRec& b = *bp;
        if (!b.shown) continue;
        b.shown = false;
        Transform* tr = b.rb->transform();
        // On a mismatch lastMatrix stays as it was, so Sync sees the difference and teleports the
        // body.
        if (tr->localToWorldMatrix() != b.shownMatrix) continue;
        tr->setPosition(b.curPos);
        tr->setRotation(b.curRot);
        b.lastMatrix = tr->localToWorldMatrix();
    }
}

void Bodies::SetGravity(const btVector3& g) {
    sim_.world.setGravity(g);
    for (auto& b : bodies_) {
        // Bullet's own setGravity skips sleeping bodies, so it is set on each body here, and the
        // dynamic ones are woken to react to it.
        if (b->rb->useGravity()) b->body->setGravity(g);
        if (!b->rb->isKinematic()) b->body->activate();
    }
}

void Bodies::Forget() {
    for (auto& b : bodies_) {
        SaveState(*b);
        sim_.world.removeRigidBody(b->body.get());
        Access::world(*b->rb) = nullptr;
        // With the record cleared, a later Remove for this component returns at once.
        Access::rec(*b->rb) = nullptr;
    }
}

}  // namespace tb::phys
