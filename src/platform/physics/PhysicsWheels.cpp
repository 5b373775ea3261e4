/*
 * Runs wheel colliders on the library's raycast vehicle, with one vehicle for each body that has
 * wheels. UpdateBefore copies the colliders' settings into the vehicle and updates it, which casts
 * a ray per wheel through WheelRaycaster and settles grip in updateFriction; after the world has
 * stepped, UpdateAfter reads the outcome back into the colliders. Wheels without a body stay in
 * the list as free until one of the mount calls finds them a body. A body's wheel list, the
 * vehicle's wheel indices and the raycaster's hits share one order, so a change to the list must
 * go through RebuildVehicle.
 */
#include "platform/physics/PhysicsWheels.h"

#include <algorithm>
#include <cmath>

#include "platform/Transform.h"
#include "platform/physics/PhysicsBodies.h"
#include "platform/physics/PhysicsQueries.h"
#include "platform/physics/PhysicsSimulation.h"

namespace tb::phys {

namespace {

float Peak(const WheelFrictionCurve& c) {
    return std::max(c.extremumValue, c.asymptoteValue) * c.stiffness;
}

}  // namespace

// Called by the vehicle for each wheel in turn. Each call adds one entry to `hits`, null on a
// miss, so that entry i belongs to wheel i.
void* WheelRaycaster::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
    RayResult hit;
    const auto accept = [this](const btCollisionObject* o) {
        // The chassis must not stand on itself, and an object without contact response cannot hold
        // a wheel up.
        if (o == self || !o->hasContactResponse()) return false;
        const auto* owner = static_cast<const Owner*>(o->getUserPointer());
        if (!owner) return false;
        if (owner->isBody) return !static_cast<const BodyRec*>(owner)->parts.empty();
        return true;
    };
    if (!CastRay(*world_->getBroadphase(), from, to, accept, nullptr, hit)) {
        hits.push_back(nullptr);
        return nullptr;
    }
    hits.push_back(hit.object);
    result.m_hitPointInWorld = from + (to - from) * hit.fraction;
    result.m_hitNormalInWorld = hit.normal;
    result.m_distFraction = hit.fraction;
    // The vehicle only needs something non-null to count the wheel as grounded, so it gets the
    // fixed ground body; the object really hit is kept in `hits`.
    return ground_;
}

