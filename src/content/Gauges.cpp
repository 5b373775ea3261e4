// Gauge pictures: shapes as distances, painted pixel by pixel with soft edges.
#include "content/Gauges.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "content/ModelKit.h"
#include "platform/text/FontAtlas.h"

namespace tb::models {

namespace {

// Clamps before converting, because a float outside the byte's range has no defined conversion,
// then rounds to nearest: 0.5 becomes 128.
uint8_t Byte(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
}

// Straight-alpha painting: every shape is drawn "over" what is there, with its edge softened
// across one pixel.
class Painter {
  public:
    // The painter keeps a reference, so the texture must outlive it. Only alpha is cleared, at
    // four bytes a pixel; the colour left underneath has no weight in Over() while alpha is 0.
    explicit Painter(Texture& t) : t_(t) {
        // Transparent but coloured like the ink, so filtered edges do not turn dark.
        for (size_t i = 0; i < t_.pixels().size(); i += 4) t_.pixels()[i + 3] = 0;
    }

    // `coverage` gives 0..1 for a pixel centre; `color` may vary across the picture.
    void Fill(const std::function<float(Vector2)>& coverage, const std::function<Vector4(Vector2)>& color) {
        for (int y = 0; y < t_.height(); ++y)
            for (int x = 0; x < t_.width(); ++x) {
                // Shapes are measured at pixel centres. With an even picture size the middle falls
                // between four pixels, so round shapes come out symmetric.
                const Vector2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
                const float c = coverage(p);
                if (c > 0) Over(x, y, color(p), c);
            }
    }
    // One colour for the whole shape, passed on to the general Fill().
    void Fill(const std::function<float(Vector2)>& coverage, Vector4 color) {
        Fill(coverage, [color](Vector2) { return color; });
    }

    // Lays the line out around `centre`, then copies each glyph from the font's sheet with its
    // coverage as the ink's strength. Dividing by kBakeSize brings the font's metrics from the
    // size of the sheet to `size`.
    void Text(const std::string& s, Vector2 centre, float size, Vector4 color) {
        const text::FontAtlas* font = text::FontAtlas::Get(text::FontStyle::Bold);
        // Without a font the picture simply has no lettering. The finished pictures are kept, so
        // it stays that way for later callers; the font has to be available before the first one
        // asks.
        if (!font) return;
        const text::FontAtlas& sheet = *font->sheet();
        const float width = font->MeasureLine(s, size);
        std::vector<text::GlyphQuad> quads;
        font->LayoutLine(
            text::DecodeUtf8(s), size, centre.x - width * 0.5f,
            centre.y + (font->ascent() + font->descent()) * 0.5f * size / text::FontAtlas::kBakeSize, quads);
        for (const text::GlyphQuad& q : quads)
            for (int y = static_cast<int>(q.y0); y <= static_cast<int>(q.y1); ++y)
                for (int x = static_cast<int>(q.x0); x <= static_cast<int>(q.x1); ++x) {
                    const float u =
                        q.u0 + (q.u1 - q.u0) * ((static_cast<float>(x) + 0.5f - q.x0) / (q.x1 - q.x0));
                    const float v =
                        q.v0 + (q.v1 - q.v0) * ((static_cast<float>(y) + 0.5f - q.y0) / (q.y1 - q.y0));
                    // The loops take in whole pixels at the quad's borders, whose centres can lie
                    // outside it. With x0 = 10.2 and x1 = 18.2, pixel 18 has its centre at 18.5
                    // and is skipped; otherwise it would read beyond the glyph's area of the
                    // sheet. Min and max allow for quads whose texture coordinates run backwards.
                    if (u < std::min(q.u0, q.u1) || u > std::max(q.u0, q.u1) || v < std::min(q.v0, q.v1) ||
                        v > std::max(q.v0, q.v1))
                        continue;
                    Over(x, y, color, Sample(sheet, u, v));
                }
    }

