#pragma once
// The picture decoder (PNG, JPEG, BMP, GIF, TGA) in a file of its own, so that it can be built
// with its own flags. Callers check what they hand it and what it gives back (see RawImage).
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace tb::ui::picture {

struct PixelsFree {
    void operator()(uint8_t* p) const;
};
using Pixels = std::unique_ptr<uint8_t, PixelsFree>;

// The size the picture's header claims, without decoding it; false, with the reason, when the
// bytes are no picture it knows. `bytes` holds at most 2^31 - 1 bytes.
bool Info(std::span<const uint8_t> bytes, int& width, int& height, std::string& why);
// The picture as RGBA8 pixels, rows from the top; null, with the reason, when it cannot be read.
Pixels DecodeRgba(std::span<const uint8_t> bytes, int& width, int& height, std::string& why);

}  // namespace tb::ui::picture