// Replaces the library's grip calculation. It works out each contact's directions and its response
// to a push, solves the impulses of all wheels together on copies of the velocity, limits them by
// load, and only then pushes the body.
void WheelVehicle::updateFriction(btScalar dt) {
    const int n = getNumWheels();
    btRigidBody& chassis = *getRigidBody();
    // A body of infinite mass cannot be pushed, and its zero response would leave nothing to
    // solve.
    if (n == 0 || chassis.getInvMass() == 0) return;
    contacts_.assign(static_cast<size_t>(n), Contact{});
    const btVector3 com = chassis.getCenterOfMassPosition();
    const btMatrix3x3& invInertia = chassis.getInvInertiaTensorWorld();
    const btScalar invMass = chassis.getInvMass();
    // Locked axes take no part: pushes move and turn the body only where it is free to.
    const btVector3 linear = chassis.getLinearFactor() * invMass;
    const btVector3 angular = chassis.getAngularFactor();
    const btVector3 up = chassis.getCenterOfMassTransform().getBasis().getColumn(getUpAxis());
    // Working copies: the solver changes these as it tries impulses, while the body keeps its
    // velocity until the last loop.
    btVector3 v = chassis.getLinearVelocity(), w = chassis.getAngularVelocity();

    for (int i = 0; i < n; ++i) {
        const btWheelInfo& info = m_wheelInfo[i];
        Contact& c = contacts_[static_cast<size_t>(i)];
        if (!info.m_raycastInfo.m_groundObject) continue;
        c.grounded = true;
        const btMatrix3x3& basis = getWheelTransformWS(i).getBasis();
        const btVector3& normal = info.m_raycastInfo.m_contactNormalWS;
        c.axle = -basis.getColumn(getRightAxis());
        // Taking out the part along the normal keeps sideways grip within the ground plane, even
        // when the wheel leans.
        c.axle -= normal * c.axle.dot(normal);
        c.axle.normalize();
        c.forward = normal.cross(c.axle).normalize();
        c.arm = info.m_raycastInfo.m_contactPointWS - com;
        // Grip acts lower on the body than the contact by the roll influence, as the library does.
        c.sideArm = c.arm - up * (up.dot(c.arm) * (1 - info.m_rollInfluence));
        // The turn that a unit sideways impulse gives the body; sideMass below is the speed it
        // gives the contact along the axle. With 1000 kg and no turning, sideMass is 0.001, so a
        // slip of 2 needs an impulse of -2000.
        c.sideTurn = (invInertia * c.sideArm.cross(c.axle)) * angular;
        c.sideMass = c.axle.dot(c.axle * linear) + c.axle.dot(c.sideTurn.cross(c.arm));
        c.forwardTurn = (invInertia * c.arm.cross(c.forward)) * angular;
        c.forwardMass = c.forward.dot(c.forward * linear) + c.forward.dot(c.forwardTurn.cross(c.arm));
        if (info.m_engineForce != 0) {
            // Drive pushes as it is; grip then holds the wheel's line.
            c.forwardImpulse = info.m_engineForce * dt;
            v += c.forward * linear * c.forwardImpulse;
            w += c.forwardTurn * c.forwardImpulse;
        } else {
            c.braking = true;
            // The brake is already an impulse, since UpdateBefore multiplied it by dt, whereas the
            // engine force is multiplied here. A coasting wheel arrives with a limit of 0 and
            // rolls freely.
            c.brakeLimit = info.m_brake;
        }
    }
    // Every contact's sideways slip, and the braked wheels' rolling, to zero together.
    for (int iteration = 0; iteration < 8; ++iteration)
        for (Contact& c : contacts_) {
            if (!c.grounded) continue;
            if (c.sideMass > 0) {
                // Each correction changes v and w for the next contact, which disturbs those
                // already solved; the repeated passes let them converge.
                const btScalar slip = c.axle.dot(v + w.cross(c.arm));
                const btScalar d = -slip / c.sideMass;
                c.side += d;
                v += c.axle * linear * d;
                w += c.sideTurn * d;
            }
            if (c.braking && c.brakeLimit > 0 && c.forwardMass > 0) {
                const btScalar rolling = c.forward.dot(v + w.cross(c.arm));
                const btScalar before = c.forwardImpulse;
                // The limit applies to the running total, not to each correction, so a later pass
                // can take back what an earlier one gave. With a limit of 100, 80 so far and 50
                // more wanted, the total stops at 100 and only 20 is added.
                c.forwardImpulse =
                    btMax(-c.brakeLimit, btMin(c.brakeLimit, before - rolling / c.forwardMass));
                const btScalar d = c.forwardImpulse - before;
                v += c.forward * linear * d;
                w += c.forwardTurn * d;
            }
        }
    // A tyre whose load cannot carry what it is asked for skids: both impulses shrink alike.
    bool sliding = false;
    for (int i = 0; i < n; ++i) {
        btWheelInfo& info = m_wheelInfo[i];
        Contact& c = contacts_[static_cast<size_t>(i)];
        info.m_skidInfo = 1;
        if (!c.grounded) continue;
        // The most the tyre can carry is load times grip. Forward impulse counts by half: forward
        // 240 and side 160 ask for the length of (120,160), which is 200, so a limit of 100 gives
        // a skid factor of 0.5 and leaves 120 and 80.
        const btScalar most = info.m_wheelsSuspensionForce * dt * info.m_frictionSlip;
        const btScalar x = c.forwardImpulse * btScalar(0.5), y = c.side;
        const btScalar asked = x * x + y * y;
        if (asked > most * most) {
            sliding = true;
            info.m_skidInfo = most / btSqrt(asked);
        }
    }
    for (int i = 0; i < n; ++i) {
        Contact& c = contacts_[static_cast<size_t>(i)];
        if (!c.grounded) continue;
        const btScalar skid = m_wheelInfo[i].m_skidInfo;
        // A wheel with no sideways impulse keeps its full forward impulse; its skid factor still
        // reaches UpdateAfter as forward slip.
        if (sliding && c.side != 0 && skid < 1) {
            c.forwardImpulse *= skid;
            c.side *= skid;
        }
        if (c.forwardImpulse != 0) chassis.applyImpulse(c.forward * c.forwardImpulse, c.arm);
        if (c.side != 0) chassis.applyImpulse(c.axle * c.side, c.sideArm);
    }
}

