#pragma once
#include "platform/physics/Collider.h"

namespace tb {

// A box of `size` (in the object's local units, so it scales with the object) around `center`.
class BoxCollider final : public Collider {
  public:
    BoxCollider() : Collider(Kind::Box) {}
    Vector3 size() const { return size_; }
    void setSize(const Vector3& s) {
        if (s == size_) return;
        size_ = s;
        ShapeChanged();
    }
    Vector3 center() const { return center_; }
    void setCenter(const Vector3& c) {
        if (c == center_) return;
        center_ = c;
        ShapeChanged();
    }

  private:
    Vector3 size_{1, 1, 1};
    Vector3 center_{0, 0, 0};
};

}  // namespace tb
