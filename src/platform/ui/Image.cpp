#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Texture.h"
#include "platform/ui/UiBatch.h"

namespace tb::ui {

namespace {

constexpr float kPi = 3.14159265358979f;

// The point where a ray from the centre at `angle` (radians, 0 = +x, counter-clockwise) leaves r.
Vector2 RayToEdge(const Rect& r, float angle) {
    const Vector2 c = r.center();
    const float dx = std::cos(angle), dy = std::sin(angle);
    const float hx = r.width() * 0.5f, hy = r.height() * 0.5f;
    // Distances along the ray to a vertical and a horizontal side; the nearer one is where it
    // leaves. A ray almost parallel to a side gets a huge distance, which avoids dividing by zero.
    // In a 200 x 100 rectangle at 45 degrees they are about 141 and 71, so the ray leaves through
    // the top.
    const float tx = std::fabs(dx) > 1e-6f ? hx / std::fabs(dx) : 1e30f;
    const float ty = std::fabs(dy) > 1e-6f ? hy / std::fabs(dy) : 1e30f;
    const float t = std::min(tx, ty);
    return {c.x + dx * t, c.y + dy * t};
}

// The outline of the filled part, star-shaped around the returned centre.
std::vector<Vector2> FillPolygon(const Image& img, const Rect& r, Vector2& centre, bool& closed) {
    closed = true;
    const float f = std::clamp(img.fillAmount, 0.f, 1.f);
    Rect part = r;
    if (img.fillMethod == Image::FillMethod::Horizontal) {
        // Origin 1 fills from the xMax side, other values from xMin. For x from 0 to 200 and a
        // fill of 0.25, that is 150..200 or 0..50.
        if (img.fillOrigin == 1)
            part.xMin = r.xMax - r.width() * f;
        else
            part.xMax = r.xMin + r.width() * f;
    } else if (img.fillMethod == Image::FillMethod::Vertical) {
        if (img.fillOrigin == 1)
            part.yMin = r.yMax - r.height() * f;
        else
            part.yMax = r.yMin + r.height() * f;
    } else {
        centre = r.center();
        if (f <= 0) return {};
        static constexpr float kStartAngle[] = {-kPi / 2, 0, kPi / 2, kPi};  // bottom, right, top, left
        const float start = kStartAngle[std::clamp(img.fillOrigin, 0, 3)];
        // Angles grow counter-clockwise, so a clockwise fill has a negative sweep.
        const float sweep = f * 2 * kPi * (img.fillClockwise ? -1.f : 1.f);
        // Sample the sweep finely, and add the corners it passes so edges stay straight.
        std::vector<float> angles;
        // A full turn gets 64 steps and smaller sweeps a proportional share, with at least two so
        // that a sliver still has an outline.
        const int steps = std::max(2, static_cast<int>(std::ceil(std::fabs(sweep) / (2 * kPi) * 64)));
        for (int i = 0; i <= steps; ++i)
            angles.push_back(start + sweep * static_cast<float>(i) / static_cast<float>(steps));
        const float cornerAngles[4] = {std::atan2(r.height(), r.width()), std::atan2(r.height(), -r.width()),
                                       std::atan2(-r.height(), -r.width()),
                                       std::atan2(-r.height(), r.width())};
        for (float ca : cornerAngles) {
            // atan2 answers within -pi..pi, but the sweep can run beyond that, so whole turns are
            // tried too. Starting at the left (pi) and filling half counter-clockwise covers
            // pi..2pi; in a 200 x 100 rectangle the lower right corner, at about -0.46, is found
            // as 5.82.
            for (int k = -2; k <= 2; ++k) {
                const float a = ca + static_cast<float>(k) * 2 * kPi;
                const float lo = std::min(start, start + sweep), hi = std::max(start, start + sweep);
                if (a > lo && a < hi) angles.push_back(a);
            }
        }
        // The corners were appended at the end, so the points have to be put back in sweep order
        // or the outline would cross itself.
        if (sweep < 0)
            std::sort(angles.begin(), angles.end(), std::greater<>());
        else
            std::sort(angles.begin(), angles.end());
        std::vector<Vector2> pts;
        for (float a : angles) pts.push_back(RayToEdge(r, a));
        closed = false;  // the fan stops at the end of the sweep
        return pts;
    }
    centre = part.center();
    // An empty fill gives no points, and Populate then draws no polygon.
    if (part.width() <= 0 || part.height() <= 0) return {};
    return {{part.xMin, part.yMin}, {part.xMax, part.yMin}, {part.xMax, part.yMax}, {part.xMin, part.yMax}};
}

// Where a box drawn over `r` with corners of `radius` covers fully whatever is under it when its
// colour is opaque: the largest of its two bars between the corners and the square inside the
// corner arcs, kept two pixels (at scale `s`) off the edge's anti-aliasing.
Rect SolidCore(const Rect& r, float radius, float s) {
    const float m = 2.f / s;
    const float rr = std::clamp(radius, 0.f, std::min(r.width(), r.height()) * 0.5f);
    const float diag = rr * (1.f - 0.70710678f);
    const Rect bars[3] = {
        {r.xMin + m, r.yMin + rr + m, r.xMax - m, r.yMax - rr - m},
        {r.xMin + rr + m, r.yMin + m, r.xMax - rr - m, r.yMax - m},
        {r.xMin + diag + m, r.yMin + diag + m, r.xMax - diag - m, r.yMax - diag - m},
    };
    Rect best{0, 0, 0, 0};
    float bestArea = 0;
    for (const Rect& b : bars) {
        if (b.width() <= 0 || b.height() <= 0) continue;
        if (b.width() * b.height() > bestArea) {
            bestArea = b.width() * b.height();
            best = b;
        }
    }
    return best;
}

bool Opaque(const Vector4& c) {
    return ToByte(c.w) == 255;
}

// How a box's pieces sit at this size: the corner radius, the face inside the outline, and what
// an opaque face (or face and outline together) covers, so the shadow and outline under them
// need no pixels there.
struct BoxCut {
    Vector4 base;
    float radius = 0, innerRadius = 0;
    Rect inner;
    bool textured = false, outlined = false, whole = true;
    Vector4 outlineCol;
    Rect faceCore;      // the opaque face's solid middle
    Rect underOutline;  // that, or the whole box's where an opaque outline fills it
};

BoxCut CutBox(const Image& img, const DrawContext& ctx) {
    BoxCut c;
    c.base = img.color * img.tint;
    const float a = ctx.alpha;
    const Rect& r = ctx.rect;
    const auto faded = [&](Vector4 v) { return Vector4(v.x, v.y, v.z, v.w * a); };
    c.textured = img.sprite.shape == Sprite::Shape::Texture && img.sprite.texture;
    c.radius = img.sprite.cornerRadius;
    if (img.sprite.shape == Sprite::Shape::Circle) c.radius = std::min(r.width(), r.height()) * 0.5f;
    if (img.sprite.shape == Sprite::Shape::Rect) c.radius = 0;
    const float scale = ctx.toPixels.UniformScale();
    c.outlined = img.outlineWidth > 0 && img.outlineColor.w > 0;
    c.outlineCol =
        faded({img.outlineColor.x, img.outlineColor.y, img.outlineColor.z, img.outlineColor.w * c.base.w});
    c.inner = r;
    c.innerRadius = c.radius;
    if (c.outlined) {
        const float w = img.outlineWidth;
        c.inner = {r.xMin + w, r.yMin + w, r.xMax - w, r.yMax - w};
        c.innerRadius = std::max(0.f, c.radius - w);
        if (img.sprite.shape == Sprite::Shape::Circle)
            c.innerRadius = std::min(c.inner.width(), c.inner.height()) * 0.5f;
    }
    c.whole = img.type == Image::Type::Simple || img.fillAmount >= 1.f;
    const bool solidFace = c.whole && !c.textured && scale > 0 && c.inner.width() > 0 &&
                           c.inner.height() > 0 && Opaque(faded(c.base)) &&
                           Opaque(faded(c.base * img.gradientBottom));
    c.faceCore = solidFace ? SolidCore(c.inner, c.innerRadius, scale) : Rect{0, 0, 0, 0};
    c.underOutline = c.faceCore;
    if (c.outlined && scale > 0 && Opaque(c.outlineCol)) {
        const Rect ring = SolidCore(r, c.radius, scale);
        if (ring.width() * ring.height() > c.underOutline.width() * c.underOutline.height())
            c.underOutline = ring;
    }
    return c;
}

}  // namespace

Rect Image::OpaqueCore(const DrawContext& ctx) const {
    // The same cover Populate works out for the shadow under the box.
    const BoxCut cut = CutBox(*this, ctx);
    return cut.outlined ? cut.underOutline : cut.faceCore;
}

namespace {

Rect Overlap(const Rect& a, const Rect& b) {
    return {std::max(a.xMin, b.xMin), std::max(a.yMin, b.yMin), std::min(a.xMax, b.xMax),
            std::min(a.yMax, b.yMax)};
}

bool Empty(const Rect& r) {
    return r.width() <= 0 || r.height() <= 0;
}

bool Holds(const Rect& outer, const Rect& inner) {
    return inner.xMin >= outer.xMin && inner.xMax <= outer.xMax && inner.yMin >= outer.yMin &&
           inner.yMax <= outer.yMax;
}

// A box's corners (the arcs and the wedges round them) are cut without regard to a hidden part,
// so what is cut out must keep clear of them: the larger of the box's two bars between its corner
// cells, for a box of corners `radius` and blur `soft` at scale `s`.
void ClearOfCorners(const Rect& box, float radius, float soft, float s, Rect& across, Rect& upright) {
    const float half = std::min(box.width(), box.height()) * 0.5f;
    const float c = std::min(radius, half) + soft + 1.5f / s;
    across = Overlap(across, {box.xMin, box.yMin + c, box.xMax, box.yMax - c});
    upright = Overlap(upright, {box.xMin + c, box.yMin, box.xMax - c, box.yMax});
}

// Layers drawn one over another with the UI's blending, as one colour: straight alpha in and out.
struct Stack {
    Vector3 premultiplied{0, 0, 0};
    float alpha = 0;
    void Over(const Vector4& c) {
        premultiplied = Vector3(c.x, c.y, c.z) * c.w + premultiplied * (1.f - c.w);
        alpha = c.w + alpha * (1.f - c.w);
    }
    Vector4 colour() const {
        if (alpha <= 0) return {0, 0, 0, 0};
        return {premultiplied.x / alpha, premultiplied.y / alpha, premultiplied.z / alpha, alpha};
    }
};

// A plain rectangle shading from `bottom` to `top`, less the part `hole` (same space) covers.
void PlainAround(UiBatch& batch, const Affine& m, const Rect& r, const Vector4& top, const Vector4& bottom,
                 const Rect& hole) {
    const auto at = [&](float y) { return bottom + (top - bottom) * ((y - r.yMin) / r.height()); };
    const auto band = [&](float x0, float y0, float x1, float y1) {
        if (x1 > x0 && y1 > y0) batch.Quad(m, {x0, y0, x1, y1}, {at(y1), at(y0), 0, 0, false});
    };
    const Rect h = Overlap(r, hole);
    if (Empty(h)) {
        band(r.xMin, r.yMin, r.xMax, r.yMax);
        return;
    }
    band(r.xMin, r.yMin, r.xMax, h.yMin);
    band(r.xMin, h.yMax, r.xMax, r.yMax);
    band(r.xMin, h.yMin, h.xMin, h.yMax);
    band(h.xMax, h.yMin, r.xMax, h.yMax);
}

}  // namespace

void Image::Populate(UiBatch& batch, const DrawContext& ctx) const {
    const BoxCut cut = CutBox(*this, ctx);
    const Rect& r = ctx.rect;
    const auto faded = [&](Vector4 c) { return Vector4(c.x, c.y, c.z, c.w * ctx.alpha); };
    const bool shadowed = shadowSize > 0 && shadowColor.w > 0;
    const Vector4 sc = faded({shadowColor.x, shadowColor.y, shadowColor.z, shadowColor.w * cut.base.w});
    const Vector4 faceTop = faded(cut.base), faceBottom = faded(cut.base * gradientBottom);
    Rect shadowHole = cut.outlined ? cut.underOutline : cut.faceCore;
    Rect shadowSolid;
    if (shadowed) {
        shadowSolid = r;
        shadowSolid.xMin += shadowOffset.x;
        shadowSolid.xMax += shadowOffset.x;
        shadowSolid.yMin += shadowOffset.y;
        shadowSolid.yMax += shadowOffset.y;
    }

    // A see-through face over its own shadow and edge shows all three: where each of them covers
    // fully (so each is one colour, shading by height only), the three are drawn as the one colour
    // they blend to, instead of three full layers of pixels.
    const float scale = ctx.toPixels.UniformScale();
    Rect merged{0, 0, 0, 0};
    bool shadowUnder = false;
    if (cut.whole && !cut.textured && scale > 0 && Empty(cut.faceCore) && (shadowed || cut.outlined) &&
        faceTop.w == faceBottom.w && !Empty(cut.inner)) {
        Rect across = cut.inner, upright = cut.inner;
        merged = SolidCore(cut.inner, cut.innerRadius, scale);
        ClearOfCorners(cut.inner, cut.innerRadius, 0, scale, across, upright);
        if (cut.outlined) {
            merged = Overlap(merged, SolidCore(r, cut.radius, scale));
            ClearOfCorners(r, cut.radius, 0, scale, across, upright);
        }
        shadowUnder = shadowed && !Holds(shadowHole, merged);
        if (shadowUnder) {
            merged = Overlap(merged, SolidCore(shadowSolid, cut.radius, scale));
            Rect s = shadowSolid;
            const float grow = shadowSize * 0.5f;
            s = {s.xMin - grow, s.yMin - grow, s.xMax + grow, s.yMax + grow};
            ClearOfCorners(s, cut.radius + grow, grow, scale, across, upright);
        }
        const Rect a = Overlap(merged, across), b = Overlap(merged, upright);
        const auto area = [](const Rect& q) { return Empty(q) ? 0.f : q.width() * q.height(); };
        merged = area(a) >= area(b) ? a : b;
        constexpr float kLeastPixels = 48.f * 48.f;
        if (Empty(merged) || merged.width() * merged.height() * scale * scale < kLeastPixels)
            merged = {0, 0, 0, 0};
    }
    const bool merging = !Empty(merged);
    if (merging && shadowUnder) shadowHole = merged;

    if (shadowed) {
        Rect s = r;
        s.xMin += shadowOffset.x - shadowSize * 0.5f;
        s.xMax += shadowOffset.x + shadowSize * 0.5f;
        s.yMin += shadowOffset.y - shadowSize * 0.5f;
        s.yMax += shadowOffset.y + shadowSize * 0.5f;
        batch.Quad(ctx.toPixels, s,
                   {sc, sc, cut.radius + shadowSize * 0.5f, shadowSize * 0.5f, true, shadowHole});
    }

    if (cut.outlined)
        batch.Quad(ctx.toPixels, r,
                   {cut.outlineCol, cut.outlineCol, cut.radius, 0, true, merging ? merged : cut.faceCore});

    ShapeStyle style{faceTop,
                     faceBottom,
                     cut.innerRadius,
                     0,
                     !cut.textured || cut.innerRadius > 0,
                     merging ? merged : ctx.hidden};
    const Texture* tex = cut.textured ? sprite.texture.get() : nullptr;
    if (cut.whole) {
        batch.Quad(ctx.toPixels, cut.inner, style, tex, sprite.uv);
        if (merging) {
            const auto blended = [&](float y) {
                const Vector4 face =
                    faceBottom + (faceTop - faceBottom) * ((y - cut.inner.yMin) / cut.inner.height());
                Stack stack;
                if (shadowUnder) stack.Over(sc);
                if (cut.outlined) stack.Over(cut.outlineCol);
                stack.Over(face);
                return stack.colour();
            };
            PlainAround(batch, ctx.toPixels, merged, blended(merged.yMax), blended(merged.yMin), ctx.hidden);
        }
        return;
    }
    Vector2 centre;
    bool closed = true;
    const std::vector<Vector2> pts = FillPolygon(*this, cut.inner, centre, closed);
    if (pts.size() >= 2) batch.Polygon(ctx.toPixels, cut.inner, pts, centre, style, tex, sprite.uv, closed);
}

}  // namespace tb::ui
