#pragma once
// A simulated body. Colliders on its object and on descendants without a body of their own move
// with it. A kinematic body is moved only by its transform (or MovePosition) and pushes dynamic
// bodies; a dynamic one is moved by the simulation, which writes its pose back to the transform.
#include <cstdint>

#include "platform/Component.h"
#include "platform/Math.h"

namespace tb {

class PhysicsWorld;
namespace phys {
struct BodyRec;
struct Access;
}  // namespace phys

// Per-axis locks, in world axes; the values combine as flags.
namespace RigidbodyConstraints {
enum : uint32_t {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};
}  // namespace RigidbodyConstraints

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

class Rigidbody final : public Component {
  public:
    Vector3 velocity() const;
    // A non-zero velocity wakes a sleeping body; frozen axes stay at zero.
    void setVelocity(const Vector3& v);
    Vector3 angularVelocity() const;  // radians per second, world axes
    void setAngularVelocity(const Vector3& w);

    // Pose of the object the body sits on; setting it moves the body and its transform at once
    // (a teleport: velocities are kept).
    Vector3 position() const;
    void setPosition(const Vector3& p);
    Quaternion rotation() const;
    void setRotation(const Quaternion& q);
    // For kinematic bodies: reach the pose by the next step, pushing what is in the way.
    void MovePosition(const Vector3& p);
    void MoveRotation(const Quaternion& q);

    float mass() const { return mass_; }
    void setMass(float m);
    float drag() const { return drag_; }
    void setDrag(float d);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float d);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool g);
    bool isKinematic() const { return isKinematic_; }
    void setIsKinematic(bool k);
    // Between physics steps the transform shows the pose interpolated between the last two steps
    // at the frame's time (smooth motion when frames and steps do not line up); fixed-step code
    // and the simulation always see the stepped pose. Off by default.
    bool interpolate() const { return interpolate_; }
    void setInterpolate(bool on) { interpolate_ = on; }
    uint32_t constraints() const { return constraints_; }
    void setConstraints(uint32_t c);

    // Local to the object; by default the volume centre of its solid colliders.
    Vector3 centerOfMass() const { return centerOfMass_; }
    void setCenterOfMass(const Vector3& c);
    void ResetCenterOfMass();
    Vector3 worldCenterOfMass() const;

    void AddForce(const Vector3& f, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vector3& f, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& t, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& f, const Vector3& worldPoint, ForceMode mode = ForceMode::Force);
    // Velocity of a world point carried by the body.
    Vector3 GetPointVelocity(const Vector3& worldPoint) const;

    // A sleeping body is not simulated (and stops) until woken: by WakeUp, a non-zero velocity
    // or force, a teleport, or a touch from an awake body.
    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend struct phys::Access;
    float mass_ = 1.f;
    float drag_ = 0.f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    bool interpolate_ = false;
    bool autoCenterOfMass_ = true;
    bool sleeping_ = false;  // only meaningful without a world
    uint32_t constraints_ = RigidbodyConstraints::None;
    Vector3 centerOfMass_{0, 0, 0};
    Vector3 velocity_{0, 0, 0};
    Vector3 angularVelocity_{0, 0, 0};
    PhysicsWorld* world_ = nullptr;
    phys::BodyRec* rec_ = nullptr;
};

}  // namespace tb
