#pragma once
// A whole picture, typically decoded from downloaded bytes.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/ui/Graphic.h"

namespace tb {
class Texture;
}

namespace tb::ui {

class RawImage : public Graphic {
  public:
    std::shared_ptr<Texture> texture;
    Vector4 uvRect{0, 0, 1, 1};
    float cornerRadius = 0;

    // Decodes PNG, JPEG, BMP, GIF or TGA bytes; nullptr (and an error line) when they are not a
    // picture. Pictures over 16 megapixels (or 8192 on a side) are refused, whatever size their
    // header claims. The one way the game turns outside bytes into a picture.
    static std::shared_ptr<Texture> Decode(std::span<const uint8_t> bytes);
    // The same for bytes held elsewhere too: the picture keeps this one copy to decode again from.
    static std::shared_ptr<Texture> Decode(std::shared_ptr<const std::vector<uint8_t>> file);
    // Decodes and shows; false (keeping the old picture) when the bytes are not a picture.
    bool LoadImage(std::span<const uint8_t> bytes);

    void Populate(UiBatch& batch, const DrawContext& ctx) const override;
};

}  // namespace tb::ui
