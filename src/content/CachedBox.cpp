/*
 * Turns a box and its layers into triangles in a scratch batch and hashes them, so that any change
 * in place, colour or fade shows as a new hash. A hash matching one of two stored looks is drawn
 * as a single textured quad. One that merely repeats the last call's hash is first rasterized on
 * the CPU into the older slot; otherwise the triangles go live into the caller's batch. The hash
 * history, looks and scratch batch are mutable members updated from const calls, so one box must
 * not be populated from two threads at once.
 */
#include "content/CachedBox.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Hash.h"
#include "platform/ui/UiSystem.h"

namespace tb::ui {

namespace {

// A box larger than this is drawn live: its picture would cost more to fetch than its plain inside.
constexpr float kMostPixels = 1280.f * 720.f * 0.25f;

// The values a UI vertex hands the fragment stage, as floats.
constexpr int kTerms = 10;
constexpr int64_t kSub = 256;  // subpixel steps of the GL rasterizer  // r g b a, lx ly, hx hy, radius, soft
// The slot order is a contract with Paint, which reads colour from 0 to 2, alpha from 3, the box
// from 4 to 8 and softness from 9. Colour bytes become 0 to 1; the rest stay as they are.
void Terms(const UiVertex& v, float* t) {
    t[0] = v.r / 255.f;
    t[1] = v.g / 255.f;
    t[2] = v.b / 255.f;
    t[3] = v.a / 255.f;
    t[4] = v.lx;
    t[5] = v.ly;
    t[6] = v.hx;
    t[7] = v.hy;
    t[8] = v.radius;
    t[9] = v.soft;
}

// The rounded box's signed distance, as the shader works it out.
float BoxDistance(float lx, float ly, float hx, float hy, float radius) {
    // Negative inside, zero on the outline, positive outside. With hx 10, hy 5 and radius 2, the
    // point (10, 0) gives q = (2, -3) and distance 2 + 0 - 2 = 0, while the centre gives q = (-8,
    // -3) and -3 - 2 = -5.
    const float qx = std::fabs(lx) - (hx - radius), qy = std::fabs(ly) - (hy - radius);
    const float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - radius;
}

// The kinds Paint can work out from vertex values alone, without sampling a texture.
bool Paintable(UiShading s) {
    return s == UiShading::Plain || s == UiShading::Shape || s == UiShading::Edge;
}

// Positions are hashed with everything else, so a box that only moves also counts as changed.
uint64_t HashOf(const UiBatch& b) {
    uint64_t h =
        HashBytes(0x9e3779b97f4a7c15ull, b.vertices().data(), b.vertices().size() * sizeof(UiVertex));
    h = HashBytes(h, b.indices().data(), b.indices().size() * sizeof(uint32_t));
    for (const UiDrawCommand& c : b.commands()) {
        // Packed into whole words so that no padding bytes of the command struct reach the hash.
        // First 6 and count 12 become 0x60000000C.
        const uint64_t words[2] = {static_cast<uint64_t>(c.shading), (uint64_t{c.first} << 32) | c.count};
        h = HashBytes(h, words, sizeof words);
    }
    return h;
}

}  // namespace

// Runs are blended in command order, since later ones lie over earlier ones. The sum stays in
// floats until the end, so rounding to bytes happens once per pixel. Both failure returns come
// before any write, leaving `out` untouched. Indices are used unchecked and must lie within the
// batch's vertices.
bool CachedBox::Paint(const UiBatch& batch, int x0, int y0, int w, int h, Texture& out) {
    for (const UiDrawCommand& c : batch.commands())
        if (c.count && !Paintable(c.shading)) return false;
    if (w <= 0 || h <= 0 || out.width() != w || out.height() != h || out.format() != Texture::Format::RGBA8)
        return false;
    // Colour as the framebuffer's blending leaves it over a clear start: premultiplied rgb, alpha.
    std::vector<float> acc(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0.f);
    const auto& verts = batch.vertices();
    const auto& idx = batch.indices();
    for (const UiDrawCommand& cmd : batch.commands()) {
        for (uint32_t i = cmd.first; i + 2 < cmd.first + cmd.count; i += 3) {
            const UiVertex* v[3] = {&verts[idx[i]], &verts[idx[i + 1]], &verts[idx[i + 2]]};
            // Corners snapped to the rasterizer's 1/256 pixel grid, edges tested exactly: cells
            // that share an edge cover every pixel once.
            int64_t sx[3], sy[3];
            for (int k = 0; k < 3; ++k) {
                // For example, x = 10.3 gives 2636.8 and snaps to 2637. Equal corners snap alike
                // in every triangle that uses them, so shared edges stay identical.
                sx[k] = std::llround(static_cast<double>(v[k]->x) * kSub);
                sy[k] = std::llround(static_cast<double>(v[k]->y) * kSub);
            }
            const int64_t winding = (sx[1] - sx[0]) * (sy[2] - sy[0]) - (sx[2] - sx[0]) * (sy[1] - sy[0]);
            // Snapping can flatten a sliver to nothing; it then covers no pixels.
            if (winding == 0) continue;
            // The edge test below takes the inside to be on the left of each edge, so a clockwise
            // triangle is turned round rather than culled. The vertex pointers and snapped corners
            // must be swapped together.
            if (winding < 0) {  // wind counter-clockwise
                std::swap(v[1], v[2]);
                std::swap(sx[1], sx[2]);
                std::swap(sy[1], sy[2]);
            }
            const float area =
                (v[1]->x - v[0]->x) * (v[2]->y - v[0]->y) - (v[2]->x - v[0]->x) * (v[1]->y - v[0]->y);
            // This area comes from the unsnapped corners, so it can vanish even when the winding
            // did not. It is the divisor of the slopes below.
            if (area <= 0.f) continue;
            // Each term as a plane over the picture: value at the first vertex and its slopes.
            float t[3][kTerms], dx[kTerms], dy[kTerms];
            for (int k = 0; k < 3; ++k) Terms(*v[k], t[k]);
            const float ax = v[0]->x, ay = v[0]->y;
            const float e1x = v[1]->x - ax, e1y = v[1]->y - ay, e2x = v[2]->x - ax, e2y = v[2]->y - ay;
            for (int k = 0; k < kTerms; ++k) {
                const float d1 = t[1][k] - t[0][k], d2 = t[2][k] - t[0][k];
                // Solves for the plane through three values. Corners (0,0), (4,0), (0,4) with
                // values 0, 8, 0 have area 16, so dx = 8 * 4 / 16 = 2 and dy = 0: the term grows
                // by 2 per pixel to the right.
                dx[k] = (d1 * e2y - d2 * e1y) / area;
                dy[k] = (d2 * e1x - d1 * e2x) / area;
            }
            const auto at = [&](int k, float px, float py) {
                return t[0][k] + dx[k] * (px - ax) + dy[k] * (py - ay);
            };
            const auto distanceAt = [&](float px, float py) {
                return BoxDistance(at(4, px, py), at(5, px, py), at(6, px, py), at(7, px, py), at(8, px, py));
            };
            // A pixel centre on an edge belongs to the triangle to its right, or above a level
            // edge, as the GL rasterizer here decides.
            const float minX = std::min({v[0]->x, v[1]->x, v[2]->x}),
                        maxX = std::max({v[0]->x, v[1]->x, v[2]->x});
            const float minY = std::min({v[0]->y, v[1]->y, v[2]->y}),
                        maxY = std::max({v[0]->y, v[1]->y, v[2]->y});
            // The bounds may be a pixel too wide, as the exact edge test decides. A minX of 3.2
            // starts at pixel 2, whose centre 2.5 is then rejected. Subtracting x0 and y0 makes
            // them picture coordinates, clipped to its size.
            const int i0 = std::max(0, static_cast<int>(std::floor(minX - 0.5f)) - x0);
            const int i1 = std::min(w - 1, static_cast<int>(std::ceil(maxX - 0.5f)) - x0);
            const int j0 = std::max(0, static_cast<int>(std::floor(minY - 0.5f)) - y0);
            const int j1 = std::min(h - 1, static_cast<int>(std::ceil(maxY - 0.5f)) - y0);
            for (int j = j0; j <= j1; ++j) {
                const float py = static_cast<float>(y0 + j) + 0.5f;
                const int64_t spy = static_cast<int64_t>(y0 + j) * kSub + kSub / 2;
                for (int i = i0; i <= i1; ++i) {
                    const float px = static_cast<float>(x0 + i) + 0.5f;
                    const int64_t spx = static_cast<int64_t>(x0 + i) * kSub + kSub / 2;
                    bool in = true;
                    for (int e = 0; e < 3 && in; ++e) {
                        const int f = (e + 1) % 3;
                        const int64_t ex = sx[f] - sx[e], ey = sy[f] - sy[e];
                        // Neighbours walk a shared edge in opposite directions. For a centre
                        // exactly on it, both get side 0, but ex and ey have opposite signs, so
                        // just one triangle accepts the pixel and nothing is blended twice.
                        const int64_t side = ex * (spy - sy[e]) - ey * (spx - sx[e]);
                        in = side > 0 || (side == 0 && (ey < 0 || (ey == 0 && ex > 0)));
                    }
                    if (!in) continue;
                    float alpha = at(3, px, py);
                    // Edge runs carry their coverage in the lx slot, while plain runs keep the
                    // vertex alpha as it is.
                    if (cmd.shading == UiShading::Edge) {
                        alpha *= std::clamp(at(4, px, py), 0.f, 1.f);
                    } else if (cmd.shading == UiShading::Shape) {
                        // fwidth as the rasterizer takes it: differences across the pixel's 2x2 block.
                        const int sx = x0 + i, sy = y0 + j;
                        // The blocks are aligned to absolute pixels, hence x0 + i and not i: pixel
                        // 7 pairs with 6, at centres 6.5 and 7.5. Picture coordinates would shift
                        // the pairs whenever x0 is odd.
                        const float bx = static_cast<float>(sx & ~1) + 0.5f,
                                    by = static_cast<float>(sy & ~1) + 0.5f;
                        const float ddx = distanceAt(bx + 1.f, py) - distanceAt(bx, py);
                        const float ddy = distanceAt(px, by + 1.f) - distanceAt(px, by);
                        const float d = distanceAt(px, py);
                        // The fade is at least as wide as the distance changes over one pixel, so
                        // hard edges are still smoothed. It is centred on the outline: with
                        // softness 4 the width is 8, and d = 2 gives 0.5 - 0.25 = 0.25.
                        const float width = std::max(at(9, px, py) * 2.f, std::fabs(ddx) + std::fabs(ddy));
                        alpha *=
                            width > 0.f ? std::clamp(0.5f - d / width, 0.f, 1.f) : (d <= 0.f ? 1.f : 0.f);
                    }
                    alpha = std::clamp(alpha, 0.f, 1.f);
                    if (alpha <= 0.f) continue;
                    float* dst =
                        &acc[(static_cast<size_t>(j) * static_cast<size_t>(w) + static_cast<size_t>(i)) * 4];
                    for (int k = 0; k < 3; ++k)
                        dst[k] = std::clamp(at(k, px, py), 0.f, 1.f) * alpha + dst[k] * (1.f - alpha);
                    dst[3] = alpha + dst[3] * (1.f - alpha);
                }
            }
        }
    }
    std::vector<uint8_t>& px = out.pixels();
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            const float* s =
                &acc[(static_cast<size_t>(j) * static_cast<size_t>(w) + static_cast<size_t>(i)) * 4];
            // Row 0 of the sum is the bottom one, as y points up, while the picture stores its top
            // row first.
            uint8_t* d =
                &px[(static_cast<size_t>(h - 1 - j) * static_cast<size_t>(w) + static_cast<size_t>(i)) * 4];
            const float a = s[3];
            // Undoes the premultiplying. Two layers of white at half alpha sum to 0.75 in both
            // colour and alpha, and 0.75 / 0.75 gives white back. Clear pixels become black rather
            // than divide by zero.
            for (int k = 0; k < 3; ++k) d[k] = ToByte(a > 0.f ? s[k] / a : 0.f);
            d[3] = ToByte(a);
        }
    out.MarkChanged();
    return true;
}

