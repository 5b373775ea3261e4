#pragma once
// 2D helpers of the UI layout: rectangles and affine maps from a widget's own space to pixels.
#include <cmath>

#include "platform/Math.h"

namespace tb::ui {

struct Rect {
    float xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    float width() const { return xMax - xMin; }
    float height() const { return yMax - yMin; }
    Vector2 center() const { return {(xMin + xMax) * 0.5f, (yMin + yMax) * 0.5f}; }
    bool Contains(Vector2 p) const { return p.x >= xMin && p.x <= xMax && p.y >= yMin && p.y <= yMax; }
};

// p' = [a c; b d] p + (tx, ty)
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine operator*(const Affine& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    static Affine Translate(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine Scale(Vector2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    static Affine Rotate(float degrees) {
        const float r = degrees * 3.14159265358979f / 180.f;
        return {std::cos(r), std::sin(r), -std::sin(r), std::cos(r), 0, 0};
    }
    bool Invert(Affine& out) const {
        const float det = a * d - b * c;
        if (std::fabs(det) < 1e-12f) return false;
        const float i = 1.f / det;
        out = {d * i, -b * i, -c * i, a * i, 0, 0};
        const Vector2 t = out.Apply({tx, ty});
        out.tx = -t.x;
        out.ty = -t.y;
        return true;
    }
    // How much a unit length grows, for anti-aliasing widths.
    float UniformScale() const { return std::sqrt(std::fabs(a * d - b * c)); }
};

}  // namespace tb::ui
