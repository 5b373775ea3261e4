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
        const float sweep = f * 2 * kPi * (img.fillClockwise ? -1.f : 1.f);
        // Sample the sweep finely, and add the corners it passes so edges stay straight.
        std::vector<float> angles;
        const int steps = std::max(2, static_cast<int>(std::ceil(std::fabs(sweep) / (2 * kPi) * 64)));
        for (int i = 0; i <= steps; ++i)
            angles.push_back(start + sweep * static_cast<float>(i) / static_cast<float>(steps));
        const float cornerAngles[4] = {std::atan2(r.height(), r.width()), std::atan2(r.height(), -r.width()),
                                       std::atan2(-r.height(), -r.width()),
                                       std::atan2(-r.height(), r.width())};
        for (float ca : cornerAngles) {
            for (int k = -2; k <= 2; ++k) {
                const float a = ca + static_cast<float>(k) * 2 * kPi;
                const float lo = std::min(start, start + sweep), hi = std::max(start, start + sweep);
                if (a > lo && a < hi) angles.push_back(a);
            }
        }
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

}  // namespace

Rect Image::OpaqueCore(const DrawContext& ctx) const {
    // The same cover Populate works out for the shadow under the box: the opaque face's solid
    // middle, or the whole box's where an opaque outline fills it.
    const Rect none{0, 0, 0, 0};
    const Vector4 base = color * tint;
    const float a = ctx.alpha;
    const Rect& r = ctx.rect;
    const float scale = ctx.toPixels.UniformScale();
    if (scale <= 0) return none;
    const bool textured = sprite.shape == Sprite::Shape::Texture && sprite.texture;
    float radius = sprite.cornerRadius;
    if (sprite.shape == Sprite::Shape::Circle) radius = std::min(r.width(), r.height()) * 0.5f;
    if (sprite.shape == Sprite::Shape::Rect) radius = 0;
    const auto faded = [&](Vector4 c) { return Vector4(c.x, c.y, c.z, c.w * a); };
    const bool outlined = outlineWidth > 0 && outlineColor.w > 0;
    Rect inner = r;
    float innerRadius = radius;
    if (outlined) {
        inner = {r.xMin + outlineWidth, r.yMin + outlineWidth, r.xMax - outlineWidth, r.yMax - outlineWidth};
        innerRadius = std::max(0.f, radius - outlineWidth);
        if (sprite.shape == Sprite::Shape::Circle)
            innerRadius = std::min(inner.width(), inner.height()) * 0.5f;
    }
    const bool whole = type == Type::Simple || fillAmount >= 1.f;
    const bool solidFace = whole && !textured && inner.width() > 0 && inner.height() > 0 &&
                           Opaque(faded(base)) && Opaque(faded(base * gradientBottom));
    Rect core = solidFace ? SolidCore(inner, innerRadius, scale) : none;
    if (outlined &&
        Opaque(faded({outlineColor.x, outlineColor.y, outlineColor.z, outlineColor.w * base.w}))) {
        // The outline is a whole box of its colour under the face.
        const Rect ring = SolidCore(r, radius, scale);
        if (ring.width() * ring.height() > core.width() * core.height()) core = ring;
    }
    return core;
}

void Image::Populate(UiBatch& batch, const DrawContext& ctx) const {
    const Vector4 base = color * tint;
    const float a = ctx.alpha;
    const Rect& r = ctx.rect;
    const bool textured = sprite.shape == Sprite::Shape::Texture && sprite.texture;
    float radius = sprite.cornerRadius;
    if (sprite.shape == Sprite::Shape::Circle) radius = std::min(r.width(), r.height()) * 0.5f;
    if (sprite.shape == Sprite::Shape::Rect) radius = 0;
    const auto faded = [&](Vector4 c) { return Vector4(c.x, c.y, c.z, c.w * a); };

    // Under an opaque box, the shadow and the outline need no pixels the box hides.
    const float scale = ctx.toPixels.UniformScale();
    const bool outlined = outlineWidth > 0 && outlineColor.w > 0;
    const Vector4 outlineCol =
        faded({outlineColor.x, outlineColor.y, outlineColor.z, outlineColor.w * base.w});
    Rect inner = r;
    float innerRadius = radius;
    if (outlined) {
        inner = {r.xMin + outlineWidth, r.yMin + outlineWidth, r.xMax - outlineWidth, r.yMax - outlineWidth};
        innerRadius = std::max(0.f, radius - outlineWidth);
        if (sprite.shape == Sprite::Shape::Circle)
            innerRadius = std::min(inner.width(), inner.height()) * 0.5f;
    }
    const bool whole = type == Type::Simple || fillAmount >= 1.f;
    const bool solidFace = whole && !textured && scale > 0 && inner.width() > 0 && inner.height() > 0 &&
                           Opaque(faded(base)) && Opaque(faded(base * gradientBottom));
    const Rect none{0, 0, 0, 0};
    const Rect faceCore = solidFace ? SolidCore(inner, innerRadius, scale) : none;
    Rect underOutline = faceCore;
    if (outlined && scale > 0 && Opaque(outlineCol)) {
        const Rect ring = SolidCore(r, radius, scale);
        if (ring.width() * ring.height() > underOutline.width() * underOutline.height()) underOutline = ring;
    }

    if (shadowSize > 0 && shadowColor.w > 0) {
        Rect s = r;
        s.xMin += shadowOffset.x - shadowSize * 0.5f;
        s.xMax += shadowOffset.x + shadowSize * 0.5f;
        s.yMin += shadowOffset.y - shadowSize * 0.5f;
        s.yMax += shadowOffset.y + shadowSize * 0.5f;
        const Vector4 sc = faded({shadowColor.x, shadowColor.y, shadowColor.z, shadowColor.w * base.w});
        batch.Quad(ctx.toPixels, s,
                   {sc, sc, radius + shadowSize * 0.5f, shadowSize * 0.5f, true,
                    outlined ? underOutline : faceCore});
    }

    if (outlined) batch.Quad(ctx.toPixels, r, {outlineCol, outlineCol, radius, 0, true, faceCore});

    ShapeStyle style{faded(base), faded(base * gradientBottom), innerRadius, 0, !textured || innerRadius > 0};
    const Texture* tex = textured ? sprite.texture.get() : nullptr;
    if (whole) {
        batch.Quad(ctx.toPixels, inner, style, tex, sprite.uv);
        return;
    }
    Vector2 centre;
    bool closed = true;
    const std::vector<Vector2> pts = FillPolygon(*this, inner, centre, closed);
    if (pts.size() >= 2) batch.Polygon(ctx.toPixels, inner, pts, centre, style, tex, sprite.uv, closed);
}

}  // namespace tb::ui