// Appends the box and its layers, and returns whether the result may be kept as a picture. False
// does not mean that nothing was added.
bool CachedBox::PopulateAll(UiBatch& batch, const DrawContext& ctx) const {
    // The qualified call matters: a virtual one would come back to CachedBox::Populate and recurse
    // without end.
    Image::Populate(batch, ctx);
    const UiSystem* ui = UiSystem::instance();
    if (!ui) return false;
    const std::vector<UiNode>& nodes = ui->nodes();
    // This box's node, then its layers' (its children: found after it).
    const auto find = [&](const GameObject* o, size_t from) {
        // Searches from the hint to the end, then wraps to the start, so a stale hint costs time
        // but not correctness. The min covers a node list that has shrunk below the hint.
        for (size_t k = from; k < nodes.size(); ++k)
            if (nodes[k].object == o) return k;
        for (size_t k = 0; k < std::min(from, nodes.size()); ++k)
            if (nodes[k].object == o) return k;
        return nodes.size();
    };
    const size_t self = find(gameObject(), layerHint_);
    if (self == nodes.size()) return false;
    layerHint_ = self;
    bool cacheable = !nodes[self].clipped;
    for (const Image* layer : layers) {
        const size_t k = find(layer->gameObject(), self);
        if (k == nodes.size()) continue;  // not laid out: inactive
        const UiNode& n = nodes[k];
        // Skipped before the clip test, so an invisible layer cannot keep the box from being
        // cached.
        if (n.alpha <= 0.001f) continue;
        cacheable = cacheable && !n.clipped;
        layer->Image::Populate(batch, {n.rect, n.toPixels, n.alpha});
    }
    return cacheable;
}

