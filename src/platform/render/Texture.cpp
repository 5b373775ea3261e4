#include "platform/render/Texture.h"

#include <algorithm>

namespace tb {

Texture::Texture(int w, int h, Format f)
    : width_(std::max(w, 1)),
      height_(std::max(h, 1)),
      format_(f),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * (f == Format::RGBA8 ? 4u : 1u),
              255) {}

void Texture::SetPixel(int x, int y, const Vector4& c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    auto q = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    const size_t i = static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
    if (format_ == Format::R8) {
        pixels_[i] = q(c.x);
        return;
    }
    pixels_[i * 4 + 0] = q(c.x);
    pixels_[i * 4 + 1] = q(c.y);
    pixels_[i * 4 + 2] = q(c.z);
    pixels_[i * 4 + 3] = q(c.w);
}

TexturePtr Texture::Checker(int size, int cells, const Vector4& a, const Vector4& b) {
    auto t = std::make_shared<Texture>(size, size);
    const int cell = std::max(1, size / std::max(cells, 1));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) t->SetPixel(x, y, ((x / cell + y / cell) % 2) ? a : b);
    t->name = "checker";
    return t;
}

TexturePtr Texture::Noise(int size, const Vector4& base, float amount, uint32_t seed) {
    auto t = std::make_shared<Texture>(size, size);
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
