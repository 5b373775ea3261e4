/*
 * Evaluates tyre grip, enters and removes the wheel in the physics world, and turns its suspension
 * state into a pose for the model. grounded_, hit_, compression_ and spin_ are only read here.
 */
#include "platform/physics/WheelCollider.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/physics/BulletBridge.h"

namespace tb {

float WheelFrictionCurve::Evaluate(float slip) const {
    const float s = std::fabs(slip);
    float v;
    // Tested first so that an extremumSlip of 0 never becomes a divisor below.
    if (extremumSlip <= 0 || s >= asymptoteSlip) {
        v = s >= asymptoteSlip ? asymptoteValue : extremumValue;
    } else if (s <= extremumSlip) {
        // Rises with zero slope at the extremum, like a tyre reaching its grip limit.
        const float t = s / extremumSlip;
        // With extremumSlip 0.4 and value 1, slip 0.2 gives t = 0.5 and 0.75.
        v = extremumValue * t * (2.f - t);
    } else {
        const float t = (s - extremumSlip) / (asymptoteSlip - extremumSlip);
        const float e = t * t * (3.f - 2.f * t);
        v = extremumValue + (asymptoteValue - extremumValue) * e;
    }
    return v * stiffness;
}

void WheelCollider::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) phys::AddWheel(*w->impl_, this);
}

void WheelCollider::OnDisable() {
    if (world_) phys::RemoveWheel(*world_->impl_, this);
}

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    if (!grounded_) return false;
    hit = hit_;
    return true;
}

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
    const Transform* t = transform();
    const Vector3 top = phys::WheelTop(*this);
    const Quaternion r = t->rotation();
    // In the air the spring hangs at full length; on the ground, distance 0.3 compressed by 0.1
    // puts the centre 0.2 below the top.
    const float length = grounded_ ? suspensionDistance - compression_ : suspensionDistance;
    position = top + r * Vector3(0, -1, 0) * length;
    // Spin is applied first and steering after it, so the axle itself turns with the steering.
    rotation = r * glm::angleAxis(glm::radians(steerAngle), Vector3(0, 1, 0)) *
               glm::angleAxis(spin_, Vector3(1, 0, 0));
}

Rigidbody* WheelCollider::attachedRigidbody() const {
    if (rec_ && rec_->body) return rec_->body->rb;
    // Without a record the hierarchy is searched instead.
    return gameObject()->GetComponentInParent<Rigidbody>();
}

}  // namespace tb
