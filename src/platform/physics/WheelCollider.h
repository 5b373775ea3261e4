#pragma once
// A wheel of a body above it in the hierarchy: a ray from the wheel's top (its transform's
// position plus `center`) down the transform's -y, a spring-damper suspension, tyre friction and
// motor and brake torque. Units: metres, kilograms, newtons, newton-metres, degrees.
#include "platform/Component.h"
#include "platform/Math.h"

namespace tb {

class Collider;
class PhysicsWorld;
class Rigidbody;
namespace phys {
struct WheelRec;
struct Access;
}  // namespace phys

// Tyre force per unit of load as a function of slip: rises to the extremum, falls to the
// asymptote and stays there; `stiffness` scales the whole curve.
struct WheelFrictionCurve {
    float extremumSlip = 0.4f;
    float extremumValue = 1.f;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.5f;
    float stiffness = 1.f;
    float Evaluate(float slip) const;
};

struct JointSpring {
    float spring = 35000.f;  // newtons per metre of compression
    float damper = 4500.f;   // newtons per metre per second
};

struct WheelHit {
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 1, 0};
    Vector3 forwardDir{0, 0, 1};
    Vector3 sidewaysDir{1, 0, 0};
    float force = 0.f;  // suspension force pushing the body up
    float forwardSlip = 0.f;
    float sidewaysSlip = 0.f;
    Collider* collider = nullptr;
};

class WheelCollider final : public Component {
  public:
    float radius = 0.5f;
    float mass = 20.f;
    float suspensionDistance = 0.3f;
    JointSpring suspensionSpring;
    Vector3 center{0, 0, 0};
    WheelFrictionCurve forwardFriction{0.4f, 1.f, 0.8f, 0.5f, 1.f};
    WheelFrictionCurve sidewaysFriction{0.2f, 1.f, 0.5f, 0.75f, 1.f};
    float motorTorque = 0.f;  // positive drives forward
    float brakeTorque = 0.f;  // never negative
    float steerAngle = 0.f;   // degrees about the wheel's up axis; positive turns right

    // Revolutions per minute; positive rolling forward.
    float rpm() const { return rpm_; }
    bool isGrounded() const { return grounded_; }
    // False (and `hit` untouched) while the wheel is in the air.
    bool GetGroundHit(WheelHit& hit) const;
    // Where the wheel model belongs: centre on the suspension and spin and steer rotation.
    void GetWorldPose(Vector3& position, Quaternion& rotation) const;
    Rigidbody* attachedRigidbody() const;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend struct phys::Access;
    float rpm_ = 0.f;
    float spin_ = 0.f;  // radians
    float compression_ = 0.f;
    bool grounded_ = false;
    WheelHit hit_;
    PhysicsWorld* world_ = nullptr;
    phys::WheelRec* rec_ = nullptr;
};

}  // namespace tb