  private:
    // Bilinear reading of the one-byte sheet. Texel centres lie at halves, hence the -0.5:
    // position 10.5 reads texel 10 alone, position 11 an equal mix of 10 and 11. It uses floor
    // because a cast would round -0.5 up to 0.
    static float Sample(const text::FontAtlas& sheet, float u, float v) {
        const float fx = u * static_cast<float>(sheet.width()) - 0.5f;
        const float fy = v * static_cast<float>(sheet.height()) - 0.5f;
        const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
        const float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
        const auto at = [&](int x, int y) {
            x = std::clamp(x, 0, sheet.width() - 1);
            y = std::clamp(y, 0, sheet.height() - 1);
            return static_cast<float>(
                       sheet.pixels()[static_cast<size_t>(y) * static_cast<size_t>(sheet.width()) +
                                      static_cast<size_t>(x)]) /
                   255.f;
        };
        const float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * tx;
        const float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * tx;
        return top + (bottom - top) * ty;
    }

    // Pixels outside the picture are dropped, so shapes and text may hang over its edge.
    void Over(int x, int y, Vector4 c, float coverage) {
        if (x < 0 || y < 0 || x >= t_.width() || y >= t_.height()) return;
        uint8_t* px =
            &t_.pixels()[(static_cast<size_t>(y) * static_cast<size_t>(t_.width()) + static_cast<size_t>(x)) *
                         4];
        const float sa = std::clamp(c.w * coverage, 0.f, 1.f);
        const float da = static_cast<float>(px[3]) / 255.f;
        const float a = sa + da * (1 - sa);
        for (int k = 0; k < 3; ++k) {
            const float d = static_cast<float>(px[k]) / 255.f;
            const float s = k == 0 ? c.x : (k == 1 ? c.y : c.z);
            // Straight alpha needs the sum divided by the resulting alpha. On an empty pixel that
            // gives the pure ink colour at low alpha; half-covering white on opaque black gives
            // mid grey. The test avoids dividing by zero when both are transparent.
            const float mixed = a > 0 ? (s * sa + d * da * (1 - sa)) / a : s;
            px[k] = Byte(mixed);
        }
        px[3] = Byte(a);
    }

    Texture& t_;
};

// Distances are negative inside a shape. Coverage falls from 1 at -0.5 through 0.5 on the outline
// to 0 at +0.5, a ramp one pixel wide.
float Soft(float signedDistance) {
    return std::clamp(0.5f - signedDistance, 0.f, 1.f);
}

// Clamping `t` to the ends gives lines drawn from this distance round caps. The lower bound on the
// divisor covers a == b, where the result is the distance to that point.
float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.f, 1.f);
    return glm::length(p - (a + ab * t));
}

// Clockwise angle from straight up, in degrees, of a point around the centre.
float AngleOf(Vector2 p, Vector2 c) {
    // The arguments are swapped and y negated because the angle starts at straight up while y
    // grows downward: right of the centre is 90, left is -90. GaugeDirection() is the inverse.
    const float a = glm::degrees(std::atan2(p.x - c.x, -(p.y - c.y)));
    return a;
}

// Degrees on the dial for a number of revolutions, as the needle turns.
float DialAngle(float rpm) {
    return rpm / 20.f - 175.f;
}

bool WithinArc(float angle, float from, float to) {
    // Angles wrap at +-180; the scale spans -175 .. 100.
    float a = angle;
    // Moves angles before the start round to the far end, so an arc may run past 180: for 170 to
    // 190, an angle of -175 becomes 185 and counts as inside.
    if (a < from - 1e-3f) a += 360.f;
    return a >= from && a <= to;
}

constexpr Vector2 kCentre{kGaugeSize * 0.5f, kGaugeSize * 0.5f};
// 126 pixels; the margin of 2 leaves room for the softened edge.
constexpr float kRim = kGaugeSize * 0.5f - 2.f;

const Vector4 kOrangeInk = Hex(0xff8f1a);
const Vector4 kRedInk = Hex(0xf2424a);
const Vector4 kFace = Hex(0x161a2c);
const Vector4 kFaceEdge = Hex(0x2b3152);

