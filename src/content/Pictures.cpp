/*
 * Paints the game's buttons, icons, badges and speed dial in code and hands them out as textures.
 * Canvas holds the pixels: each shape works out how much of a pixel it covers, Shade walks the
 * pixels near the shape, and Blend lays the colour over what is there, so later shapes cover
 * earlier ones. DrawIcon and the picture functions are built from those shapes, and ToTexture
 * copies the result out. Coordinates are in pixels with y growing downward. Buttons, icons and the
 * dial are kept after their first drawing, while badges are drawn anew on each call.
 */
#include "content/Pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "platform/text/FontAtlas.h"

namespace tb::pictures {

namespace {

constexpr float kPi = 3.14159265f;

float Clamp01(float v) {
    return std::clamp(v, 0.f, 1.f);
}

// Signed distance from p to a rounded rectangle (negative inside).
float RoundRectDistance(float px, float py, float x0, float y0, float x1, float y1, float r) {
    const float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
    // Shrinks the box by r, measures the distance to that smaller box, then takes r off again,
    // which rounds the corners. For a box of 100 x 40 with r = 10, the centre gives q = (-40, -10)
    // and a result of -10 - 10 = -20, the distance to the top edge. The radius should be at most
    // half the shorter side, or the shrunken box turns negative.
    const float hx = (x1 - x0) * 0.5f - r, hy = (y1 - y0) * 0.5f - r;
    const float qx = std::fabs(px - cx) - hx, qy = std::fabs(py - cy) - hy;
    const float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - r;
}

Vector4 Mix(const Vector4& a, const Vector4& b, float t) {
    return a + (b - a) * t;
}

// Scales the colour and leaves alpha as it is, as Lighter does, so a shade of a translucent ink is
// equally translucent.
Vector4 Darker(Vector4 c, float k) {
    return {c.x * k, c.y * k, c.z * k, c.w};
}

Vector4 Lighter(Vector4 c, float k) {
    return {c.x + (1 - c.x) * k, c.y + (1 - c.y) * k, c.z + (1 - c.z) * k, c.w};
}

// Counts the edges that a ray to the right of the point crosses; an odd number means inside. The
// height test comes first and rejects level edges, so the division can't be by zero, and it counts
// a corner shared by two edges in a consistent way. An empty list gives false, as the loop doesn't
// run.
bool InsidePolygon(const std::vector<Vector2>& p, float x, float y) {
    bool in = false;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
        if ((p[i].y > y) != (p[j].y > y) && x < (p[j].x - p[i].x) * (y - p[i].y) / (p[j].y - p[i].y) + p[i].x)
            in = !in;
    }
    return in;
}

float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // Holding t within 0 to 1 measures past the ends to the end point itself, which gives lines
    // round caps. From (0, 0) to (10, 0), the point (13, 4) has t = 1 and a distance of 5. A
    // segment of no length counts as a point.
    const float t = len2 > 0 ? Clamp01(glm::dot(p - a, ab) / len2) : 0.f;
    return glm::length(p - (a + ab * t));
}

}  // namespace

// Pixels are stored row by row, so (x, y) lives at y * w + x. Both sizes must not be negative.
Canvas::Canvas(int w, int h, Vector4 clear)
    : w_(w), h_(h), px_(static_cast<size_t>(w) * static_cast<size_t>(h), clear) {}

// Lays colour c over the pixel, with its alpha scaled by the coverage a. Pixels off the canvas are
// dropped.
void Canvas::Blend(int x, int y, const Vector4& c, float a) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    a = Clamp01(a * c.w);
    if (a <= 0.f) return;
    Vector4& d = px_[static_cast<size_t>(y * w_ + x)];
    const float outA = a + d.w * (1.f - a);
    if (outA <= 0.f) return;
    // Colours are stored without alpha multiplied in, hence the division by outA. Half-covering
    // white on an empty pixel gives pure white at alpha 0.5, not grey; on opaque black it gives
    // mid grey at alpha 1.
    const Vector3 rgb = (Vector3(c) * a + Vector3(d) * d.w * (1.f - a)) / outA;
    d = {rgb.x, rgb.y, rgb.z, outA};
}

