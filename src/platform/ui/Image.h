#pragma once
// A sprite in a rectangle, optionally filled only in part (health bars, timers, progress rings),
// with the finishing touches of a mobile game's panels: a vertical gradient, an outline and a
// soft drop shadow.
#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

namespace tb::ui {

class Image : public Graphic {
  public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
    Sprite sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1;

    Vector4 gradientBottom{1, 1, 1, 1};  // multiplies the colour at the bottom edge
    float outlineWidth = 0;
    Vector4 outlineColor{0, 0, 0, 1};
    float shadowSize = 0;  // soft shadow's blur, canvas units; 0 = none
    Vector2 shadowOffset{0, -6};
    Vector4 shadowColor{0, 0, 0, 0.35f};

    void Populate(UiBatch& batch, const DrawContext& ctx) const override;
    Rect OpaqueCore(const DrawContext& ctx) const override;
};

}  // namespace tb::ui
