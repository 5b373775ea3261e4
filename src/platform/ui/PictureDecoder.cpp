/*
 * Passes encoded bytes to stb_image and turns its results into a bool or an owning pointer, with
 * the failure reason left in `why`, which a success does not touch.
 */
#include "platform/ui/PictureDecoder.h"

// Private copy of the decoder (static linkage), so no other server's copy can clash with it.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_PSD
#define STBI_NO_HDR
#define STBI_NO_PIC
#define STBI_NO_PNM
// Same value as kMaxSide in RawImage.cpp.
#define STBI_MAX_DIMENSIONS 8192
#include <stb_image.h>

namespace tb::ui::picture {

void PixelsFree::operator()(uint8_t* p) const {
    stbi_image_free(p);
}

bool Info(std::span<const uint8_t> bytes, int& width, int& height, std::string& why) {
    int channels = 0;
    if (stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels))
        return true;
    why = stbi_failure_reason();
    return false;
}

Pixels DecodeRgba(std::span<const uint8_t> bytes, int& width, int& height, std::string& why) {
    int channels = 0;
    // The 4 asks for RGBA whatever the file holds, so the buffer has width * height * 4 bytes.
    Pixels px(
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4));
    if (!px) why = stbi_failure_reason();
    return px;
}

}  // namespace tb::ui::picture