template <typename Coverage>
void Canvas::Shade(float x0, float y0, float x1, float y1, const Coverage& coverage) {
    // Widens the box by a pixel for the soft edge and clips it to the canvas, so x0 = 3.4 starts
    // at 2. A shape wholly off the canvas leaves an empty range. The callback does its own
    // blending.
    const int ix0 = std::max(0, static_cast<int>(std::floor(x0)) - 1);
    const int iy0 = std::max(0, static_cast<int>(std::floor(y0)) - 1);
    const int ix1 = std::min(w_ - 1, static_cast<int>(std::ceil(x1)) + 1);
    const int iy1 = std::min(h_ - 1, static_cast<int>(std::ceil(y1)) + 1);
    for (int y = iy0; y <= iy1; ++y)
        for (int x = ix0; x <= ix1; ++x) coverage(x, y);
}

void Canvas::RoundRect(float x0, float y0, float x1, float y1, float r, Vector4 top, Vector4 bottom) {
    Shade(x0, y0, x1, y1, [&](int x, int y) {
        const float d =
            RoundRectDistance(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, x0, y0, x1, y1, r);
        // Coverage runs across one pixel around the edge: a pixel centre half a pixel inside is
        // full, one on the edge is half, one half a pixel outside is empty.
        const float a = Clamp01(0.5f - d);
        // The gradient runs from top at y0 to bottom at y1, so y1 must be greater than y0. Passing
        // one colour twice gives a flat fill.
        if (a > 0) Blend(x, y, Mix(top, bottom, Clamp01((static_cast<float>(y) - y0) / (y1 - y0))), a);
    });
}

void Canvas::RoundRectOutline(float x0, float y0, float x1, float y1, float r, float width, Vector4 c) {
    Shade(x0, y0, x1, y1, [&](int x, int y) {
        const float d =
            RoundRectDistance(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, x0, y0, x1, y1, r);
        // One ramp ends the band at the outer edge and the other at width inside it. With a width
        // of 2, d = -1 is fully covered and d = -2.5 not at all.
        const float a = Clamp01(0.5f - d) * Clamp01(d + width + 0.5f);
        if (a > 0) Blend(x, y, c, a);
    });
}

void Canvas::Circle(float cx, float cy, float r, Vector4 c) {
    Shade(cx - r, cy - r, cx + r, cy + r, [&](int x, int y) {
        const float d = std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy) - r;
        const float a = Clamp01(0.5f - d);
        if (a > 0) Blend(x, y, c, a);
    });
}

// r is the outer radius and the band grows inward: r = 45 with a width of 18 covers 27 to 45.
void Canvas::Ring(float cx, float cy, float r, float width, Vector4 c) {
    Shade(cx - r, cy - r, cx + r, cy + r, [&](int x, int y) {
        const float d = std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy);
        const float a = Clamp01(0.5f - (d - r)) * Clamp01(0.5f + (d - (r - width)));
        if (a > 0) Blend(x, y, c, a);
    });
}

// Fewer than three points draw nothing. The last point joins back to the first, and the box of all
// points bounds the pixels to test.
void Canvas::Polygon(const std::vector<Vector2>& p, Vector4 c) {
    if (p.size() < 3) return;
    Vector2 lo = p[0], hi = p[0];
    for (const Vector2& v : p) lo = glm::min(lo, v), hi = glm::max(hi, v);
    constexpr int kS = 4;  // 4 x 4 samples a pixel
    Shade(lo.x, lo.y, hi.x, hi.y, [&](int x, int y) {
        // Tests 16 points in each pixel, at 0.125, 0.375, 0.625 and 0.875 each way, so coverage
        // comes in steps of 1/16.
        int n = 0;
        for (int sy = 0; sy < kS; ++sy)
            for (int sx = 0; sx < kS; ++sx)
                if (InsidePolygon(p, static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kS,
                                  static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kS))
                    ++n;
        if (n) Blend(x, y, c, static_cast<float>(n) / (kS * kS));
    });
}

void Canvas::Line(Vector2 a, Vector2 b, float width, Vector4 c) {
    const float r = width * 0.5f;
    // The box is widened by half the width on all sides, to hold the sides and round caps of a
    // level or upright line.
    Shade(std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::max(a.x, b.x) + r, std::max(a.y, b.y) + r,
          [&](int x, int y) {
              const float d =
                  SegmentDistance({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}, a, b) - r;
              const float cov = Clamp01(0.5f - d);
              if (cov > 0) Blend(x, y, c, cov);
          });
}

