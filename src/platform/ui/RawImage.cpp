#include "platform/ui/RawImage.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/render/Texture.h"
#include "platform/ui/PictureDecoder.h"
#include "platform/ui/UiBatch.h"

namespace tb::ui {

namespace {
constexpr int64_t kMaxSide = 8192;
constexpr int64_t kMaxPixels = 4096 * 4096;

// Sizes are checked in 64 bits before anything is multiplied: a header may claim any 32-bit
// number, negative ones included (a BMP's height is negative when its rows run top-down).
bool Fits(int64_t w, int64_t h) {
    return w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide && w * h <= kMaxPixels;
}

// The decoder fills a JPEG's Huffman tables without checking that a table's code counts add up
// to at most 256, the room it has: a file whose counts add up to more writes past the table.
// Such a table is found here first, walking the markers the way the decoder does: a segment's
// length is skipped, a table segment read table by table, and the coded data of a scan passed
// over to the next marker (0xFF followed by anything but 0x00, a restart or another 0xFF).
// False when a table would not fit; true for everything else (other faults the decoder reports).
bool JpegTablesFit(std::span<const uint8_t> b) {
    // The start of the picture, after any number of fill bytes (the decoder takes them too).
    size_t i = 0;
    while (i < b.size() && b[i] == 0xFF) ++i;
    if (i == 0 || i >= b.size() || b[i] != 0xD8) return true;  // not a JPEG
    ++i;
    // A byte past the end reads as 0, as the decoder reads it.
    const auto at = [&](size_t k) -> unsigned { return k < b.size() ? b[k] : 0; };
    bool inScan = false;
    while (i + 1 < b.size()) {
        if (b[i] != 0xFF) {
            ++i;
            continue;
        }
        size_t m = i + 1;
        while (m < b.size() && b[m] == 0xFF) ++m;  // fill bytes
        if (m >= b.size()) break;
        const unsigned marker = b[m];
        if (inScan && (marker == 0x00 || (marker >= 0xD0 && marker <= 0xD7))) {
            i = m + 1;
            continue;
        }
        if (marker == 0xD9) break;  // the end of the picture
        if (marker == 0x00 || marker == 0x01 || marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7)) {
            i = m + 1;
            continue;
        }
        const size_t length = at(m + 1) << 8 | at(m + 2);
        if (marker == 0xC4) {
            int64_t left = static_cast<int64_t>(length) - 2;
            size_t p = m + 3;
            while (left > 0) {
                const unsigned q = at(p);
                if ((q >> 4) > 1 || (q & 15) > 3) return true;  // refused by the decoder there
                int64_t codes = 0;
                for (size_t k = 1; k <= 16; ++k) codes += at(p + k);
                if (codes > 256) return false;
                p += 17 + static_cast<size_t>(codes);
                left -= 17 + codes;
            }
            if (left != 0) return true;  // refused by the decoder there
        }
        inScan = marker == 0xDA;
        i = m + 1 + length;
    }
    return true;
}

// The decoder makes room for a PNG chunk's data as its header claims before it reads any: a
// chunk that claims gigabytes in a file of a few bytes would take them. Every chunk up to the end
// chunk must fit in the bytes that follow it; false when one does not.
bool PngChunksFit(std::span<const uint8_t> b) {
    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (b.size() < 8 || std::memcmp(b.data(), kSignature, 8) != 0) return true;  // not a PNG
    size_t i = 8;
    while (i + 8 <= b.size()) {
        const uint64_t length =
            uint64_t{b[i]} << 24 | uint64_t{b[i + 1]} << 16 | uint64_t{b[i + 2]} << 8 | b[i + 3];
        if (length > b.size() - i - 8) return false;  // its data (the checksum aside) runs past the end
        if (std::memcmp(&b[i + 4], "IEND", 4) == 0) return true;
        i += 12 + length;
    }
    return true;  // cut short between chunks: the decoder says so
}
}  // namespace

std::shared_ptr<Texture> RawImage::Decode(std::span<const uint8_t> bytes) {
    return Decode(std::make_shared<const std::vector<uint8_t>>(bytes.begin(), bytes.end()));
}

std::shared_ptr<Texture> RawImage::Decode(std::shared_ptr<const std::vector<uint8_t>> file) {
    if (!file) return nullptr;
    const std::span<const uint8_t> bytes(*file);
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) {
        log::Error("---------- no picture: {} bytes", bytes.size());
        return nullptr;
    }
    if (!JpegTablesFit(bytes)) {
        log::Error("---------- the downloaded bytes are a broken JPEG (a Huffman table too large)");
        return nullptr;
    }
    if (!PngChunksFit(bytes)) {
        log::Error("---------- the downloaded bytes are a broken PNG (a chunk longer than the file)");
        return nullptr;
    }
    int w = 0, h = 0;
    std::string why;
    // Look before decoding: a hostile header must not make us allocate gigabytes.
    if (!picture::Info(bytes, w, h, why)) {
        log::Error("---------- the downloaded bytes are not a picture ({})", why);
        return nullptr;
    }
    if (!Fits(w, std::llabs(int64_t{h}))) {
        log::Error("---------- a {}x{} picture is not one that can be shown", w, h);
        return nullptr;
    }
    const picture::Pixels px = picture::DecodeRgba(bytes, w, h, why);
    if (!px) {
        log::Error("---------- the downloaded bytes are not a picture ({})", why);
        return nullptr;
    }
    if (!Fits(w, h)) {  // the decoder's own word on the size, checked again before the copy
        log::Error("---------- a {}x{} picture is not one that can be shown", w, h);
        return nullptr;
    }
    // The file's bytes are a fraction of its pixels: a picture keeps those and decodes them again
    // when it is drawn, so one that waits (or is already on the GPU) holds no pixel array.
    const size_t size = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
    auto t = Texture::FromSource(w, h, Texture::Format::RGBA8,
                                 [file = std::move(file), w, h, size](std::vector<uint8_t>& out) {
                                     int dw = 0, dh = 0;
                                     std::string why;
                                     const picture::Pixels again = picture::DecodeRgba(*file, dw, dh, why);
                                     if (!again || dw != w || dh != h) return false;
                                     out.assign(again.get(), again.get() + size);
                                     return true;
                                 });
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
