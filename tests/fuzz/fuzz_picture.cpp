// The one way outside bytes become a picture (PNG, JPEG, BMP, GIF, TGA): whatever the bytes, a
// picture comes back within the size limits with every pixel there, or nothing does.
#include <cstdint>
#include <span>

#include "FuzzCheck.h"
#include "platform/render/Texture.h"
#include "platform/ui/RawImage.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto texture = tb::ui::RawImage::Decode(std::span<const uint8_t>(data, size));
    if (!texture) return 0;
    const int64_t w = texture->width(), h = texture->height();
    FUZZ_CHECK(w > 0 && h > 0 && w <= 8192 && h <= 8192 && w * h <= 4096 * 4096);
    FUZZ_CHECK(texture->pixels().size() == static_cast<size_t>(w * h * 4));
    return 0;
}
