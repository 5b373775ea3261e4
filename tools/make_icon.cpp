// Draws the game's application icon (a low-poly bike over the menu's speed stripes on a rounded
// dark tile) as a PNG at build time: make_icon OUT.png [SIZE]
#include <stb_image_write.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Channels run from 0 to 1 and are straight alpha: r, g and b are not multiplied by a. Over() and
// the averaging in main() both depend on that.
struct Rgba {
    float r, g, b, a;
};
struct P {
    float x, y;
};

// Unpacks 0xRRGGBB by shifting and masking one byte at a time: 0xff8c1e gives 255, 140, 30, stored
// as 1.0, 0.549 and 0.118.
Rgba Hex(unsigned rgb, float a = 1) {
    return {static_cast<float>((rgb >> 16) & 255) / 255.f, static_cast<float>((rgb >> 8) & 255) / 255.f,
            static_cast<float>(rgb & 255) / 255.f, a};
}

// "Over" compositing of straight-alpha colours.
Rgba Over(Rgba dst, Rgba src) {
    const float a = src.a + dst.a * (1 - src.a);
    // With both inputs fully transparent there is no colour to recover, and mix would divide by
    // zero.
    if (a <= 0) return {0, 0, 0, 0};
    // Each colour is weighted by the share of it that shows, then divided by the combined alpha to
    // get back to straight alpha. Over an opaque dst, a src alpha of 0.85 gives 0.85 + 0.15 = 1,
    // so the result stays opaque.
    const auto mix = [&](float s, float d) { return (s * src.a + d * dst.a * (1 - src.a)) / a; };
    return {mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), a};
}

// Projects p onto the line a-b and clamps the parameter t to 0..1, so beyond either end the
// distance is to that end point. Comparing the result with a radius therefore draws a thick stroke
// with round caps. The end points must differ, since the squared length is the divisor.
float SegmentDistance(P p, P a, P b) {
    const float vx = b.x - a.x, vy = b.y - a.y;
    const float t = std::clamp(((p.x - a.x) * vx + (p.y - a.y) * vy) / (vx * vx + vy * vy), 0.f, 1.f);
    return std::hypot(p.x - (a.x + t * vx), p.y - (a.y + t * vy));
}

// Even-odd test: a ray towards +x flips the flag at each edge it crosses, so an odd count means
// inside. The strict comparison on both ends counts a shared vertex consistently and skips
// horizontal edges, which keeps the division by the y difference away from zero.
bool Inside(P p, const std::vector<P>& poly) {
    bool in = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++)
        if ((poly[i].y > p.y) != (poly[j].y > p.y) &&
            p.x < (poly[j].x - poly[i].x) * (p.y - poly[i].y) / (poly[j].y - poly[i].y) + poly[i].x)
            in = !in;
    return in;
}

// qx and qy measure how far p lies beyond the inner square on each axis, and are zero within it.
// With radius 0.19 the inner half-width is 0.31, so (0.95, 0.95) gives 0.14 on both axes, a
// distance of 0.198, and falls outside the corner.
bool InRoundedSquare(P p, float radius) {
    const float qx = std::max(std::fabs(p.x - 0.5f) - (0.5f - radius), 0.f);
    const float qy = std::max(std::fabs(p.y - 0.5f) - (0.5f - radius), 0.f);
    return std::hypot(qx, qy) <= radius;
}

