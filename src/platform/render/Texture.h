#pragma once
// A picture in memory (RGBA8 or one-channel coverage), uploaded by the renderer at first use.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Hash.h"
#include "platform/Math.h"

namespace tb {

struct GpuTexture;

class Texture {
  public:
    enum class Format { RGBA8, R8 };
    Texture(int w, int h, Format f = Format::RGBA8);

    int width() const { return width_; }
    int height() const { return height_; }
    Format format() const { return format_; }
    // A texture made by Borrowing reads its pixels from their owner; writing through the first
    // accessor gives it a copy of its own first. One made FromSource makes its pixels when first
    // read; writing through the first accessor makes them its own content from then on.
    std::vector<uint8_t>& pixels();
    const std::vector<uint8_t>& pixels() const {
        if (borrowed_) return *borrowed_;
        if (source_ && pixels_.empty()) Remake();
        return pixels_;
    }
    void SetPixel(int x, int y, const Vector4& c);
    void MarkChanged() { version_ = NewContentVersion(); }
    uint64_t version() const { return version_; }

    bool repeat = true;  // wrap (scrolling offsets rely on it) or clamp
    bool smooth = true;  // linear or nearest filtering
    std::string name;

    mutable std::shared_ptr<GpuTexture> gpu;
    mutable uint64_t gpuVersion = 0;

    // Procedural pictures for the built-in materials.
    static std::shared_ptr<Texture> Checker(int size, int cells, const Vector4& a, const Vector4& b);
    static std::shared_ptr<Texture> Noise(int size, const Vector4& base, float amount, uint32_t seed);
    // A texture over pixels kept elsewhere (w x h, one or four bytes each), without a copy of its
    // own; `pixels` must outlive it. Null when the size does not match.
    static std::shared_ptr<Texture> Borrow(int w, int h, Format f, const std::vector<uint8_t>& pixels);
    // Fills `out` with the picture's w x h pixels (one or four bytes each) again and again, the
    // same each time; false when it cannot.
    using PixelSource = std::function<bool(std::vector<uint8_t>& out)>;
    // A texture whose pixels are made from a compact source (a picture file's bytes, say) when
    // something reads them, and may be let go once they are on the GPU. Null for a bad size.
    static std::shared_ptr<Texture> FromSource(int w, int h, Format f, PixelSource source);

    // For the uploaders, once the pixels are on the GPU: a texture that can make them again lets
    // its array go until they are read next (a later upload, a new context). Others keep theirs.
    void ReleasePixelsAfterUpload() const;
    // Whether the pixel array is in memory now (a source's pixels may not be).
    bool holdsPixels() const { return borrowed_ || !pixels_.empty(); }

  private:
    int width_, height_;
    Format format_;
    size_t byteCount() const;
    void Remake() const;

    mutable std::vector<uint8_t> pixels_;  // empty while a source's pixels are not made
    const std::vector<uint8_t>* borrowed_ = nullptr;
    PixelSource source_;
    uint64_t version_ = NewContentVersion();
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace tb
