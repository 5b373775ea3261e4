#include "platform/ui/UiBatch.h"

#include <algorithm>
#include <cmath>

#include "platform/text/FontAtlas.h"

namespace tb::ui {

// The added 0.5 rounds to the nearest step instead of cutting down: 0.5 gives 127.5 + 0.5 = 128.
// Clamping first keeps a value such as 1.2 at 255.
uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
}

namespace {

// One vertex of a shape: where it lands, what it samples (the atlas's white texel when untextured),
// its colour, and the rounded-box terms the fragment shader masks with.
UiVertex ShapeVertex(Vector2 px, Vector2 fromCentre, const Rect& r, float s, float radius, float soft,
                     const Vector4& col, const text::FontAtlas* atlas, Vector2 texUv) {
    UiVertex v{};
    v.x = px.x;
    v.y = px.y;
    if (atlas) {
        v.u = atlas->whiteU();
        v.v = atlas->whiteV();
        v.mode = 0;
    } else {
        v.u = texUv.x;
        v.v = texUv.y;
        v.mode = 1;
    }
    v.r = ToByte(col.x);
    v.g = ToByte(col.y);
    v.b = ToByte(col.z);
    v.a = ToByte(col.w);
    v.lx = fromCentre.x;
    v.ly = fromCentre.y;
    // Half size, radius and softness must be in the same pixel units as lx and ly, since the
    // shader combines them in one distance. The radius arrives already scaled; softness is scaled
    // here.
    v.hx = r.width() * 0.5f * s;
    v.hy = r.height() * 0.5f * s;
    v.radius = radius;
    v.soft = soft * s;
    return v;
}

}  // namespace

void UiBatch::Clear() {
    vertices_.clear();
    indices_.clear();
    commands_.clear();
    shapeStarts_.clear();
}

namespace {

// Makes the vertex where an edge crosses the clip line. Half size, radius, softness and mode are
// equal across a shape, so they stay as copied from a. Because lx and ly are blended, a cut shape
// keeps its original corners and gains no new rounding at the cut.
UiVertex Mix(const UiVertex& a, const UiVertex& b, float t) {
    UiVertex v = a;
    const auto f = [t](float x, float y) { return x + (y - x) * t; };
    const auto c = [t](uint8_t x, uint8_t y) {
        return static_cast<uint8_t>(std::lround(x + (static_cast<float>(y) - x) * t));
    };
    v.x = f(a.x, b.x);
    v.y = f(a.y, b.y);
    v.u = f(a.u, b.u);
    v.v = f(a.v, b.v);
    v.r = c(a.r, b.r);
    v.g = c(a.g, b.g);
    v.b = c(a.b, b.b);
    v.a = c(a.a, b.a);
    v.lx = f(a.lx, b.lx);
    v.ly = f(a.ly, b.ly);
    return v;
}

// Sutherland-Hodgman against one edge: keep where side(v) >= 0.
template <typename Side>
std::vector<UiVertex> ClipEdge(const std::vector<UiVertex>& in, Side side) {
    std::vector<UiVertex> out;
    for (size_t i = 0; i < in.size(); ++i) {
        const UiVertex& a = in[i];
        const UiVertex& b = in[(i + 1) % in.size()];
        const float sa = side(a), sb = side(b);
        if (sa >= 0) out.push_back(a);
        // The signs differ here, so sa - sb cannot be zero. With sa = 3 and sb = -1, t is 3 / 4,
        // three quarters of the way from a to b.
        if ((sa >= 0) != (sb >= 0)) out.push_back(Mix(a, b, sa / (sa - sb)));
    }
    return out;
}

}  // namespace

