#pragma once
#include "platform/physics/Collider.h"

namespace tb {

// A sphere; its radius scales with the largest axis of the object's scale.
class SphereCollider final : public Collider {
  public:
    SphereCollider() : Collider(Kind::Sphere) {}
    float radius() const { return radius_; }
    void setRadius(float r) {
        if (r == radius_) return;
        radius_ = r;
        ShapeChanged();
    }
    Vector3 center() const { return center_; }
    void setCenter(const Vector3& c) {
        if (c == center_) return;
        center_ = c;
        ShapeChanged();
    }

  private:
    float radius_ = 0.5f;
    Vector3 center_{0, 0, 0};
};

}  // namespace tb