// Painted from back to front, each Fill() covering the ones before it, so the order of the calls
// is the order of the layers. The shrinking discs leave a dark ring 3 pixels wide and a metal one
// of 6 around the face.
TexturePtr PaintDial() {
    auto t = std::make_shared<Texture>(kGaugeSize, kGaugeSize);
    t->name = "tachometer dial";
    t->repeat = false;
    Painter p(*t);
    const auto dist = [](Vector2 q) { return glm::length(q - kCentre); };
    // A dark chrome bezel, then the face with a soft vertical sheen.
    p.Fill([&](Vector2 q) { return Soft(dist(q) - kRim); }, Hex(0x0c0e18));
    p.Fill([&](Vector2 q) { return Soft(dist(q) - (kRim - 3)); },
           [](Vector2 q) { return Hex(0x8d94a8) + (Hex(0x3c4254) - Hex(0x8d94a8)) * (q.y / kGaugeSize); });
    p.Fill([&](Vector2 q) { return Soft(dist(q) - (kRim - 9)); },
           [](Vector2 q) {
               return kFaceEdge + (kFace - kFaceEdge) * std::clamp(q.y / kGaugeSize * 1.4f, 0.f, 1.f);
           });
    // The red zone, a band along the rim from 4500 to 5500.
    const float r0 = kRim - 30, r1 = kRim - 14;
    p.Fill(
        [&](Vector2 q) {
            const float d = dist(q);
            if (!WithinArc(AngleOf(q, kCentre), DialAngle(4500), DialAngle(5500))) return 0.f;
            // The smaller of the two coverages keeps only what is inside the outer radius and
            // outside the inner one. The band's ends are cut by angle alone and are not softened.
            return std::min(Soft(d - r1), Soft(r0 - d));
        },
        Vector4{kRedInk.x, kRedInk.y, kRedInk.z, 0.8f});
    // Ticks: a long one every thousand, a short one every 250.
    for (int rpm = 0; rpm <= 5500; rpm += 250) {
        const bool major = rpm % 1000 == 0;
        const Vector2 dir = GaugeDirection(DialAngle(static_cast<float>(rpm)));
        const Vector2 a = kCentre + dir * (kRim - (major ? 36.f : 26.f));
        const Vector2 b = kCentre + dir * (kRim - 14.f);
        const float half = major ? 2.6f : 1.3f;
        // Ticks over the red zone are white whatever their length, to stand out from the band
        // painted before them.
        const Vector4 ink = rpm >= 4500 ? Hex(0xffffff) : (major ? Hex(0xf4f4f8) : Hex(0xa9b0c8));
        p.Fill([&](Vector2 q) { return Soft(SegmentDistance(q, a, b) - half); }, ink);
        if (major) {
            const Vector2 at = kCentre + dir * (kRim - 54.f);
            p.Text(std::to_string(rpm / 1000), at, 26.f, rpm >= 4500 ? kRedInk : Hex(0xffffff));
        }
    }
    // The orange sweep inside the ticks.
    p.Fill(
        [&](Vector2 q) {
            // A thin ring from radius 113 to 115.5, between the ticks' outer ends at 112 and the
            // edge of the face at 117. It stops at 50 degrees, where the red zone begins.
            const float d = dist(q);
            if (!WithinArc(AngleOf(q, kCentre), DialAngle(0), DialAngle(4500))) return 0.f;
            return std::min(Soft(d - (kRim - 10.5f)), Soft((kRim - 13.f) - d));
        },
        kOrangeInk);
    p.Text("RPM", kCentre + Vector2{-34, 40}, 15.f, Hex(0xa9b0c8));
    p.Text("x1000", kCentre + Vector2{-34, 56}, 12.f, Hex(0x7c84a0));
    return t;
}