// Takes the tail off both lists, clips each triangle against the four sides and puts back what is
// left. The marks must be taken before the shape is appended, and the shape's indices must all
// belong to the last command.
void UiBatch::ClipSince(size_t firstVertex, size_t firstIndex) {
    if (!clipping_) return;
    std::vector<UiVertex> verts(vertices_.begin() + static_cast<std::ptrdiff_t>(firstVertex),
                                vertices_.end());
    std::vector<uint32_t> tris(indices_.begin() + static_cast<std::ptrdiff_t>(firstIndex), indices_.end());
    const size_t removed = tris.size();
    vertices_.resize(firstVertex);
    indices_.resize(firstIndex);
    uint32_t added = 0;
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        std::vector<UiVertex> poly = {verts[tris[i] - firstVertex], verts[tris[i + 1] - firstVertex],
                                      verts[tris[i + 2] - firstVertex]};
        poly = ClipEdge(poly, [&](const UiVertex& v) { return v.x - clip_.xMin; });
        if (poly.size() >= 3) poly = ClipEdge(poly, [&](const UiVertex& v) { return clip_.xMax - v.x; });
        if (poly.size() >= 3) poly = ClipEdge(poly, [&](const UiVertex& v) { return v.y - clip_.yMin; });
        if (poly.size() >= 3) poly = ClipEdge(poly, [&](const UiVertex& v) { return clip_.yMax - v.y; });
        if (poly.size() < 3) continue;
        const auto base = static_cast<uint32_t>(vertices_.size());
        vertices_.insert(vertices_.end(), poly.begin(), poly.end());
        // A convex outline of n corners goes back as a fan of n - 2 triangles: five corners give
        // (0,1,2), (0,2,3) and (0,3,4).
        for (uint32_t k = 1; k + 1 < poly.size(); ++k) {
            indices_.push_back(base);
            indices_.push_back(base + k);
            indices_.push_back(base + k + 1);
            added += 3;
        }
    }
    // The draw command that took the triangles now holds what survived.
    if (!commands_.empty()) {
        // The command may also hold earlier shapes, so only the difference is applied: a count of
        // 18 with 6 removed and 9 added becomes 21. An empty command is dropped, and the next
        // shape can then join the one before it.
        commands_.back().count = commands_.back().count - static_cast<uint32_t>(removed) + added;
        if (commands_.back().count == 0) commands_.pop_back();
    }
}

void UiBatch::Use(const text::FontAtlas* atlas, const Texture* texture, UiShading shading,
                  uint32_t indexCount) {
    if (atlas) atlas = atlas->sheet();
    if (commands_.empty() || commands_.back().atlas != atlas || commands_.back().texture != texture ||
        commands_.back().shading != shading)
        commands_.push_back({atlas, texture, static_cast<uint32_t>(indices_.size()), 0, shading});
    commands_.back().count += indexCount;
}

namespace {
// Which part of a rounded box a cell is: well inside, along one straight side, or at a corner.
enum class Side { Inside, Left, Right, Bottom, Top, None };

UiShading ShadingFor(bool masked, const Texture* texture) {
    if (masked) return texture ? UiShading::ShapedPicture : UiShading::Shape;
    return texture ? UiShading::Picture : UiShading::Plain;
}
}  // namespace

void UiBatch::Triangles(const std::vector<UiVertex>& vertices, const uint32_t* indices, size_t count,
                        const Texture* texture) {
    StartShape();
    remap_.assign(vertices.size(), UINT32_MAX);
    for (size_t i = 0; i + 2 < count; i += 3) {
        const uint32_t tri[3] = {indices[i], indices[i + 1], indices[i + 2]};
        if (tri[0] >= vertices.size() || tri[1] >= vertices.size() || tri[2] >= vertices.size()) continue;
        bool across = false;
        if (clipping_) {
            float x0 = vertices[tri[0]].x, x1 = x0, y0 = vertices[tri[0]].y, y1 = y0;
            for (uint32_t k : tri) {
                x0 = std::min(x0, vertices[k].x), x1 = std::max(x1, vertices[k].x);
                y0 = std::min(y0, vertices[k].y), y1 = std::max(y1, vertices[k].y);
            }
            if (x1 <= clip_.xMin || x0 >= clip_.xMax || y1 <= clip_.yMin || y0 >= clip_.yMax) continue;
            across = x0 < clip_.xMin || x1 > clip_.xMax || y0 < clip_.yMin || y1 > clip_.yMax;
        }
        Use(nullptr, texture, ShadingFor(false, texture), 3);
        if (across) {
            const size_t markV = vertices_.size(), markI = indices_.size();
            for (uint32_t k : tri) {
                indices_.push_back(static_cast<uint32_t>(vertices_.size()));
                vertices_.push_back(vertices[k]);
            }
            ClipSince(markV, markI);
            continue;
        }
        for (uint32_t k : tri) {
            if (remap_[k] == UINT32_MAX) {
                remap_[k] = static_cast<uint32_t>(vertices_.size());
                vertices_.push_back(vertices[k]);
            }
            indices_.push_back(remap_[k]);
        }
    }
}