// The list owns the record through a pointer, so the raw pointers held by the collider and the
// body stay valid when the list grows. The links are set even if no body is found, leaving the
// wheel free.
void Wheels::Add(WheelCollider* wc) {
    auto rec = std::make_unique<WheelRec>();
    rec->wheel = wc;
    WheelRec* w = rec.get();
    wheels_.push_back(std::move(rec));
    Access::rec(*wc) = w;
    Access::world(*wc) = server_;
    if (BodyRec* b = FindBody(wc)) Mount(*w, b);
}

// Does nothing for a wheel that is not registered. The body's list and vehicle let go of the
// record before it is erased, because they refer to it without owning it.
void Wheels::Remove(WheelCollider* wc) {
    WheelRec* w = Access::rec(*wc);
    if (!w) return;
    if (BodyRec* b = w->body) {
        std::erase(b->wheels, w);
        RebuildVehicle(*b);
        // With its last wheel gone, the body no longer needs the activation state that Mount
        // forced on it.
        if (b->wheels.empty()) RestoreActivation(*b, b->body->getActivationState() == ISLAND_SLEEPING);
    }
    Access::rec(*wc) = nullptr;
    Access::world(*wc) = nullptr;
    // The spin angle is kept so that the tyre does not visibly jump; speed, compression and
    // contact are cleared.
    Access::SetWheelState(*wc, 0, Access::spin(*wc), 0, false, WheelHit{});
    std::erase_if(wheels_, [&](const std::unique_ptr<WheelRec>& p) { return p.get() == w; });
}

// The wheel must be free: it is appended without a check, so mounting it twice would list it
// twice.
void Wheels::Mount(WheelRec& w, BodyRec* b) {
    w.body = b;
    b->wheels.push_back(&w);
    RebuildVehicle(*b);
    // A body on wheels is kept from falling asleep, since the vehicle is updated only while the
    // body is active. One that already sleeps is not woken.
    if (b->body->getActivationState() != ISLAND_SLEEPING) b->body->forceActivationState(DISABLE_DEACTIVATION);
}

void Wheels::MountFreeWheelsOn(BodyRec* b) {
    for (auto& w : wheels_)
        if (!w->body && FindBody(w->wheel) == b) Mount(*w, b);
}

void Wheels::MountFreeWheels() {
    for (auto& w : wheels_)
        if (!w->body)
            if (BodyRec* other = FindBody(w->wheel)) Mount(*w, other);
}

// The records stay in wheels_ as free wheels, so a later mount call can pick them up again.
void Wheels::Unmount(BodyRec& b) {
    b.vehicle.reset();
    for (WheelRec* w : b.wheels) {
        w->body = nullptr;
        w->index = -1;
    }
    b.wheels.clear();
}

// The library's vehicle has no way to take a wheel out, so any change to the list builds a new one
// and numbers the wheels afresh. With no wheels left there is no vehicle, which is what the update
// loops test for.
void Wheels::RebuildVehicle(BodyRec& b) {
    b.vehicle.reset();
    if (b.wheels.empty()) return;
    if (!b.raycaster) b.raycaster = std::make_unique<WheelRaycaster>(&sim_.world, sim_.ground.get());
    // Set on each rebuild, since the raycaster is kept and reused while the rays must skip the
    // present body.
    b.raycaster->self = b.body.get();
    btRaycastVehicle::btVehicleTuning tuning;
    b.vehicle = std::make_unique<WheelVehicle>(tuning, b.body.get(), b.raycaster.get());
    // The axes are right, up and forward, as x, y and z.
    b.vehicle->setCoordinateSystem(0, 1, 2);
    for (size_t i = 0; i < b.wheels.size(); ++i) {
        const WheelCollider& wc = *b.wheels[i]->wheel;
        b.wheels[i]->index = static_cast<int>(i);
        // The position and directions are placeholders; UpdateBefore fills in the real ones before
        // the vehicle is updated.
        b.vehicle->addWheel(btVector3(0, 0, 0), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                            std::max(wc.suspensionDistance, 0.001f), std::max(wc.radius, 0.01f), tuning,
                            false);
    }
}