void CachedBox::Populate(UiBatch& batch, const DrawContext& drawn) const {
    // The picture is of the whole box: what a later box hides of it stays in, so the look holds.
    DrawContext ctx = drawn;
    ctx.hidden = {0, 0, 0, 0};
    scratch_.Clear();
    const bool cacheable = PopulateAll(scratch_, ctx);
    const auto& v = scratch_.vertices();
    // Returns before lastHash_ is touched, so an empty call does not break a look's run.
    if (v.empty()) return;
    bool paintable = cacheable;
    for (const UiDrawCommand& c : scratch_.commands()) paintable = paintable && Paintable(c.shading);
    float minX = v[0].x, maxX = v[0].x, minY = v[0].y, maxY = v[0].y;
    for (const UiVertex& p : v) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // Rounded outwards to whole pixels so picture and screen pixels line up one to one: 10.3 to
    // 20.6 becomes 10 to 21, 11 wide.
    const Rect pixels{std::floor(minX), std::floor(minY), std::ceil(maxX), std::ceil(maxY)};
    paintable = paintable && pixels.width() * pixels.height() <= kMostPixels;
    // An unpaintable call stores 0, so the look normally has to hold again afterwards before it is
    // painted.
    const uint64_t hash = paintable ? HashOf(scratch_) : 0;
    const uint64_t held = lastHash_;
    lastHash_ = hash;
    const Look* look = nullptr;
    if (paintable) {
        for (const Look& l : looks_)
            if (l.picture && l.hash == hash) look = &l;
        // A look that has held since the last frame is painted into the older slot.
        if (!look && hash == held) {
            // The first painting fills the empty newest slot; later ones take the other, keeping
            // the latest look for a quick return.
            const size_t slot = looks_[newest_].picture ? 1 - newest_ : newest_;
            Look& l = looks_[slot];
            const int w = static_cast<int>(pixels.width()), h = static_cast<int>(pixels.height());
            // A picture of the right size is reused; any other must be replaced, because Paint
            // refuses a mismatched size.
            if (!l.picture || l.picture->width() != w || l.picture->height() != h) {
                l.picture = std::make_shared<Texture>(w, h);
                l.picture->name = "cached box";
                l.picture->repeat = false;
            }
            if (Paint(scratch_, static_cast<int>(pixels.xMin), static_cast<int>(pixels.yMin), w, h,
                      *l.picture)) {
                l.hash = hash;
                l.pixels = pixels;
                newest_ = slot;
                ++paints_;
                look = &l;
            } else {
                // Without this the slot could keep its old hash beside a new, unpainted picture
                // and match it later.
                l = {};
            }
        }
    }
    if (!look) {
        // The scratch batch served only for hashing and painting, so the geometry is built again
        // in the caller's batch.
        PopulateAll(batch, ctx);
        return;
    }
    // Tint and fade are already in the painted pixels; anything but white would apply them twice.
    const Vector4 white{1, 1, 1, 1};
    batch.Quad(Affine{}, look->pixels, {white, white, 0, 0, false}, look->picture.get());
}

}  // namespace tb::ui
