#pragma once
// Base of the collision shapes. A collider on an object (or a descendant of one) with a
// Rigidbody moves with that body; any other collider is static and follows its transform.
// A trigger never pushes anything: it only reports overlaps.
#include <cstdint>

#include "platform/Component.h"
#include "platform/Math.h"

namespace tb {

class PhysicsWorld;
class Rigidbody;
namespace phys {
struct ColliderRec;
struct Access;
}  // namespace phys

class Collider : public Component {
  public:
    enum class Kind { Box, Sphere, Capsule, Mesh };

    Kind kind() const { return kind_; }
    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool t);
    // The body this collider moves with (the nearest Rigidbody on it or its ancestors), or null.
    Rigidbody* attachedRigidbody() const;

    // World-space bounds of the shape: centre and half extents (an axis-aligned box).
    void GetBounds(Vector3& center, Vector3& halfExtents) const;

  protected:
    explicit Collider(Kind k) : kind_(k) {}
    void OnEnable() override;
    void OnDisable() override;
    // A dimension changed: the world rebuilds the shape before its next step or query.
    void ShapeChanged();

  private:
    friend struct phys::Access;
    const Kind kind_;
    bool isTrigger_ = false;
    PhysicsWorld* world_ = nullptr;
    phys::ColliderRec* rec_ = nullptr;
};

}  // namespace tb