// Centres one line on (cx, cy) and returns its width in pixels. Without the font, or with no text,
// it draws nothing and returns 0.
float Canvas::Text(const std::string& utf8, float cx, float cy, float size, Vector4 c) {
    const text::FontAtlas* atlas = text::FontAtlas::Get(text::FontStyle::Bold);
    if (!atlas || utf8.empty()) return 0.f;
    // The glyph positions come from the atlas, but the pixels they point into belong to its sheet,
    // so the sizes below are the sheet's.
    const text::FontAtlas* sheet = atlas->sheet();
    const std::u32string line = text::DecodeUtf8(utf8);
    const float width = atlas->MeasureLine(line, size);
    std::vector<text::GlyphQuad> quads;
    // Capitals sit centred on cy.
    atlas->LayoutLine(line, size, cx - width * 0.5f, cy + size * 0.36f, quads);
    const auto& cov = sheet->pixels();
    const int sw = sheet->width(), sh = sheet->height();
    auto sample = [&](float u, float v) {
        // Blends the four nearest texels. Their centres lie at halves, hence the -0.5: on a sheet
        // 256 wide, u = 0.5 gives 127.5, an even mix of texels 127 and 128. Reads past the border
        // are held at the edge texel.
        const float fx = u * static_cast<float>(sw) - 0.5f, fy = v * static_cast<float>(sh) - 0.5f;
        const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
        const float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
        auto at = [&](int x, int y) {
            x = std::clamp(x, 0, sw - 1), y = std::clamp(y, 0, sh - 1);
            return static_cast<float>(cov[static_cast<size_t>(y * sw + x)]) / 255.f;
        };
        return (at(x0, y0) * (1 - tx) + at(x0 + 1, y0) * tx) * (1 - ty) +
               (at(x0, y0 + 1) * (1 - tx) + at(x0 + 1, y0 + 1) * tx) * ty;
    };
    for (const text::GlyphQuad& q : quads) {
        // Skips glyphs with no area, whose size would be a divisor below.
        if (q.x1 <= q.x0 || q.y1 <= q.y0) continue;
        Shade(q.x0, q.y0, q.x1, q.y1, [&](int x, int y) {
            const float fx = (static_cast<float>(x) + 0.5f - q.x0) / (q.x1 - q.x0);
            const float fy = (static_cast<float>(y) + 0.5f - q.y0) / (q.y1 - q.y0);
            // Shade also visits pixels just outside the quad, and those would pick up whatever
            // lies beside the glyph on the sheet. The return skips this one pixel.
            if (fx < 0 || fx > 1 || fy < 0 || fy > 1) return;
            const float a = sample(q.u0 + (q.u1 - q.u0) * fx, q.v0 + (q.v1 - q.v0) * fy);
            if (a > 0.01f) Blend(x, y, c, a);
        });
    }
    return width;
}

// Darkens a pressed face from within: fully at the top, fading out depth below it, and along every
// edge, fading out over half that depth. depth must be above zero.
void Canvas::InnerShadow(float x0, float y0, float x1, float y1, float r, float depth, float strength) {
    Shade(x0, y0, x1, y1, [&](int x, int y) {
        const float d =
            RoundRectDistance(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, x0, y0, x1, y1, r);
        if (d > 0) return;
        const float fromTop = Clamp01(1.f - (static_cast<float>(y) - y0) / depth);
        const float fromEdge = Clamp01(1.f + d / (depth * 0.5f));
        // Takes the stronger of the two, so they don't add up in the corners. With depth 24 and
        // strength 0.45, a point 6 pixels below the middle of the top has 0.75 and 0.5, and gets
        // 0.75 * 0.45, about 0.34.
        const float a = std::max(fromTop, fromEdge) * strength;
        if (a > 0) Blend(x, y, {0, 0, 0, 1}, a);
    });
}

// Copies the pixels, so the canvas can go afterwards. Repeat is turned off so that one edge
// doesn't blend with the opposite one when the picture is scaled.
TexturePtr Canvas::ToTexture(const std::string& name) const {
    auto t = std::make_shared<Texture>(w_, h_);
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) t->SetPixel(x, y, px_[static_cast<size_t>(y * w_ + x)]);
    t->repeat = false;
    t->name = name;
    return t;
}

