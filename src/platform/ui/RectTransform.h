#pragma once
// Where a widget sits inside its parent: anchors (fractions of the parent's rectangle), a pivot
// (fraction of its own), a size added to the anchored span, and an offset. The offset is the
// object's local position (x, y), so moving a widget and tweening it are the same thing; the
// local scale and the rotation about z apply around the pivot.
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Transform.h"
#include "platform/ui/Geometry.h"

namespace tb::ui {

class RectTransform : public Component {
  public:
    Vector2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100, 100};

    Vector2 anchoredPosition() const {
        const Vector3 p = transform()->localPosition();
        return {p.x, p.y};
    }
    void setAnchoredPosition(Vector2 p) {
        const Vector3 old = transform()->localPosition();
        transform()->setLocalPosition({p.x, p.y, old.z});
    }

    // Shorthands for the common layouts.
    RectTransform& Anchor(Vector2 at) {
        anchorMin = anchorMax = at;
        return *this;
    }
    RectTransform& Stretch(float inset = 0) {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        sizeDelta = {-2 * inset, -2 * inset};
        return *this;
    }
    RectTransform& Size(Vector2 s) {
        sizeDelta = s;
        return *this;
    }
    RectTransform& Pivot(Vector2 p) {
        pivot = p;
        return *this;
    }
    RectTransform& At(Vector2 p) {
        setAnchoredPosition(p);
        return *this;
    }

    // The laid-out rectangle in the widget's own space (origin at the pivot), in canvas units;
    // valid after the UI has laid out the frame.
    const Rect& rect() const { return rect_; }

  private:
    friend class UiSystem;
    Rect rect_;
};

}  // namespace tb::ui