void UiBatch::Polygon(const Affine& m, const Rect& r, const std::vector<Vector2>& points, Vector2 fanCentre,
                      const ShapeStyle& style, const Texture* texture, Vector4 uv, bool closed) {
    if (points.size() < 2 || r.width() <= 0 || r.height() <= 0) return;
    const text::FontAtlas* atlas = texture ? nullptr : text::FontAtlas::Get(text::FontStyle::Regular);
    if (!texture && !atlas) return;
    StartShape();
    const float s = m.UniformScale();
    const Vector2 c = r.center();
    const float maxRadius = std::min(r.width(), r.height()) * 0.5f;
    const float radius = style.mask ? std::min(style.radius, maxRadius) * s : -1.f;
    const auto vertex = [&](Vector2 p) {
        const float ty = (p.y - r.yMin) / r.height();
        const Vector4 col = style.bottom + (style.top - style.bottom) * ty;
        const Vector2 px = m.Apply(p);
        const Vector2 texUv{uv.x + (uv.z - uv.x) * (p.x - r.xMin) / r.width(), uv.w + (uv.y - uv.w) * ty};
        vertices_.push_back(ShapeVertex(px, (p - c) * s, r, s, radius, style.soft, col, atlas, texUv));
    };
    const size_t markV = vertices_.size(), markI = indices_.size();
    const auto base = static_cast<uint32_t>(vertices_.size());
    vertex(fanCentre);
    for (const Vector2& p : points) vertex(p);
    const auto n = static_cast<uint32_t>(points.size());
    const uint32_t triangles = closed ? n : n - 1;
    Use(atlas, texture, ShadingFor(radius >= 0, texture), triangles * 3);
    for (uint32_t i = 0; i < triangles; ++i) {
        indices_.push_back(base);
        indices_.push_back(base + 1 + i);
        indices_.push_back(base + 1 + (i + 1) % n);
    }
    ClipSince(markV, markI);
}

void UiBatch::Quad(const Affine& m, const Rect& r, const ShapeStyle& style, const Texture* texture,
                   Vector4 uv) {
    if (r.width() <= 0 || r.height() <= 0) return;
    const text::FontAtlas* atlas = texture ? nullptr : text::FontAtlas::Get(text::FontStyle::Regular);
    if (!texture && !atlas) return;
    StartShape();
    // Four corners, two triangles: the common case skips the fan's centre vertex.
    const float s = m.UniformScale();
    const Vector2 c = r.center();
    const float radius =
        style.mask ? std::min(style.radius, std::min(r.width(), r.height()) * 0.5f) * s : -1.f;
    // Clipped geometry is cut per command, so a clipped quad stays in one piece.
    if (radius >= 0 && !clipping_ && s > 0) {
        SplitQuad(m, r, style, texture, uv, radius);
        return;
    }
    const size_t markV = vertices_.size(), markI = indices_.size();
    const auto base = static_cast<uint32_t>(vertices_.size());
    const Vector2 pts[4] = {{r.xMin, r.yMin}, {r.xMax, r.yMin}, {r.xMax, r.yMax}, {r.xMin, r.yMax}};
    for (const Vector2& p : pts) {
        const bool top = p.y >= r.yMax;
        const Vector4& col = top ? style.top : style.bottom;
        const Vector2 px = m.Apply(p);
        const Vector2 texUv{p.x <= r.xMin ? uv.x : uv.z, top ? uv.y : uv.w};
        vertices_.push_back(ShapeVertex(px, (p - c) * s, r, s, radius, style.soft, col, atlas, texUv));
    }
    Use(atlas, texture, ShadingFor(radius >= 0, texture), 6);
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices_.push_back(base + i);
    ClipSince(markV, markI);
}

