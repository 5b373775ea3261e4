#include "platform/ui/RawImage.h"

#include <cstdlib>
#include <cstring>

#include "platform/Log.h"
#include "platform/render/Texture.h"
#include "platform/ui/UiBatch.h"

// Private copy of the decoder (static linkage), so no other server's copy can clash with it.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_PSD
#define STBI_NO_HDR
#define STBI_NO_PIC
#define STBI_NO_PNM
#define STBI_MAX_DIMENSIONS 8192
#include <stb_image.h>

namespace tb::ui {

namespace {
constexpr int64_t kMaxSide = 8192;
constexpr int64_t kMaxPixels = 4096 * 4096;

// Sizes are checked in 64 bits before anything is multiplied: a header may claim any 32-bit
// number, negative ones included (a BMP's height is negative when its rows run top-down).
bool Fits(int64_t w, int64_t h) {
    return w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide && w * h <= kMaxPixels;
}
}  // namespace

std::shared_ptr<Texture> RawImage::Decode(std::span<const uint8_t> bytes) {
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) {
        log::Error("---------- no picture: {} bytes", bytes.size());
        return nullptr;
    }
    int w = 0, h = 0, n = 0;
    // Look before decoding: a hostile header must not make us allocate gigabytes.
    if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &n)) {
        log::Error("---------- the downloaded bytes are not a picture ({})", stbi_failure_reason());
        return nullptr;
    }
    if (!Fits(w, std::llabs(int64_t{h}))) {
        log::Error("---------- a {}x{} picture is not one that can be shown", w, h);
        return nullptr;
    }
    stbi_uc* px = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &n, 4);
    if (!px) {
        log::Error("---------- the downloaded bytes are not a picture ({})", stbi_failure_reason());
        return nullptr;
    }
    if (!Fits(w, h)) {  // the decoder's own word on the size, checked again before the copy
        stbi_image_free(px);
        log::Error("---------- a {}x{} picture is not one that can be shown", w, h);
        return nullptr;
    }
    auto t = std::make_shared<Texture>(w, h, Texture::Format::RGBA8);
    std::memcpy(t->pixels().data(), px, static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(px);
    t->repeat = false;
    t->MarkChanged();
    return t;
}

bool RawImage::LoadImage(std::span<const uint8_t> bytes) {
    auto t = Decode(bytes);
    if (!t) return false;
    texture = std::move(t);
    return true;
}

void RawImage::Populate(UiBatch& batch, const DrawContext& ctx) const {
    if (!texture) return;
    Vector4 c = color * tint;
    c.w *= ctx.alpha;
    batch.Quad(ctx.toPixels, ctx.rect, {c, c, cornerRadius, 0, cornerRadius > 0}, texture.get(), uvRect);
}

}  // namespace tb::ui