void DrawIcon(Canvas& c, Icon icon, float cx, float cy, float s, Vector4 col) {
    // Icons are drawn in a box from -1 to 1 with y downward, and P turns that into pixels. For a
    // size of 120 at (64, 64), P(0.8, 0) is (112, 64). Stroke widths and radii are given in h too,
    // so an icon keeps its shape at all sizes.
    const float h = s * 0.5f;
    auto P = [&](float x, float y) { return Vector2{cx + x * h, cy + y * h}; };
    switch (icon) {
        case Icon::None:
            break;
        case Icon::Play:
            c.Polygon({P(-0.55f, -0.75f), P(0.8f, 0), P(-0.55f, 0.75f)}, col);
            break;
        case Icon::Pause:
            c.RoundRect(cx - 0.6f * h, cy - 0.75f * h, cx - 0.15f * h, cy + 0.75f * h, 0.1f * h, col, col);
            c.RoundRect(cx + 0.15f * h, cy - 0.75f * h, cx + 0.6f * h, cy + 0.75f * h, 0.1f * h, col, col);
            break;
        case Icon::Home:
            c.Polygon({P(0, -0.85f), P(0.9f, -0.05f), P(0.6f, -0.05f), P(0.6f, 0.8f), P(0.18f, 0.8f),
                       P(0.18f, 0.3f), P(-0.18f, 0.3f), P(-0.18f, 0.8f), P(-0.6f, 0.8f), P(-0.6f, -0.05f),
                       P(-0.9f, -0.05f)},
                      col);
            break;
        case Icon::Retry: {
            std::vector<Vector2> arc;
            for (int i = 0; i <= 20; ++i) {
                // Twenty steps cover 279 degrees, starting at -36. With y downward the angle grows
                // clockwise, so the gap is at the top. The round caps of the lines close the
                // joints, and the arrowhead sits on the first point.
                const float a = -0.2f * kPi + 1.55f * kPi * static_cast<float>(i) / 20.f;
                arc.push_back(P(0.62f * std::cos(a), 0.62f * std::sin(a)));
            }
            for (size_t i = 1; i < arc.size(); ++i) c.Line(arc[i - 1], arc[i], 0.26f * h, col);
            const Vector2 e = arc.front();
            c.Polygon({e + Vector2{-0.45f * h, -0.05f * h}, e + Vector2{0.35f * h, -0.05f * h},
                       e + Vector2{-0.05f * h, 0.45f * h}},
                      col);
            break;
        }
        case Icon::Share:
            c.Line(P(-0.5f, 0), P(0.5f, -0.5f), 0.16f * h, col);
            c.Line(P(-0.5f, 0), P(0.5f, 0.5f), 0.16f * h, col);
            c.Circle(cx - 0.5f * h, cy, 0.26f * h, col);
            c.Circle(cx + 0.5f * h, cy - 0.5f * h, 0.26f * h, col);
            c.Circle(cx + 0.5f * h, cy + 0.5f * h, 0.26f * h, col);
            break;
        case Icon::Store:
            c.Polygon({P(-0.9f, -0.6f), P(-0.55f, -0.6f), P(-0.35f, 0.25f), P(0.65f, 0.25f), P(0.85f, -0.4f),
                       P(-0.42f, -0.4f), P(-0.47f, -0.6f)},
                      col);
            c.Polygon({P(-0.43f, -0.3f), P(0.8f, -0.3f), P(0.62f, 0.18f), P(-0.32f, 0.18f)}, col);
            c.Circle(cx - 0.2f * h, cy + 0.55f * h, 0.16f * h, col);
            c.Circle(cx + 0.5f * h, cy + 0.55f * h, 0.16f * h, col);
            break;
        case Icon::More:
            for (float x : {-0.6f, 0.f, 0.6f}) c.Circle(cx + x * h, cy, 0.2f * h, col);
            break;
        case Icon::Star: {
            std::vector<Vector2> star;
            for (int i = 0; i < 10; ++i) {
                // Ten points, 36 degrees apart, alternate between radius 0.9 and 0.38. Starting at
                // -90 degrees puts the first tip at the top.
                const float a = -kPi / 2 + kPi * static_cast<float>(i) / 5.f;
                const float r = (i % 2) ? 0.38f : 0.9f;
                star.push_back(P(r * std::cos(a), r * std::sin(a)));
            }
            c.Polygon(star, col);
            break;
        }
        case Icon::Camera:
            c.RoundRect(cx - 0.85f * h, cy - 0.45f * h, cx + 0.85f * h, cy + 0.65f * h, 0.18f * h, col, col);
            c.RoundRect(cx - 0.3f * h, cy - 0.7f * h, cx + 0.3f * h, cy - 0.3f * h, 0.08f * h, col, col);
            // The darker disc goes first and the smaller plain one over it, leaving a dark ring as
            // the lens.
            c.Circle(cx, cy + 0.1f * h, 0.36f * h, Darker(col, 0.25f));
            c.Circle(cx, cy + 0.1f * h, 0.22f * h, col);
            break;
        case Icon::Kick:  // a boot, toe to the left
            c.Polygon({P(-0.05f, -0.9f), P(0.45f, -0.9f), P(0.45f, 0.35f), P(0.7f, 0.55f), P(0.7f, 0.8f),
                       P(-0.85f, 0.8f), P(-0.85f, 0.45f), P(-0.35f, 0.3f), P(-0.05f, 0.1f)},
                      col);
            c.Line(P(-0.85f, 0.62f), P(0.7f, 0.62f), 0.1f * h, Darker(col, 0.4f));
            break;
        case Icon::Punch:  // a fist
            c.RoundRect(cx - 0.7f * h, cy - 0.55f * h, cx + 0.55f * h, cy + 0.45f * h, 0.3f * h, col, col);
            c.RoundRect(cx - 0.45f * h, cy + 0.3f * h, cx + 0.35f * h, cy + 0.85f * h, 0.12f * h, col, col);
            for (float x : {-0.38f, -0.06f, 0.26f})
                c.Line(P(x, -0.5f), P(x, -0.05f), 0.07f * h, Darker(col, 0.45f));
            c.Polygon({P(0.3f, -0.1f), P(0.85f, -0.25f), P(0.85f, 0.2f), P(0.4f, 0.3f)}, col);
            break;
        case Icon::Nitro:  // a flame
            c.Polygon({P(0, -0.95f), P(0.55f, -0.15f), P(0.6f, 0.35f), P(0.3f, 0.8f), P(-0.3f, 0.8f),
                       P(-0.6f, 0.35f), P(-0.45f, -0.2f), P(-0.2f, 0.1f)},
                      col);
            c.Polygon({P(0.02f, -0.2f), P(0.3f, 0.25f), P(0.18f, 0.65f), P(-0.18f, 0.65f), P(-0.28f, 0.3f)},
                      Lighter(col, 0.7f));
            break;
        case Icon::Magnet: {
            // A horseshoe open at the top, its tips white.
            std::vector<Vector2> u;
            u.push_back(P(-0.8f, -0.75f));
            for (int i = 0; i <= 16; ++i) {
                // The outline goes down the left side, along the outer curve to the right, then
                // back along the inner curve, so a single polygon makes the U. Its lowest points
                // are y = 0.85 outside and 0.45 inside, which keeps the 0.4 thickness of the arms.
                const float a = kPi - kPi * static_cast<float>(i) / 16.f;
                u.push_back(P(0.8f * std::cos(a), 0.05f + 0.8f * std::sin(a)));
            }
            u.push_back(P(0.8f, -0.75f));
            u.push_back(P(0.4f, -0.75f));
            for (int i = 0; i <= 16; ++i) {
                const float a = kPi * static_cast<float>(i) / 16.f;
                u.push_back(P(0.4f * std::cos(a), 0.05f + 0.4f * std::sin(a)));
            }
            u.push_back(P(-0.4f, -0.75f));
            c.Polygon(u, col);
            const Vector4 tip{1, 1, 1, col.w};
            c.RoundRect(cx - 0.8f * h, cy - 0.75f * h, cx - 0.4f * h, cy - 0.42f * h, 0, tip, tip);
            c.RoundRect(cx + 0.4f * h, cy - 0.75f * h, cx + 0.8f * h, cy - 0.42f * h, 0, tip, tip);
            break;
        }
        case Icon::Left:
        case Icon::Back:
            c.Polygon({P(0.45f, -0.8f), P(-0.5f, 0), P(0.45f, 0.8f), P(0.45f, 0.35f), P(0.05f, 0),
                       P(0.45f, -0.35f)},
                      col);
            break;
        case Icon::Right:
            c.Polygon({P(-0.45f, -0.8f), P(0.5f, 0), P(-0.45f, 0.8f), P(-0.45f, 0.35f), P(-0.05f, 0),
                       P(-0.45f, -0.35f)},
                      col);
            break;
        case Icon::Check:
            c.Line(P(-0.65f, 0.05f), P(-0.15f, 0.55f), 0.3f * h, col);
            c.Line(P(-0.15f, 0.55f), P(0.7f, -0.55f), 0.3f * h, col);
            break;
        case Icon::Cross:
            c.Line(P(-0.55f, -0.55f), P(0.55f, 0.55f), 0.3f * h, col);
            c.Line(P(-0.55f, 0.55f), P(0.55f, -0.55f), 0.3f * h, col);
            break;
        case Icon::Lock:
            // The body is drawn after the ring and hides its lower part, so what remains looks
            // like the shackle.
            c.Ring(cx, cy - 0.25f * h, 0.45f * h, 0.18f * h, col);
            c.RoundRect(cx - 0.65f * h, cy - 0.15f * h, cx + 0.65f * h, cy + 0.8f * h, 0.12f * h, col, col);
            c.Circle(cx, cy + 0.25f * h, 0.13f * h, Darker(col, 0.3f));
            break;
        case Icon::Coin:
            // The coin keeps its own gold and takes only the alpha from col.
            c.Circle(cx, cy, 0.85f * h, {0.88f, 0.56f, 0.05f, col.w});
            c.Circle(cx, cy, 0.68f * h, {1.f, 0.82f, 0.2f, col.w});
            c.Text("$", cx, cy, 0.95f * h, {0.85f, 0.5f, 0.02f, col.w});
            break;
        case Icon::Exit:
            c.RoundRect(cx - 0.8f * h, cy - 0.8f * h, cx + 0.1f * h, cy + 0.8f * h, 0.1f * h, col, col);
            c.RoundRect(cx - 0.62f * h, cy - 0.62f * h, cx - 0.08f * h, cy + 0.62f * h, 0.05f * h,
                        Darker(col, 0.3f), Darker(col, 0.3f));
            c.Line(P(-0.1f, 0), P(0.6f, 0), 0.22f * h, col);
            c.Polygon({P(0.45f, -0.4f), P(0.95f, 0), P(0.45f, 0.4f)}, col);
            break;
    }
}

