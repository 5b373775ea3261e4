#pragma once
// A box that keeps its finished look as one picture. A glossy panel or button is a soft shadow, an
// edge, a shaded face and a highlight: drawn live that is a dozen runs of rounded masks, every
// frame, for pixels that never change. While its look holds, the box (and the plain boxes laid
// over it, `layers`) is painted once on the CPU exactly as the UI shader would paint it, and drawn
// from then on as a single picture the size of its pixels. Whenever anything about it changes
// (its place, size, colours, a pressed tint, a fade) it is drawn live again until the new look has
// held for a frame; the last two looks are kept, so a pressed button does not repaint either way.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/render/Texture.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiBatch.h"

namespace tb::ui {

class CachedBox : public Image {
  public:
    // Boxes drawn right over this one (its children, disabled so they do not draw themselves);
    // only pictureless boxes belong here.
    std::vector<const Image*> layers;

    void Populate(UiBatch& batch, const DrawContext& ctx) const override;

    // Paints the triangles of `batch` (pixel space, y up; plain, shape and edge runs only) over a
    // transparent picture of the pixels [x0, x0 + w) x [y0, y0 + h), as the UI's blending does,
    // and stores the result with straight alpha, the top row first. False when a run of another
    // kind (text, pictures) is in the batch.
    static bool Paint(const UiBatch& batch, int x0, int y0, int w, int h, Texture& out);

    // How many times the pictures were painted (for tests).
    int paints() const { return paints_; }

  private:
    bool PopulateAll(UiBatch& batch, const DrawContext& ctx) const;
    struct Look {
        uint64_t hash = 0;
        TexturePtr picture;
        Rect pixels;
    };
    mutable UiBatch scratch_;
    mutable std::array<Look, 2> looks_;
    mutable size_t newest_ = 0;
    mutable uint64_t lastHash_ = 0;
    mutable int paints_ = 0;
    mutable size_t layerHint_ = 0;  // where the layers' nodes were found last time
};

}  // namespace tb::ui
