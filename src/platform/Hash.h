#pragma once
// A fast, non-cryptographic 64-bit hash of plain bytes, eight at a time: enough to tell whether
// a frame's content is the same as the last one's.
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace tb {

inline uint64_t HashMix(uint64_t h, uint64_t v) {
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h * 0xFF51AFD7ED558CCDull;
}

inline uint64_t HashBytes(uint64_t h, const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t w;
        std::memcpy(&w, p + i, 8);
        h = HashMix(h, w);
    }
    uint64_t tail = n;
    for (; i < n; ++i) tail = (tail << 8) | p[i];
    return HashMix(h, tail);
}

}  // namespace tb

namespace tb {

// Numbers for the content of meshes, textures and materials, new for every change and unique
// across them all, so that "same address, same version" always means the same content.
inline uint64_t NewContentVersion() {
    static uint64_t last = 0;
    return ++last;
}

}  // namespace tb