namespace {

// Returns two pictures, the released button first and the pressed one second; callers rely on that
// order. Each is painted from the back forward: rim, face, gloss or shadow, then icon and label.
std::vector<TexturePtr> Draw(const ButtonLook& look) {
    std::vector<TexturePtr> out;
    const auto w = static_cast<float>(look.width), h = static_cast<float>(look.height);
    for (int pressed = 0; pressed < 2; ++pressed) {
        Canvas c(look.width, look.height);
        // A pressed face moves down by 4% of the height, 4 pixels on a button 100 high.
        const float sink = pressed ? h * 0.04f : 0.f;
        const Vector4 base = pressed ? Darker(look.color, 0.72f) : look.color;
        const Vector4 top = Lighter(base, pressed ? 0.05f : 0.28f), bottom = Darker(base, 0.7f);
        // Taken from the look's colour and not from base, so the rim stays the same in both
        // pictures.
        const Vector4 edge = Darker(look.color, 0.42f);
        if (look.round) {
            const float r = std::min(w, h) * 0.5f - 2.f;
            c.Circle(w * 0.5f, h * 0.5f + 1.f, r, edge);
            // The lighter disc is smaller and sits higher than the dark one, leaving a dark
            // crescent below that gives the button thickness. On a 128-pixel button r is 62, and
            // the discs are about 56 and 52 in radius.
            c.Circle(w * 0.5f, h * 0.5f + sink, r - r * 0.09f, bottom);
            c.Circle(w * 0.5f, h * 0.5f - r * 0.06f + sink, r - r * 0.16f, top);
            if (!pressed) c.Circle(w * 0.5f, h * 0.5f - r * 0.38f, r * 0.42f, {1, 1, 1, 0.18f});
        } else {
            const float rad = h * 0.28f, m = 3.f;
            c.RoundRect(m, m + 2.f, w - m, h - m + 1.f, rad, edge, edge);
            // Only the top edge sinks when pressed; the bottom stays put. At a height of 100 the
            // face spans 6 to 94 released and 10 to 94 pressed. Its radius is 3 less than the
            // rim's, to match the inset.
            c.RoundRect(m + 3.f, m + 3.f + sink, w - m - 3.f, h - m - 3.f, rad - 3.f, top, bottom);
            if (pressed) {
                c.InnerShadow(m + 3.f, m + 3.f, w - m - 3.f, h - m - 3.f, rad - 3.f, h * 0.3f, 0.45f);
            } else {
                // A glossy band over the upper half.
                c.RoundRect(m + 10.f, m + 7.f, w - m - 10.f, h * 0.46f, rad * 0.7f, {1, 1, 1, 0.32f},
                            {1, 1, 1, 0.04f});
            }
            c.RoundRectOutline(m + 3.f, m + 3.f + sink, w - m - 3.f, h - m - 3.f, rad - 3.f, 2.f,
                               {1, 1, 1, pressed ? 0.12f : 0.35f});
        }
        const Vector4 ink{1, 1, 1, 1}, shadow{0, 0, 0, 0.45f};
        // Icon and label sink by 7% of the height in all when pressed, a little more than the face
        // itself.
        const float cy = h * 0.5f + sink + (pressed ? h * 0.03f : 0.f);
        const bool iconOnly = look.label.empty();
        const float iconSize = iconOnly ? std::min(w, h) * (look.round ? 0.5f : 0.62f) : h * 0.52f;
        const float textSize = look.round ? h * 0.2f : h * 0.4f;
        if (look.round) {
            // With a label the icon moves up by 8% of the height, to make room for the text below
            // the centre.
            const float iy = look.label.empty() ? cy : cy - h * 0.08f;
            if (look.icon != Icon::None) {
                // The dark copy, shifted by a few pixels, has to be drawn first so that the white
                // one covers it.
                DrawIcon(c, look.icon, w * 0.5f + 2.f, iy + 3.f, iconSize, shadow);
                DrawIcon(c, look.icon, w * 0.5f, iy, iconSize, ink);
            }
            if (!look.label.empty()) {
                c.Text(look.label, w * 0.5f + 2.f, cy + h * 0.27f + 2.f, textSize, shadow);
                c.Text(look.label, w * 0.5f, cy + h * 0.27f, textSize, ink);
            }
        } else {
            // The same font Canvas::Text uses, so the width measured here is the width drawn
            // later.
            const text::FontAtlas* atlas = text::FontAtlas::Get(text::FontStyle::Bold);
            const float tw = atlas && !iconOnly ? atlas->MeasureLine(look.label, textSize) : 0.f;
            // The gap counts only when there is both an icon and a label, so either one alone
            // stays centred.
            const float gap = look.icon != Icon::None && !iconOnly ? h * 0.12f : 0.f;
            const float iw = look.icon != Icon::None ? iconSize : 0.f;
            const float total = tw + gap + iw;
            // Centres icon, gap and text as one group. On a 300 x 100 button with text 120 wide,
            // the total is 52 + 12 + 120 = 184 and left is 58; the icon is centred at 84 and the
            // text at 182, ending 58 from the right.
            const float left = w * 0.5f - total * 0.5f;
            if (look.icon != Icon::None) {
                DrawIcon(c, look.icon, left + iw * 0.5f + 2.f, cy + 3.f, iconSize, shadow);
                DrawIcon(c, look.icon, left + iw * 0.5f, cy, iconSize, ink);
            }
            if (!iconOnly) {
                c.Text(look.label, left + iw + gap + tw * 0.5f + 2.f, cy + 3.f, textSize, shadow);
                c.Text(look.label, left + iw + gap + tw * 0.5f, cy, textSize, ink);
            }
        }
        out.push_back(c.ToTexture(look.label + (pressed ? " pressed" : "")));
    }
    return out;
}

}  // namespace

