/*
 * Implements a body component that works in two states. While it has a record, calls go to the
 * Bullet body or through the bridge functions, and velocities are read from that body. Without
 * one, the component's own fields stand in, so velocity, sleep state and settings can be set
 * before the body joins a world. Velocity changes respect the frozen axes, and changes that should
 * move a dynamic body also wake it, since Bullet does not advance a sleeping one.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/GameObject.h"
#include "platform/physics/BulletBridge.h"

namespace tb {

using phys::FromBt;
using phys::ToBt;

namespace {
// Zeroes each component whose flag is set. With constraints 2 and x, y, z flags 2, 4, 8, the
// vector (3, 4, 5) becomes (0, 4, 5).
Vector3 Masked(const Vector3& v, uint32_t constraints, uint32_t x, uint32_t y, uint32_t z) {
    return {(constraints & x) ? 0.f : v.x, (constraints & y) ? 0.f : v.y, (constraints & z) ? 0.f : v.z};
}
}  // namespace

void Rigidbody::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) phys::AddBody(*w->impl_, this);
}

void Rigidbody::OnDisable() {
    // Uses the stored world rather than the current one, so the body leaves the world it belongs
    // to even if another engine is current by now.
    if (world_) phys::RemoveBody(*world_->impl_, this);
}

Vector3 Rigidbody::velocity() const {
    return rec_ ? FromBt(rec_->body->getLinearVelocity()) : velocity_;
}

void Rigidbody::setVelocity(const Vector3& v) {
    using namespace RigidbodyConstraints;
    const Vector3 m = Masked(v, constraints_, FreezePositionX, FreezePositionY, FreezePositionZ);
    velocity_ = m;
    if (!rec_) {
        // Zero does not count as a wake-up: setting it on a sleeping body leaves it asleep, here
        // and in the simulation below.
        if (m != vec3::zero) sleeping_ = false;
        return;
    }
    rec_->body->setLinearVelocity(ToBt(m));
    if (m != vec3::zero && !isKinematic_) rec_->body->activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
    return rec_ ? FromBt(rec_->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::setAngularVelocity(const Vector3& w) {
    using namespace RigidbodyConstraints;
    const Vector3 m = Masked(w, constraints_, FreezeRotationX, FreezeRotationY, FreezeRotationZ);
    angularVelocity_ = m;
    if (!rec_) {
        if (m != vec3::zero) sleeping_ = false;
        return;
    }
    rec_->body->setAngularVelocity(ToBt(m));
    if (m != vec3::zero && !isKinematic_) rec_->body->activate(true);
}

Vector3 Rigidbody::position() const {
    return transform()->position();
}

void Rigidbody::setPosition(const Vector3& p) {
    transform()->setPosition(p);
    if (rec_) phys::TeleportFromTransform(*world_->impl_, *rec_, false);
}

Quaternion Rigidbody::rotation() const {
    return transform()->rotation();
}

void Rigidbody::setRotation(const Quaternion& q) {
    transform()->setRotation(glm::normalize(q));
    if (rec_) phys::TeleportFromTransform(*world_->impl_, *rec_, false);
}

void Rigidbody::MovePosition(const Vector3& p) {
    transform()->setPosition(p);
    // Only a kinematic body passes true here; for a dynamic one this is the same teleport as
    // setPosition.
    if (rec_) phys::TeleportFromTransform(*world_->impl_, *rec_, isKinematic_);
}

void Rigidbody::MoveRotation(const Quaternion& q) {
    transform()->setRotation(glm::normalize(q));
    if (rec_) phys::TeleportFromTransform(*world_->impl_, *rec_, isKinematic_);
}

void Rigidbody::setMass(float m) {
    // The floor also catches zero, negative and NaN values. Bullet treats zero mass as a static
    // body, and AddForce divides by this value.
    mass_ = m > 1e-7f ? m : 1e-7f;
    if (rec_) phys::ApplyBodySettings(*world_->impl_, *rec_);
}

void Rigidbody::setDrag(float d) {
    drag_ = d < 0 ? 0 : d;
    if (rec_) phys::ApplyBodySettings(*world_->impl_, *rec_);
}

void Rigidbody::setAngularDrag(float d) {
    angularDrag_ = d < 0 ? 0 : d;
    if (rec_) phys::ApplyBodySettings(*world_->impl_, *rec_);
}

void Rigidbody::setUseGravity(bool g) {
    if (g == useGravity_) return;
    useGravity_ = g;
    if (rec_) {
        phys::ApplyBodySettings(*world_->impl_, *rec_);
        // A body asleep in mid-air would otherwise not start to fall when gravity is turned on.
        if (!isKinematic_) rec_->body->activate(true);
    }
}

void Rigidbody::setIsKinematic(bool k) {
    if (k == isKinematic_) return;
    isKinematic_ = k;
    if (rec_) phys::ReinsertBody(*world_->impl_, *rec_);
}

void Rigidbody::setConstraints(uint32_t c) {
    // Bits outside the six axis flags are dropped, so 127 is stored as 126.
    constraints_ = c & RigidbodyConstraints::FreezeAll;
    if (!rec_) return;
    phys::ApplyBodySettings(*world_->impl_, *rec_);
    // Locked axes stop at once rather than keep what they had.
    using namespace RigidbodyConstraints;
    btRigidBody& b = *rec_->body;
    b.setLinearVelocity(
        ToBt(Masked(FromBt(b.getLinearVelocity()), c, FreezePositionX, FreezePositionY, FreezePositionZ)));
    b.setAngularVelocity(
        ToBt(Masked(FromBt(b.getAngularVelocity()), c, FreezeRotationX, FreezeRotationY, FreezeRotationZ)));
}

void Rigidbody::setCenterOfMass(const Vector3& c) {
    // Equal values count as no change only if the centre was already set by hand; leaving
    // automatic mode always goes through to the simulation.
    const bool same = !autoCenterOfMass_ && c == centerOfMass_;
    autoCenterOfMass_ = false;
    centerOfMass_ = c;
    if (rec_ && !same) phys::CenterOfMassChanged(*world_->impl_, *rec_);
}

void Rigidbody::ResetCenterOfMass() {
    autoCenterOfMass_ = true;
    if (rec_) phys::ReinsertBody(*world_->impl_, *rec_);
}

Vector3 Rigidbody::worldCenterOfMass() const {
    if (rec_) return FromBt(rec_->body->getCenterOfMassPosition());
    return transform()->position() + transform()->rotation() * centerOfMass_;
}

void Rigidbody::AddForce(const Vector3& f, ForceMode mode) {
    // Returning early keeps a zero force from waking a sleeping body.
    if (f == vec3::zero) return;
    if (!rec_) {
        // Only the two instant modes can act without a body. Force and Acceleration need a step's
        // duration to become velocity, so they are dropped. An impulse of 6 on mass 2 adds 3.
        if (mode == ForceMode::Impulse) velocity_ += f / mass_;
        if (mode == ForceMode::VelocityChange) velocity_ += f;
        return;
    }
    if (isKinematic_) return;
    btRigidBody& b = *rec_->body;
    switch (mode) {
        case ForceMode::Force:
            b.applyCentralForce(ToBt(f));
            break;
        case ForceMode::Acceleration:
            // Bullet divides by mass when it integrates, so multiplying first cancels that:
            // acceleration 3 on mass 2 is applied as force 6.
            b.applyCentralForce(ToBt(f * mass_));
            break;
        case ForceMode::Impulse:
            b.applyCentralImpulse(ToBt(f));
            break;
        case ForceMode::VelocityChange:
            b.applyCentralImpulse(ToBt(f * mass_));
            break;
    }
    b.activate(true);
}

void Rigidbody::AddRelativeForce(const Vector3& f, ForceMode mode) {
    AddForce(rotation() * f, mode);
}

void Rigidbody::AddTorque(const Vector3& t, ForceMode mode) {
    if (t == vec3::zero) return;
    if (!rec_) {
        // The other modes need a step or an inertia tensor, and without a body there is neither.
        if (mode == ForceMode::VelocityChange) angularVelocity_ += t;
        return;
    }
    if (isKinematic_) return;
    btRigidBody& b = *rec_->body;
    const btVector3 bt = ToBt(t);
    switch (mode) {
        case ForceMode::Force:
            b.applyTorque(bt);
            break;
        case ForceMode::Impulse:
            b.applyTorqueImpulse(bt);
            break;
        case ForceMode::Acceleration:
            // Inverting the inverse tensor gives the world-space inertia, which turns the wanted
            // angular acceleration into the torque that produces it.
            b.applyTorque(b.getInvInertiaTensorWorld().inverse() * bt);
            break;
        case ForceMode::VelocityChange:
            // Setting the velocity directly bypasses the angular factor that Bullet applies to
            // torques, so it is multiplied in here to keep locked axes still.
            b.setAngularVelocity(b.getAngularVelocity() + bt * b.getAngularFactor());
            break;
    }
    b.activate(true);
}

void Rigidbody::AddForceAtPosition(const Vector3& f, const Vector3& p, ForceMode mode) {
    // Without a body the force acts as if at the centre and adds no spin; on a kinematic body
    // AddForce ignores it.
    if (!rec_ || isKinematic_) {
        AddForce(f, mode);
        return;
    }
    btRigidBody& b = *rec_->body;
    // Bullet takes the offset from the centre of mass in world axes. An offset of (0, 2, 0) with
    // force (3, 0, 0) gives torque (0, 0, -6).
    const btVector3 rel = ToBt(p) - b.getCenterOfMassPosition();
    switch (mode) {
        case ForceMode::Force:
            b.applyForce(ToBt(f), rel);
            break;
        case ForceMode::Acceleration:
            b.applyForce(ToBt(f * mass_), rel);
            break;
        case ForceMode::Impulse:
            b.applyImpulse(ToBt(f), rel);
            break;
        case ForceMode::VelocityChange:
            b.applyImpulse(ToBt(f * mass_), rel);
            break;
    }
    if (f != vec3::zero) b.activate(true);
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& p) const {
    // Linear velocity plus spin crossed with the offset: spin (0, 0, 2) at offset (1, 0, 0) adds
    // (0, 2, 0).
    if (!rec_) return velocity_ + glm::cross(angularVelocity_, p - worldCenterOfMass());
    const btRigidBody& b = *rec_->body;
    return FromBt(b.getVelocityInLocalPoint(ToBt(p) - b.getCenterOfMassPosition()));
}

void Rigidbody::Sleep() {
    velocity_ = angularVelocity_ = vec3::zero;
    sleeping_ = true;
    if (!rec_) return;
    btRigidBody& b = *rec_->body;
    b.setLinearVelocity(btVector3(0, 0, 0));
    b.setAngularVelocity(btVector3(0, 0, 0));
    // Forces already gathered for the next step would otherwise still act once the body wakes.
    b.clearForces();
    // Forced because a plain state change does not replace DISABLE_DEACTIVATION, which WakeUp
    // gives to bodies with wheels.
    if (!isKinematic_) b.forceActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    sleeping_ = false;
    if (!rec_ || isKinematic_) return;
    btRigidBody& b = *rec_->body;
    // A body with wheels must not doze off when it comes to rest, so it gets the state that Bullet
    // never puts to sleep. The activate call below resets the idle timer and leaves that state in
    // place.
    b.forceActivationState(rec_->wheels.empty() ? ACTIVE_TAG : DISABLE_DEACTIVATION);
    b.activate(true);
}

bool Rigidbody::IsSleeping() const {
    if (!rec_) return sleeping_;
    return rec_->body->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace tb