// Must run before the world steps. Settings are read from the colliders anew each time, so a
// changed spring, radius or torque takes effect on the next step without a rebuild.
void Wheels::UpdateBefore(float dt) {
    for (auto& bp : bodies_.all()) {
        BodyRec& b = *bp;
        if (!b.vehicle) continue;
        const btTransform frame = b.body->getWorldTransform();
        const btTransform inv = frame.inverse();
        // For a pure rotation the transpose is the inverse; directions need no translation.
        const btMatrix3x3 invBasis = frame.getBasis().transpose();
        const float chassisMass = b.rb->isKinematic() ? 1.f : std::max(b.rb->mass(), 1e-3f);
        const float share = chassisMass / static_cast<float>(b.wheels.size());
        // Emptied before the rays are cast, or this step's entries would land behind the old ones
        // and no longer match the wheels.
        b.raycaster->hits.clear();
        for (WheelRec* w : b.wheels) {
            const WheelCollider& wc = *w->wheel;
            btWheelInfo& info = b.vehicle->getWheelInfo(w->index);
            const Quaternion rot = wc.transform()->rotation();
            info.m_chassisConnectionPointCS = inv * ToBt(WheelTop(wc));
            info.m_wheelDirectionCS = invBasis * ToBt(rot * Vector3(0, -1, 0));
            info.m_wheelAxleCS = invBasis * ToBt(rot * Vector3(-1, 0, 0));
            const float travel = std::max(wc.suspensionDistance, 0.001f);
            info.m_suspensionRestLength1 = travel;
            info.m_maxSuspensionTravelCm = travel * 100.f;
            info.m_wheelsRadius = std::max(wc.radius, 0.01f);
            const float k = std::max(wc.suspensionSpring.spring, 0.f);
            // A nearly undamped spring makes the body bounce for seconds; at least half the
            // critical damping of the load each wheel carries lets it settle in a second.
            const float floor = std::sqrt(k * share);
            const float c = std::max(wc.suspensionSpring.damper, floor);
            // The library multiplies stiffness and damping by the chassis mass, so dividing here
            // makes the collider's values act as plain forces.
            info.m_suspensionStiffness = k / chassisMass;
            info.m_wheelsDampingCompression = c / chassisMass;
            info.m_wheelsDampingRelaxation = c / chassisMass;
            // The vehicle has a single grip value per wheel, so the weaker of the two curves
            // decides.
            info.m_frictionSlip =
                std::max(std::min(Peak(wc.forwardFriction), Peak(wc.sidewaysFriction)), 0.f);
            // Grazing rays on a tumbling body can ask for absurd forces; no spring gives more
            // than a few times its full-travel force.
            info.m_maxSuspensionForce = 4.f * std::max(k * travel, share * 9.81f) + c * 2.f;
            info.m_rollInfluence = 0.1f;
            const float r = info.m_wheelsRadius;
            const float drive = wc.motorTorque / r;
            const float brake = std::max(wc.brakeTorque, 0.f) / r;
            // Motor and brake are set against each other so that only one reaches the solver. At
            // radius 0.5, motor 300 and brake 100 give 600 against 200, leaving a drive of 400;
            // brake 400 gives 800, leaving no drive and a brake of 200 times dt.
            if (brake >= std::fabs(drive)) {
                info.m_engineForce = 0;
                info.m_brake = (brake - std::fabs(drive)) * dt;
            } else {
                info.m_engineForce = drive - std::copysign(brake, drive);
                info.m_brake = 0;
            }
            b.vehicle->setSteeringValue(glm::radians(wc.steerAngle), w->index);
        }
        // Wheel forces go in before gravity and integration, so a body at rest on its
        // springs reads a velocity of zero after the step.
        if (b.body->isActive()) b.vehicle->updateVehicle(dt);
    }
}

