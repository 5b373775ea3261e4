/*
 * Keeps a capsule's dimensions and marks the collision shape stale only when a value really
 * changes, so setting the same value again causes no rebuild.
 */
#pragma once
#include "platform/physics/Collider.h"

namespace tb {

// A capsule of total `height` (caps included) along local axis `direction` (0 x, 1 y, 2 z).
class CapsuleCollider final : public Collider {
  public:
    CapsuleCollider() : Collider(Kind::Capsule) {}
    float radius() const { return radius_; }
    void setRadius(float r) {
        if (r == radius_) return;
        radius_ = r;
        ShapeChanged();
    }
    float height() const { return height_; }
    void setHeight(float h) {
        if (h == height_) return;
        height_ = h;
        ShapeChanged();
    }
    int direction() const { return direction_; }
    void setDirection(int d) {
        // Clamping comes before the comparison, so 5 becomes 2 and changes nothing on a capsule
        // already along z. GetBounds uses the result as a vector index, which must stay within
        // 0..2.
        d = d < 0 ? 0 : (d > 2 ? 2 : d);
        if (d == direction_) return;
        direction_ = d;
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
    float height_ = 2.f;
    int direction_ = 1;
    Vector3 center_{0, 0, 0};
};

}  // namespace tb
