#pragma once
// A whole picture, typically decoded from downloaded bytes.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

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
    // The same in two steps, so that several pictures can be decoded at once: the first step
    // touches nothing shared (any thread may run it; its error line, if any, is kept in `error`
    // for the caller to log), the second makes the texture on the main thread (or logs the error
    // and gives nullptr). Decode(b) is MakeTexture(DecodePixels(b)).
    struct Pixels {
        int width = 0, height = 0;
        std::shared_ptr<uint8_t> rgba;  // width x height x 4 bytes; null when not a picture
        std::string error;
    };
    static Pixels DecodePixels(std::span<const uint8_t> bytes);
    static std::shared_ptr<Texture> MakeTexture(const Pixels& pixels);
    // Decodes and shows; false (keeping the old picture) when the bytes are not a picture.
    bool LoadImage(std::span<const uint8_t> bytes);

    void Populate(UiBatch& batch, const DrawContext& ctx) const override;
};

}  // namespace tb::ui