void UiBatch::SplitQuad(const Affine& m, const Rect& r, const ShapeStyle& style, const Texture* texture,
                        Vector4 uv, float radiusPx) {
    const text::FontAtlas* atlas = texture ? nullptr : text::FontAtlas::Get(text::FontStyle::Regular);
    const float s = m.UniformScale();
    const Vector2 c = r.center();
    // Further inside than the corner radius plus the edge's blur (and a pixel and a half for the
    // mask's anti-aliasing), the mask covers fully: those pixels need no distance at all.
    const float margin = (style.soft * s + 1.5f) / s;
    const float halfW = r.width() * 0.5f, halfH = r.height() * 0.5f;
    const float ax = std::min(margin, halfW), bx = std::min(radiusPx / s + margin, halfW);
    const float ay = std::min(margin, halfH), by = std::min(radiusPx / s + margin, halfH);
    const float xs[6] = {r.xMin, r.xMin + ax, r.xMin + bx, r.xMax - bx, r.xMax - ax, r.xMax};
    const float ys[6] = {r.yMin, r.yMin + ay, r.yMin + by, r.yMax - by, r.yMax - ay, r.yMax};
    const auto vertex = [&](Vector2 p) {
        const float tx = (p.x - r.xMin) / r.width(), ty = (p.y - r.yMin) / r.height();
        const Vector4 col = style.bottom + (style.top - style.bottom) * ty;
        const Vector2 texUv{uv.x + (uv.z - uv.x) * tx, uv.w + (uv.y - uv.w) * ty};
        vertices_.push_back(
            ShapeVertex(m.Apply(p), (p - c) * s, r, s, radiusPx, style.soft, col, atlas, texUv));
    };
    // What an opaque box drawn next covers is left out: a cell inside it is skipped, one across
    // it is cut into the (up to four) bands around it.
    const Rect& hole = style.hidden;
    const bool holed = hole.width() > 0 && hole.height() > 0;
    const auto hidden = [&](Vector2 p) { return holed && hole.Contains(p); };
    // Along a straight side, away from the corners' arcs, the box's distance is the distance to
    // that side: linear, so the edge's fade is worked out per vertex and only clamped per pixel.
    // How fast it changes across the screen (what the mask's fwidth measures) follows from the
    // map (a turn and a uniform scale: the same for both axes); the blur widens it as the mask does.
    const float fadeW = std::max(style.soft * s * 2.f, (std::fabs(m.a) + std::fabs(m.b)) / s);
    const auto fade = [&](Vector2 p, Side side) {
        switch (side) {
            case Side::Left:
                return 0.5f - (r.xMin - p.x) * s / fadeW;
            case Side::Right:
                return 0.5f - (p.x - r.xMax) * s / fadeW;
            case Side::Bottom:
                return 0.5f - (r.yMin - p.y) * s / fadeW;
            case Side::Top:
                return 0.5f - (p.y - r.yMax) * s / fadeW;
            default:
                return 0.f;
        }
    };
    const bool edges = texture == nullptr;  // pictures keep the full mask
    const auto cell = [&](float x0, float y0, float x1, float y1, Side side) {
        if (x1 <= x0 || y1 <= y0) return;
        const auto base = static_cast<uint32_t>(vertices_.size());
        const Vector2 corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
        const bool edge = edges && side != Side::None && side != Side::Inside;
        for (const Vector2& p : corners) {
            vertex(p);
            if (edge) vertices_.back().lx = fade(p, side);
        }
        const UiShading shading = side == Side::Inside ? ShadingFor(false, texture)
                                  : edge               ? UiShading::Edge
                                                       : ShadingFor(true, texture);
        Use(atlas, texture, shading, 6);
        for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) indices_.push_back(base + k);
    };
    const auto quad = [&](float x0, float y0, float x1, float y1, Side side) {
        if (!holed || x1 <= hole.xMin || x0 >= hole.xMax || y1 <= hole.yMin || y0 >= hole.yMax) {
            cell(x0, y0, x1, y1, side);
            return;
        }
        const float hy0 = std::max(y0, hole.yMin), hy1 = std::min(y1, hole.yMax);
        cell(x0, y0, x1, hy0, side);
        cell(x0, hy1, x1, y1, side);
        cell(x0, hy0, std::min(x1, hole.xMin), hy1, side);
        cell(std::max(x0, hole.xMax), hy0, x1, hy1, side);
    };
    // A corner whose arc lies well inside its cell is cut further: around the arc's centre, a fan
    // of wedges whose inner part (inside the arc less the margin) is plain and whose outer part up
    // to the box's corner is masked; the strips between the arc's centre and the cell's inner
    // edges stay masked. Only the band along the arc then pays for the distance.
    const float rr = radiusPx / s;
    const float inner = rr - margin;
    const bool fans = inner * s >= 2.f;
    constexpr int kWedges = 4;  // a quarter turn; the middle spoke points at the box's corner
    Vector2 spokes[kWedges + 1];
    for (int k = 0; k <= kWedges; ++k) {
        const float a = static_cast<float>(k) * 1.57079633f / kWedges;
        spokes[k] = {std::sin(a), std::cos(a)};
    }
    // Corner: outward signs, the arc's centre, and the cell's inner corner.
    struct Corner {
        float sx, sy, cx, cy, ix, iy;
    };
    const Corner corners[4] = {
        {-1, -1, r.xMin + rr, r.yMin + rr, xs[2], ys[2]},
        {1, -1, r.xMax - rr, r.yMin + rr, xs[3], ys[2]},
        {-1, 1, r.xMin + rr, r.yMax - rr, xs[2], ys[3]},
        {1, 1, r.xMax - rr, r.yMax - rr, xs[3], ys[3]},
    };
    const auto spoke = [&](const Corner& k, int i, float length) {
        return Vector2{k.cx + k.sx * spokes[i].x * length, k.cy + k.sy * spokes[i].y * length};
    };
    // The spoke's end on the box's edge (or its corner).
    const auto edgeEnd = [&](const Corner& k, int i) {
        return spoke(k, i, rr / std::max(spokes[i].x, spokes[i].y));
    };
    const auto span = [](float a, float b, float& lo, float& hi) {
        lo = std::min(a, b);
        hi = std::max(a, b);
    };

    // The plain parts, the straight sides and the corners' masked parts: cells never overlap, so
    // their order is free and a box takes three runs at most. (The plain program is kept for the
    // inside: the software rasterizer draws its bare colour far faster.) When the run before ends
    // with the corners' program, the corners go first and carry on that run.
    // Few, large cells keep the rasterizer's per-triangle work down.
    const auto insideCells = [&] {
        quad(xs[1], ys[2], xs[4], ys[3], Side::Inside);
        quad(xs[2], ys[1], xs[3], ys[2], Side::Inside);
        quad(xs[2], ys[3], xs[3], ys[4], Side::Inside);
        if (fans) {
            for (const Corner& k : corners) {
                // A wedge is convex: with its corners hidden, all of it is.
                bool covered = hidden({k.cx, k.cy});
                for (int i = 0; covered && i <= kWedges; ++i) covered = hidden(spoke(k, i, inner));
                if (covered) continue;
                const auto base = static_cast<uint32_t>(vertices_.size());
                vertex({k.cx, k.cy});
                for (int i = 0; i <= kWedges; ++i) vertex(spoke(k, i, inner));
                Use(atlas, texture, ShadingFor(false, texture), kWedges * 3);
                for (uint32_t i = 0; i < kWedges; ++i) {
                    indices_.push_back(base);
                    indices_.push_back(base + 1 + i);
                    indices_.push_back(base + 2 + i);
                }
            }
        }
    };
    const auto sideCells = [&] {
        if (fans) {
            // Between the arc's centre and the side the box's distance is the side's; nearer the
            // inner corner, where it is not, both are far enough inside to cover fully.
            for (const Corner& k : corners) {
                float x0, x1, y0, y1;
                span(k.cx, k.ix, x0, x1);
                span(k.sy < 0 ? r.yMin : r.yMax, k.cy, y0, y1);
                quad(x0, y0, x1, y1, k.sy < 0 ? Side::Bottom : Side::Top);
                span(k.sx < 0 ? r.xMin : r.xMax, k.ix, x0, x1);
                span(k.cy, k.iy, y0, y1);
                quad(x0, y0, x1, y1, k.sx < 0 ? Side::Left : Side::Right);
            }
        }
        quad(xs[2], ys[0], xs[3], ys[1], Side::Bottom);
        quad(xs[2], ys[4], xs[3], ys[5], Side::Top);
        quad(xs[0], ys[2], xs[1], ys[3], Side::Left);
        quad(xs[4], ys[2], xs[5], ys[3], Side::Right);
    };
    const auto cornerCells = [&] {
        for (const Corner& k : corners) {
            if (!fans) {
                float x0, x1, y0, y1;
                span(k.sx < 0 ? r.xMin : r.xMax, k.ix, x0, x1);
                span(k.sy < 0 ? r.yMin : r.yMax, k.iy, y0, y1);
                quad(x0, y0, x1, y1, Side::None);
                continue;
            }
            bool covered = true;
            for (int i = 0; covered && i <= kWedges; ++i)
                covered = hidden(spoke(k, i, inner)) && hidden(edgeEnd(k, i));
            if (covered) continue;
            const auto base = static_cast<uint32_t>(vertices_.size());
            for (int i = 0; i <= kWedges; ++i) {
                vertex(spoke(k, i, inner));
                vertex(edgeEnd(k, i));
            }
            Use(atlas, texture, ShadingFor(true, texture), kWedges * 6);
            for (uint32_t i = 0; i < kWedges; ++i)
                for (uint32_t v : {0u, 1u, 3u, 0u, 3u, 2u}) indices_.push_back(base + 2 * i + v);
        }
    };
    if (!commands_.empty() && commands_.back().shading == ShadingFor(true, texture)) {
        cornerCells();
        sideCells();
        insideCells();
    } else {
        insideCells();
        sideCells();
        cornerCells();
    }
}