std::vector<TexturePtr> ButtonPictures(const ButtonLook& look) {
    static std::map<std::string, std::vector<TexturePtr>> cache;
    char key[160];
    // Looks with the same key share their pictures, so a new field of ButtonLook that changes the
    // drawing has to be added here. Colours are compared to three decimals.
    std::snprintf(key, sizeof key, "%s|%d|%.3f,%.3f,%.3f|%dx%d|%d", look.label.c_str(),
                  static_cast<int>(look.icon), look.color.x, look.color.y, look.color.z, look.width,
                  look.height, look.round ? 1 : 0);
    std::vector<TexturePtr>& pics = cache[key];
    // An empty list means the look is new, because Draw returns two pictures whenever it runs.
    if (pics.empty()) pics = Draw(look);
    return pics;
}

// Drawn on the first call and shared from then on.
TexturePtr SpeedDial() {
    static TexturePtr dial;
    if (dial) return dial;
    constexpr int kSize = 256;
    Canvas c(kSize, kSize);
    const float m = kSize * 0.5f;
    c.Circle(m, m, m - 2.f, {0.75f, 0.78f, 0.85f, 1});
    c.Circle(m, m, m - 10.f, {0.07f, 0.08f, 0.12f, 1});
    c.Ring(m, m, m - 10.f, 3.f, {1, 1, 1, 0.25f});
    // From 240 degrees on the left, clockwise over the top to -60 on the right (0 to 240 km/h).
    for (int v = 0; v <= 240; v += 10) {
        // One degree per km/h: 0 stands at 210 degrees, 120 at 90, straight up, and 240 at -30.
        // Anything that points at the dial has to use the same angles.
        const float a = (210.f - static_cast<float>(v)) * kPi / 180.f;
        const bool major = v % 40 == 0;
        const Vector4 col = v >= 180 ? Vector4{1.f, 0.3f, 0.25f, 1} : Vector4{1, 1, 1, 0.9f};
        const float r0 = m - 18.f, r1 = major ? m - 40.f : m - 30.f;
        // The sine is subtracted because y grows downward while these angles turn
        // counterclockwise.
        c.Line({m + r0 * std::cos(a), m - r0 * std::sin(a)}, {m + r1 * std::cos(a), m - r1 * std::sin(a)},
               major ? 5.f : 2.5f, col);
        // Every fourth tick, at 0, 40 and so on to 240, is longer and thicker and carries its
        // number, set further in so the two don't touch.
        if (major) {
            const float rt = m - 62.f;
            c.Text(std::to_string(v), m + rt * std::cos(a), m - rt * std::sin(a), 20.f, col);
        }
    }
    c.Text("km/h", m, m + 52.f, 20.f, {0.72f, 0.76f, 0.88f, 1});
    dial = c.ToTexture("speed dial");
    return dial;
}