// The colour at one point of the unit tile (y down).
Rgba Shade(P p) {
    // From here on the base colour is opaque, so a sample ends up either clear or solid; soft
    // edges come only from the averaging in main(). Later shapes cover earlier ones, so the order
    // of the tests is the stacking order.
    if (!InRoundedSquare(p, 0.19f)) return {0, 0, 0, 0};
    const Rgba top = Hex(0x2c3580), bottom = Hex(0x0b0b1c);
    Rgba c{top.r + (bottom.r - top.r) * p.y, top.g + (bottom.g - top.g) * p.y,
           top.b + (bottom.b - top.b) * p.y, 1};
    // The menu's slanted speed stripes.
    const float slant = p.y + (p.x - 0.5f) * 0.22f;
    // The slant term makes the stripes rise to the right: this one is centred on y = 0.41 at the
    // left edge and 0.19 at the right.
    if (std::fabs(slant - 0.30f) < 0.030f) c = Over(c, Hex(0xff8c1e, 0.85f));
    if (std::fabs(slant - 0.38f) < 0.022f) c = Over(c, Hex(0x3c8cff, 0.75f));
    if (std::fabs(slant - 0.445f) < 0.016f) c = Over(c, Hex(0xffd23c, 0.7f));
    // The road.
    if (p.y > 0.83f) c = Over(c, Hex(0x3a3d45));
    // Dashes repeat every 0.16 and are painted for 0.09 of it. Adding 1 shifts the phase by 0.04,
    // so the dash at the left edge ends at x = 0.05.
    if (p.y > 0.83f && p.y < 0.845f && std::fmod(p.x + 1.f, 0.16f) < 0.09f) c = Over(c, Hex(0xf2f2ea));
    // Two wheels: tyre, orange rim, hub.
    for (P w : {P{0.29f, 0.69f}, P{0.73f, 0.69f}}) {
        const float d = std::hypot(p.x - w.x, p.y - w.y);
        if (d < 0.14f) c = Over(c, Hex(0x232327));
        if (d < 0.095f && d > 0.072f) c = Over(c, Hex(0xff8c1e));
        if (d < 0.03f) c = Over(c, Hex(0xc9ced6));
    }
    // Swing arm, fork and exhaust.
    if (SegmentDistance(p, {0.29f, 0.69f}, {0.47f, 0.62f}) < 0.02f) c = Over(c, Hex(0x1c1c22));
    if (SegmentDistance(p, {0.66f, 0.45f}, {0.73f, 0.69f}) < 0.018f) c = Over(c, Hex(0xc9ced6));
    if (SegmentDistance(p, {0.25f, 0.57f}, {0.43f, 0.60f}) < 0.02f) c = Over(c, Hex(0xc9ced6));
    // The painted body: tail, tank and fairing, and the seat.
    static const std::vector<P> body = {{0.22f, 0.50f}, {0.36f, 0.50f}, {0.48f, 0.42f}, {0.64f, 0.41f},
                                        {0.76f, 0.52f}, {0.70f, 0.60f}, {0.50f, 0.63f}, {0.38f, 0.58f}};
    // The polygons are static because this function runs once per sample, over a million times for
    // a 256-pixel icon.
    if (Inside(p, body)) c = Over(c, Hex(0xe63232));
    static const std::vector<P> seat = {{0.25f, 0.47f}, {0.40f, 0.45f}, {0.44f, 0.49f}, {0.26f, 0.51f}};
    if (Inside(p, seat)) c = Over(c, Hex(0x1c1c22));
    static const std::vector<P> screen = {{0.62f, 0.41f}, {0.67f, 0.32f}, {0.71f, 0.34f}, {0.68f, 0.44f}};
    if (Inside(p, screen)) c = Over(c, Hex(0x7fa6d9, 0.9f));
    // The crouched rider: leg, back, arm and helmet.
    if (SegmentDistance(p, {0.36f, 0.46f}, {0.46f, 0.56f}) < 0.035f) c = Over(c, Hex(0x2d2f36));
    if (SegmentDistance(p, {0.36f, 0.45f}, {0.52f, 0.33f}) < 0.045f) c = Over(c, Hex(0x2e6fd1));
    if (SegmentDistance(p, {0.52f, 0.35f}, {0.64f, 0.42f}) < 0.022f) c = Over(c, Hex(0x2e6fd1));
    if (std::hypot(p.x - 0.56f, p.y - 0.27f) < 0.068f) c = Over(c, Hex(0xf4c430));
    // The x limit cuts off the back of the circle, leaving the visor on the front of the helmet.
    if (std::hypot(p.x - 0.585f, p.y - 0.275f) < 0.035f && p.x > 0.575f) c = Over(c, Hex(0x2b3d5c));
    return c;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUT.png [SIZE]\n", argv[0]);
        return 2;
    }
    // Text that is not a number makes atoi return 0, which the clamp raises to 16.
    const int size = argc > 2 ? std::clamp(std::atoi(argv[2]), 16, 1024) : 256;
    constexpr int kSamples = 4;  // per axis, for smooth edges
    std::vector<unsigned char> rgba(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            std::array<float, 4> sum{};
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    // Samples sit at the centres of a 4 by 4 grid inside the pixel, at offsets
                    // 0.125, 0.375, 0.625 and 0.875, then scale to the unit tile.
                    const P p{(static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamples) /
                                  static_cast<float>(size),
                              (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSamples) /
                                  static_cast<float>(size)};
                    const Rgba c = Shade(p);
                    // Colours are summed weighted by alpha, so clear samples outside the tile do
                    // not darken its edge.
                    sum[0] += c.r * c.a;
                    sum[1] += c.g * c.a;
                    sum[2] += c.b * c.a;
                    sum[3] += c.a;
                }
            unsigned char* out =
                &rgba[(static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4];
            const float a = sum[3] / (kSamples * kSamples);
            // Dividing by the summed alpha restores straight alpha. With 8 of 16 samples covered,
            // the colour stays at full strength and alpha becomes 128. A pixel with no coverage is
            // written as zeros.
            for (int i = 0; i < 3; ++i)
                out[i] =
                    static_cast<unsigned char>(std::lround(255.f * (sum[3] > 0 ? sum[i] / sum[3] : 0.f)));
            out[3] = static_cast<unsigned char>(std::lround(255.f * a));
        }
    if (!stbi_write_png(argv[1], size, size, 4, rgba.data(), size * 4)) {
        std::fprintf(stderr, "make_icon: could not write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