void UiBatch::Glyph(const Affine& m, const text::FontAtlas* atlas, Rect q, Vector4 uv, Vector4 color) {
    const size_t markV = vertices_.size(), markI = indices_.size();
    const auto base = static_cast<uint32_t>(vertices_.size());
    const Vector2 pts[4] = {{q.xMin, q.yMin}, {q.xMax, q.yMin}, {q.xMax, q.yMax}, {q.xMin, q.yMax}};
    // Glyph rows run top-down in the atlas: the quad's top edge takes v0.
    const Vector2 uvs[4] = {{uv.x, uv.w}, {uv.z, uv.w}, {uv.z, uv.y}, {uv.x, uv.y}};
    for (int i = 0; i < 4; ++i) {
        const Vector2 px = m.Apply(pts[i]);
        UiVertex v{};
        v.x = px.x;
        v.y = px.y;
        v.u = uvs[i].x;
        v.v = uvs[i].y;
        v.r = ToByte(color.x);
        v.g = ToByte(color.y);
        v.b = ToByte(color.z);
        v.a = ToByte(color.w);
        v.radius = -1;
        v.mode = 0;
        vertices_.push_back(v);
    }
    Use(atlas, nullptr, UiShading::Glyph, 6);
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices_.push_back(base + i);
    ClipSince(markV, markI);
}