TexturePtr IconPicture(Icon icon, Vector4 color) {
    static std::map<std::string, TexturePtr> cache;
    char key[64];
    // The alpha is part of the key, so a faded icon gets a picture of its own.
    std::snprintf(key, sizeof key, "%d|%.3f,%.3f,%.3f,%.3f", static_cast<int>(icon), color.x, color.y,
                  color.z, color.w);
    TexturePtr& t = cache[key];
    if (!t) {
        Canvas c(128, 128);
        // A size of 120 on a 128-pixel canvas leaves 4 pixels free on each side for the soft
        // edges.
        DrawIcon(c, icon, 64, 64, 120, color);
        t = c.ToTexture("icon");
    }
    return t;
}

// Makes a new texture on each call, so a caller that shows the badge repeatedly should hold on to
// it.
TexturePtr Badge(const std::string& word, Vector4 color) {
    Canvas c(128, 128);
    std::vector<Vector2> burst;
    for (int i = 0; i < 24; ++i) {
        const float a = kPi * 2.f * static_cast<float>(i) / 24.f;
        // Alternating radii of 62 and 52 make twelve spikes. The disc of 48 drawn over them leaves
        // the darker burst showing as a border.
        const float r = (i % 2) ? 52.f : 62.f;
        burst.push_back({64 + r * std::cos(a), 64 + r * std::sin(a)});
    }
    c.Polygon(burst, Darker(color, 0.6f));
    c.Circle(64, 64, 48, color);
    c.Text(word, 64, 64, 30.f, {1, 1, 1, 1});
    return c.ToTexture("badge " + word);
}

}  // namespace tb::pictures
