/*
 * A picture's bytes live in one of three places: the texture's own array, a borrowed array owned
 * elsewhere, or a source function that makes them on demand. Every write goes through the
 * non-const pixels(), which first turns either of the other two into an own array. An empty array
 * beside a source means "not made yet", so reading calls Remake and ReleasePixelsAfterUpload can
 * drop the bytes again.
 */
#include "platform/render/Texture.h"

#include <algorithm>

#include "platform/Log.h"

namespace tb {

// Sizes below 1 become 1, and each byte starts at 255: opaque white, or full coverage for R8. The
// array's size reads width_ and height_, so both must stay declared before pixels_.
Texture::Texture(int w, int h, Format f)
    : width_(std::max(w, 1)),
      height_(std::max(h, 1)),
      format_(f),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * (f == Format::RGBA8 ? 4u : 1u),
              255) {}

std::vector<uint8_t>& Texture::pixels() {
    if (borrowed_) {
        pixels_ = *borrowed_;
        borrowed_ = nullptr;
    }
    // Remake calls source_, so it has to run before the source is dropped.
    if (source_) {
        // Whatever is written now is the picture: the source no longer describes it.
        if (pixels_.empty()) Remake();
        source_ = nullptr;
    }
    return pixels_;
}

size_t Texture::byteCount() const {
    return static_cast<size_t>(width_) * static_cast<size_t>(height_) * (format_ == Format::RGBA8 ? 4u : 1u);
}

void Texture::Remake() const {
    if (!source_(pixels_) || pixels_.size() != byteCount()) {
        // The source gave these pixels once, so this is not expected; a clear picture of the
        // right size keeps every reader in bounds.
        log::Error("---------- the picture '{}' could not be made again; it shows clear", name);
        pixels_.assign(byteCount(), 0);
    }
}

TexturePtr Texture::FromSource(int w, int h, Format f, PixelSource source) {
    if (w < 1 || h < 1 || !source) return nullptr;
    // Built at 1x1 and resized by hand, so no full-size white array is allocated just to be thrown
    // away.
    auto t = std::make_shared<Texture>(1, 1, f);
    t->width_ = w;
    t->height_ = h;
    t->pixels_ = {};
    t->source_ = std::move(source);
    return t;
}

void Texture::ReleasePixelsAfterUpload() const {
    // Swapping with a fresh vector gives the memory back; clear() would keep the capacity.
    if (source_ && !pixels_.empty()) std::vector<uint8_t>().swap(pixels_);
}

TexturePtr Texture::Borrow(int w, int h, Format f, const std::vector<uint8_t>& pixels) {
    // Negative sizes count as 0 here, since a cast to size_t would make them huge. A 4x2 RGBA8
    // picture needs exactly 32 bytes.
    const size_t bytes = static_cast<size_t>(std::max(w, 0)) * static_cast<size_t>(std::max(h, 0)) *
                         (f == Format::RGBA8 ? 4u : 1u);
    if (w < 1 || h < 1 || pixels.size() != bytes) return nullptr;
    auto t = std::make_shared<Texture>(1, 1, f);
    t->width_ = w;
    t->height_ = h;
    t->pixels_ = {};
    t->borrowed_ = &pixels;
    return t;
}

void Texture::SetPixel(int x, int y, const Vector4& c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::vector<uint8_t>& px = pixels();
    // Adding 0.5 rounds to the nearest byte: 0.5 becomes 127.5 + 0.5 = 128. Clamping first keeps
    // the cast in range.
    auto q = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    const size_t i = static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
    if (format_ == Format::R8) {
        px[i] = q(c.x);
        return;
    }
    px[i * 4 + 0] = q(c.x);
    px[i * 4 + 1] = q(c.y);
    px[i * 4 + 2] = q(c.z);
    px[i * 4 + 3] = q(c.w);
}

TexturePtr Texture::Checker(int size, int cells, const Vector4& a, const Vector4& b) {
    auto t = std::make_shared<Texture>(size, size);
    // At least one pixel, so the division below cannot be by zero. Size 10 with 4 cells gives
    // 2-pixel squares, hence 5 across.
    const int cell = std::max(1, size / std::max(cells, 1));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) t->SetPixel(x, y, ((x / cell + y / cell) % 2) ? a : b);
    t->name = "checker";
    return t;
}

TexturePtr Texture::Noise(int size, const Vector4& base, float amount, uint32_t seed) {
    auto t = std::make_shared<Texture>(size, size);
    // Xorshift never leaves zero, so a zero seed is replaced by 1.
    uint32_t s = seed ? seed : 1u;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            s ^= s << 13, s ^= s >> 17, s ^= s << 5;  // xorshift: fixed pictures, no global state
            const float n = (static_cast<float>(s & 0xffff) / 65535.f - 0.5f) * 2.f * amount;
            t->SetPixel(x, y, {base.x + n, base.y + n, base.z + n, base.w});
        }
    t->name = "noise";
    return t;
}

}  // namespace tb