namespace {
// Shapes that only touch share no pixel: the rasterizer's fill rule gives a pixel centre on a
// shared edge to one side only, and a triangle never covers a pixel centre at its extreme
// coordinate on the left-out side. So cells cut along the same coordinates (the parts of one
// rounded box, a corner's plain wedges and its masked band) count as apart.
// Commands of up to this many triangles are tested triangle by triangle; longer ones (a page's
// text) in at most kMaxPieces boxes of neighbouring triangles, which only tests more cautiously.
constexpr uint32_t kExactTriangles = 96;
constexpr uint32_t kMaxPieces = 32;

template <typename B>
bool BoxesMeet(const B& a, const B& b) {
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

template <typename B>
void Grow(B& a, const B& b) {
    a.x0 = std::min(a.x0, b.x0);
    a.y0 = std::min(a.y0, b.y0);
    a.x1 = std::max(a.x1, b.x1);
    a.y1 = std::max(a.y1, b.y1);
}

bool SameRun(const UiDrawCommand& a, const UiDrawCommand& b) {
    return a.atlas == b.atlas && a.texture == b.texture && a.shading == b.shading;
}

// Whether some axis (an edge normal of `a`) separates the two convex polygons, touching allowed.
// Worked in double: the products of the float coordinates are exact there, so an edge both share
// projects to the same value for each.
bool SeparatedByEdgeOf(const double (&ax)[4], const double (&ay)[4], int an, const double (&bx)[4],
                       const double (&by)[4], int bn) {
    for (int e = 0; e < an; ++e) {
        const int f = (e + 1) % an;
        const double nx = ay[e] - ay[f], ny = ax[f] - ax[e];
        double amin = 1e300, amax = -1e300, bmin = 1e300, bmax = -1e300;
        for (int k = 0; k < an; ++k) {
            const double d = nx * ax[k] + ny * ay[k];
            amin = std::min(amin, d), amax = std::max(amax, d);
        }
        for (int k = 0; k < bn; ++k) {
            const double d = nx * bx[k] + ny * by[k];
            bmin = std::min(bmin, d), bmax = std::max(bmax, d);
        }
        if (amax <= bmin || bmax <= amin) return true;
    }
    return false;
}
}  // namespace

bool UiRunMerger::PiecesOverlap(const Piece& a, const Piece& b) {
    if (!BoxesMeet(a.box, b.box)) return false;
    if (!a.triangle && !b.triangle) return true;  // two boxes that meet
    double ax[4], ay[4], bx[4], by[4];
    const auto corners = [](const Piece& p, double(&x)[4], double(&y)[4]) {
        if (p.triangle) {
            for (int k = 0; k < 3; ++k) x[k] = p.x[k], y[k] = p.y[k];
            return 3;
        }
        x[0] = p.box.x0, y[0] = p.box.y0, x[1] = p.box.x1, y[1] = p.box.y0;
        x[2] = p.box.x1, y[2] = p.box.y1, x[3] = p.box.x0, y[3] = p.box.y1;
        return 4;
    };
    const int an = corners(a, ax, ay), bn = corners(b, bx, by);
    return !SeparatedByEdgeOf(ax, ay, an, bx, by, bn) && !SeparatedByEdgeOf(bx, by, bn, ax, ay, an);
}

bool UiRunMerger::Overlaps(const Source& a, const Source& b) const {
    if (!BoxesMeet(a.bounds, b.bounds)) return false;
    for (uint32_t i = 0; i < a.pieces; ++i) {
        const Piece& pa = pieces_[a.firstPiece + i];
        if (!BoxesMeet(pa.box, b.bounds)) continue;
        for (uint32_t k = 0; k < b.pieces; ++k)
            if (PiecesOverlap(pa, pieces_[b.firstPiece + k])) return true;
    }
    return false;
}

void UiRunMerger::Merge(const UiBatch& batch) {
    pieces_.clear();
    sources_.clear();
    runs_.clear();
    indices_.clear();
    commands_.clear();
    const auto& verts = batch.vertices();
    const auto& idx = batch.indices();
    const auto& cmds = batch.commands();
    // The batch's commands cut where shapes start: each part moves on its own.
    parts_.clear();
    const auto& starts = batch.shapeStarts();
    size_t s = 0;
    for (const UiDrawCommand& cmd : cmds) {
        uint32_t at = cmd.first;
        const uint32_t end = cmd.first + cmd.count;
        while (s < starts.size() && starts[s] <= at) ++s;
        while (at < end) {
            const uint32_t cut = s < starts.size() && starts[s] < end ? starts[s++] : end;
            UiDrawCommand part = cmd;
            part.first = at;
            part.count = cut - at;
            if (part.count) parts_.push_back(part);
            at = cut;
        }
    }
    for (size_t c = 0; c < parts_.size(); ++c) {
        const UiDrawCommand& cmd = parts_[c];
        Source src{{0, 0, 0, 0}, static_cast<uint32_t>(pieces_.size()), 0, -1};
        const uint32_t triangles = cmd.count / 3;
        // Long commands: consecutive triangles share a box.
        const uint32_t per = triangles <= kExactTriangles ? 1 : (triangles + kMaxPieces - 1) / kMaxPieces;
        for (uint32_t t = 0; t < triangles; ++t) {
            Piece p{};
            p.triangle = per == 1;
            for (int k = 0; k < 3; ++k) {
                const UiVertex& v = verts[idx[cmd.first + 3 * t + static_cast<uint32_t>(k)]];
                p.x[k] = v.x;
                p.y[k] = v.y;
            }
            p.box = {std::min({p.x[0], p.x[1], p.x[2]}), std::min({p.y[0], p.y[1], p.y[2]}),
                     std::max({p.x[0], p.x[1], p.x[2]}), std::max({p.y[0], p.y[1], p.y[2]})};
            if (t == 0)
                src.bounds = p.box;
            else
                Grow(src.bounds, p.box);
            if (t % per == 0) {
                pieces_.push_back(p);
                ++src.pieces;
            } else {
                Grow(pieces_.back().box, p.box);
            }
        }
        sources_.push_back(src);
        if (!src.pieces) continue;
        // Back through the runs drawn so far: join the nearest one of the same kind, unless a run
        // in between shares pixels with this command (it must stay drawn over that run).
        int target = -1;
        for (size_t j = runs_.size(); j-- > 0;) {
            const Run& run = runs_[j];
            if (SameRun(run.key, cmd)) {
                target = static_cast<int>(j);
                break;
            }
            if (!BoxesMeet(run.bounds, src.bounds)) continue;
            bool blocked = false;
            for (int k = run.head; k >= 0 && !blocked; k = sources_[static_cast<size_t>(k)].next)
                blocked = Overlaps(sources_.back(), sources_[static_cast<size_t>(k)]);
            if (blocked) break;
        }
        const int self = static_cast<int>(c);
        if (target < 0) {
            runs_.push_back({cmd, src.bounds, self, self});
        } else {
            Run& run = runs_[static_cast<size_t>(target)];
            sources_[static_cast<size_t>(run.tail)].next = self;
            run.tail = self;
            Grow(run.bounds, src.bounds);
        }
    }
    for (const Run& run : runs_) {
        UiDrawCommand out = run.key;
        out.first = static_cast<uint32_t>(indices_.size());
        for (int k = run.head; k >= 0; k = sources_[static_cast<size_t>(k)].next) {
            const UiDrawCommand& cmd = parts_[static_cast<size_t>(k)];
            indices_.insert(indices_.end(), idx.begin() + cmd.first, idx.begin() + cmd.first + cmd.count);
        }
        out.count = static_cast<uint32_t>(indices_.size()) - out.first;
        commands_.push_back(out);
    }
}

}  // namespace tb::ui
