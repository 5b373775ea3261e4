#pragma once
// Something the UI draws: a colour, and whether it takes pointer hits. Derived widgets emit their
// quads into a UiBatch when the canvas is drawn.
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/ui/Geometry.h"

namespace tb::ui {

class UiBatch;

// What a graphic needs to emit itself: its rectangle in its own space, the map to pixels and the
// opacity inherited from alpha groups.
struct DrawContext {
    Rect rect;
    Affine toPixels;
    float alpha = 1;
    // A part of `rect`'s space that an opaque box drawn later hides (zero size: none): a graphic
    // may leave it out.
    Rect hidden{0, 0, 0, 0};
};

class Graphic : public Component {
  public:
    Vector4 color{1, 1, 1, 1};
    bool raycastTarget = true;

    virtual void Populate(UiBatch& batch, const DrawContext& ctx) const = 0;
    // A rectangle of `ctx.rect`'s space that Populate paints fully opaque, hiding whatever was
    // drawn under it before; empty (zero size) where there is none.
    virtual Rect OpaqueCore(const DrawContext& ctx) const {
        (void)ctx;
        return {0, 0, 0, 0};
    }
    // A button's pressed look multiplies the colour; 1 when idle.
    Vector4 tint{1, 1, 1, 1};
};

}  // namespace tb::ui