TexturePtr PaintNeedle() {
    auto t = std::make_shared<Texture>(kGaugeSize, kGaugeSize);
    t->name = "tachometer needle";
    t->repeat = false;
    Painter p(*t);
    // The tip reaches radius 110, past the inner ends of the ticks. The blade must pass through
    // kCentre, since the picture is turned about its middle to show a value.
    const Vector2 tip = kCentre + Vector2{0, -(kRim - 16)};
    const Vector2 tail = kCentre + Vector2{0, 22};
    // A tapered blade: thicker at the hub, a sharp tip; a dark outline first.
    const auto blade = [&](float grow) {
        // `grow` is copied because it is gone once blade() returns; `tip` and `tail` can be held
        // by reference, as they last as long as the painting does.
        return [&, grow](Vector2 q) {
            const Vector2 ab = tip - tail;
            const float s = std::clamp(glm::dot(q - tail, ab) / glm::dot(ab, ab), 0.f, 1.f);
            // `s` runs from 0 at the tail to 1 at the tip, so the half width shrinks from 4.6 to
            // 1.2 pixels. `grow` widens it evenly for the outline, which is painted first and
            // shows only around the blade.
            const float half = 4.6f - 3.4f * s + grow;
            return Soft(SegmentDistance(q, tail, tip) - half);
        };
    };
    p.Fill(blade(1.6f), Vector4{0.05f, 0.03f, 0.02f, 0.75f});
    p.Fill(blade(0.f), kOrangeInk);
    p.Fill([&](Vector2 q) { return Soft(SegmentDistance(q, kCentre, tip) - 0.9f); }, Hex(0xffe0a8));
    // The hub over the blade's root.
    p.Fill([&](Vector2 q) { return Soft(glm::length(q - kCentre) - 13.f); }, Hex(0x8d94a8));
    p.Fill([&](Vector2 q) { return Soft(glm::length(q - kCentre) - 10.f); }, Hex(0x20243a));
    p.Fill([&](Vector2 q) { return Soft(glm::length(q - kCentre) - 4.f); }, kOrangeInk);
    return t;
}

TexturePtr PaintShiftBar() {
    auto t = std::make_shared<Texture>(128, 26);
    t->name = "power-shift bar";
    t->repeat = false;
    Painter p(*t);
    const auto pill = [](Vector2 q, float inset) {
        const float r = 13.f - inset;
        // The ends sit one radius in from the picture's sides (128 - 13 = 115), so the pill fills
        // it exactly. An inset shortens the radius but leaves these points alone, which makes the
        // border equally wide all round.
        const Vector2 a{13.f, 13.f}, b{115.f, 13.f};
        return Soft(SegmentDistance(q, a, b) - r);
    };
    p.Fill([&](Vector2 q) { return pill(q, 0); }, Hex(0x0c0e18));
    p.Fill([&](Vector2 q) { return pill(q, 2.5f); },
           [](Vector2 q) { return Hex(0x2f8cff) + (Hex(0x12d6ff) - Hex(0x2f8cff)) * (q.x / 128.f); });
    // Slanted speed stripes over the bar.
    p.Fill(
        [&](Vector2 q) {
            // Stripes 5 pixels wide repeat every 16. Each row down shifts them 0.6 pixels to the
            // left, which gives the slant. Multiplying by the pill's coverage keeps them within
            // the bar.
            const float stripe = std::fmod(q.x + q.y * 0.6f, 16.f);
            return pill(q, 2.5f) * (stripe < 5.f ? 0.35f : 0.f);
        },
        Hex(0xffffff));
    p.Text("SHIFT", {64, 13}, 15.f, Hex(0xffffff));
    return t;
}

}  // namespace

// Sine and negative cosine, because zero is up and y points down: 0 gives (0, -1) and 90 gives (1,
// 0).
Vector2 GaugeDirection(float degrees) {
    const float a = glm::radians(degrees);
    return {std::sin(a), -std::cos(a)};
}

// Painted on the first call and kept. All callers get the same texture, so changing its pixels or
// settings changes it for everyone.
TexturePtr TachometerDial() {
    static const TexturePtr t = PaintDial();
    return t;
}

TexturePtr TachometerNeedle() {
    static const TexturePtr t = PaintNeedle();
    return t;
}

TexturePtr PowerShiftBar() {
    static const TexturePtr t = PaintShiftBar();
    return t;
}

}  // namespace tb::models