// Runs after the world step, so it sees the body's new velocity alongside the contacts found by
// UpdateBefore.
void Wheels::UpdateAfter(float dt) {
    for (auto& bp : bodies_.all()) {
        BodyRec& b = *bp;
        if (!b.vehicle) continue;
        for (size_t i = 0; i < b.wheels.size(); ++i) {
            WheelRec& w = *b.wheels[i];
            WheelCollider& wc = *w.wheel;
            const btWheelInfo& info = b.vehicle->getWheelInfo(w.index);
            const float r = info.m_wheelsRadius;
            const bool grounded = info.m_raycastInfo.m_isInContact;
            WheelHit hit;
            const Quaternion steer =
                wc.transform()->rotation() * glm::angleAxis(glm::radians(wc.steerAngle), Vector3(0, 1, 0));
            if (grounded) {
                const Vector3 n = glm::normalize(FromBt(info.m_raycastInfo.m_contactNormalWS));
                Vector3 fwd = steer * Vector3(0, 0, 1);
                // The heading is laid into the ground plane; if the wheel points straight along
                // the normal nothing is left, and a fixed direction avoids dividing by zero.
                fwd = fwd - n * glm::dot(fwd, n);
                fwd = glm::length(fwd) > 1e-5f ? glm::normalize(fwd) : Vector3(0, 0, 1);
                const Vector3 side = glm::cross(n, fwd);
                const btVector3 p = info.m_raycastInfo.m_contactPointWS;
                const Vector3 v =
                    FromBt(b.body->getVelocityInLocalPoint(p - b.body->getCenterOfMassPosition()));
                const float vf = glm::dot(v, fwd), vs = glm::dot(v, side);
                // A grounded wheel is taken to roll without slipping: 10 units per second at
                // radius 0.5 is 20 radians per second.
                w.omega = vf / r;
                hit.point = FromBt(p);
                hit.normal = n;
                hit.forwardDir = fwd;
                hit.sidewaysDir = side;
                hit.force = info.m_wheelsSuspensionForce;
                // The skid factor is 1 at full grip, which means no slip; 0.5 reads as 0.5 in the
                // direction of drive.
                hit.forwardSlip = (1.f - info.m_skidInfo) * (info.m_engineForce >= 0 ? 1.f : -1.f);
                // The divisor is at least 1, so a small sideways drift of a nearly standing wheel
                // does not become a huge ratio.
                hit.sidewaysSlip = vs / std::max(std::fabs(vf), 1.f);
                // The list is empty when the vehicle was not updated in this step, hence the
                // bounds check.
                if (i < b.raycaster->hits.size() && b.raycaster->hits[i]) {
                    const auto* owner = static_cast<const Owner*>(b.raycaster->hits[i]->getUserPointer());
                    if (owner && owner->isBody) {
                        const auto* ob = static_cast<const BodyRec*>(owner);
                        // The ray's child index is not kept in `hits`, so the body's first
                        // collider stands for the whole body.
                        hit.collider = ob->parts.empty() ? nullptr : ob->parts.front()->collider;
                    } else if (owner) {
                        hit.collider = static_cast<const ColliderRec*>(owner)->collider;
                    }
                }
            } else {
                // A free wheel spins up under the motor and is slowed by the brake.
                const float inertia = std::max(0.5f * std::max(wc.mass, 0.01f) * r * r, 1e-4f);
                w.omega += wc.motorTorque / inertia * dt;
                const float slow = std::max(wc.brakeTorque, 0.f) / inertia * dt;
                // The brake stops the wheel at zero and cannot turn it backwards: a speed of 3
                // with 5 to lose ends at 0.
                w.omega = std::fabs(w.omega) <= slow ? 0.f : w.omega - std::copysign(slow, w.omega);
            }
            // The angle is kept within one turn either way, so it stays precise however long the
            // wheel rolls.
            float spin = std::fmod(Access::spin(wc) + w.omega * dt, 6.2831853f);
            const float compression =
                grounded
                    ? std::max(info.getSuspensionRestLength() - info.m_raycastInfo.m_suspensionLength, 0.f)
                    : 0.f;
            Access::SetWheelState(wc, w.omega * 60.f / 6.2831853f, spin, compression, grounded, hit);
        }
    }
}

// Cuts the colliders' links to the server and to their records, while the records themselves stay
// in the list. A later Remove of such a wheel finds no record and returns at once.
void Wheels::Forget() {
    for (auto& w : wheels_) {
        Access::world(*w->wheel) = nullptr;
        Access::rec(*w->wheel) = nullptr;
    }
}

// The suspension's upper end, used both for the vehicle and for the debug drawing. The centre
// passes through the whole transform, whereas suspension distance and radius are used unscaled.
Vector3 WheelTop(const WheelCollider& wc) {
    return wc.transform()->TransformPoint(wc.center);
}

}  // namespace tb::phys
