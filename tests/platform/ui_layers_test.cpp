// A see-through box over its own shadow and edge is drawn as the colour the three blend to where
// each of them covers fully: the picture stays what the three layers drawn one by one give.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/GlTestWindow.h"
#include "platform/render/RenderBackend.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiBatch.h"
#include "platform/ui/UiRendererGL.h"

namespace tb::ui {
namespace {

// Each box below fits the window with its shadow, so the readback sees every pixel that is drawn:
// the tallest, 600 at half scale, takes 300 of the 360 rows.
constexpr int kW = 640, kH = 360;

// Sums the triangles one by one, so ground covered by three layers counts three times. That makes
// it a measure of pixels painted, not of the shape's footprint.
double Area(const UiBatch& b) {
    double area = 0;
    const auto& v = b.vertices();
    const auto& idx = b.indices();
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        const UiVertex &p = v[idx[i]], &q = v[idx[i + 1]], &r = v[idx[i + 2]];
        // Half the cross product of two sides; the absolute value keeps triangles of opposite
        // winding from cancelling out.
        area += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5;
    }
    return area;
}

Vector4 Faded(Vector4 c, float a) {
    return {c.x, c.y, c.z, c.w * a};
}

// The box's three layers drawn one after another, each whole.
UiBatch Layered(const Image& img, const DrawContext& ctx) {
    UiBatch b;
    const Rect& r = ctx.rect;
    const float radius = img.sprite.shape == Sprite::Shape::Circle ? std::min(r.width(), r.height()) * 0.5f
                                                                   : img.sprite.cornerRadius;
    // The face's alpha also scales the shadow and the edge. With a white tint, a face alpha of 0.9
    // turns the shadow's 0.35 into 0.315, before the group's alpha is applied.
    const Vector4 base = img.color * img.tint;
    if (img.shadowSize > 0) {
        // The shadow grows by half its size on each side, and its corner radius grows with it:
        // size 18 on a 500 x 280 box of radius 26 gives 518 x 298 with radius 35 and softness 9.
        const float g = img.shadowSize * 0.5f;
        const Rect s{r.xMin + img.shadowOffset.x - g, r.yMin + img.shadowOffset.y - g,
                     r.xMax + img.shadowOffset.x + g, r.yMax + img.shadowOffset.y + g};
        const Vector4 sc = Faded(
            {img.shadowColor.x, img.shadowColor.y, img.shadowColor.z, img.shadowColor.w * base.w}, ctx.alpha);
        b.Quad(ctx.toPixels, s, {sc, sc, radius + g, g, true});
    }
    Rect inner = r;
    float innerRadius = radius;
    if (img.outlineWidth > 0) {
        const Vector4 oc =
            Faded({img.outlineColor.x, img.outlineColor.y, img.outlineColor.z, img.outlineColor.w * base.w},
                  ctx.alpha);
        // The edge fills the whole box, not just a ring, so its colour shows through a see-through
        // face.
        b.Quad(ctx.toPixels, r, {oc, oc, radius, 0, true});
        const float w = img.outlineWidth;
        inner = {r.xMin + w, r.yMin + w, r.xMax - w, r.yMax - w};
        // Taking the width off the radius keeps the border even round the corners, 37 - 3 = 34 for
        // the pill; the floor at 0 covers an edge wider than the radius.
        innerRadius = std::max(0.f, radius - w);
    }
    b.Quad(ctx.toPixels, inner,
           {Faded(base, ctx.alpha), Faded(base * img.gradientBottom, ctx.alpha), innerRadius, 0, true});
    return b;
}

TEST(SeeThroughBox, DrawsItsLayersAsOneColourWithTheSamePicture) {
    std::string error;
    auto window = tbtest::OpenHiddenWindow(kW, kH, &error);
    if (!window) GTEST_SKIP() << "no GL context can be created here: " << error;
    auto backend = MakeGlBackend(true, window->desktopGl());
    UiRendererGL gl;
    UiBatch ground;  // a coloured ground, so the blend over it is checked too
    ground.Quad(Affine{}, {0, 0, kW, kH}, {{0.2f, 0.55f, 0.5f, 1}, {0.8f, 0.4f, 0.3f, 1}, 0, 0, false});
    // The opaque ground repaints the whole window first, so nothing of the previous picture is
    // left in the next one.
    const auto draw = [&](const UiBatch& b) {
        backend->BeginFrame(kW, kH);
        gl.Draw(ground, kW, kH);
        gl.Draw(b, kW, kH);
        backend->Finish();
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        // An ASSERT would not compile here, as it returns void from a lambda that returns pixels.
        EXPECT_TRUE(backend->ReadPixels(rgba, w, h));
        return rgba;
    };
    struct Case {
        const char* what;
        Vector2 size;
        float radius, outline, shadow, scale, alpha;
        Vector4 face, edge;
    };
    const Case cases[] = {
        {"a panel with a faint edge and a shadow",
         {500, 280},
         26,
         2,
         18,
         1,
         1,
         {0.11f, 0.13f, 0.22f, 0.9f},
         {1, 1, 1, 0.14f}},
        {"a pill with an opaque edge",
         {560, 74},
         37,
         3,
         18,
         1,
         1,
         {0.11f, 0.13f, 0.22f, 0.9f},
         {1, 0.8f, 0.2f, 1}},
        {"an opaque box faded by its group",
         {400, 200},
         22,
         3,
         14,
         1,
         0.6f,
         {1, 0.56f, 0.1f, 1},
         {0.5f, 0.2f, 0, 1}},
        {"a faint box at half scale, no shadow",
         {700, 600},
         20,
         2,
         0,
         0.5f,
         1,
         {1, 1, 1, 0.05f},
         {1, 1, 1, 0.14f}},
        {"a shadow only", {420, 240}, 30, 0, 20, 1, 0.8f, {0.2f, 0.3f, 0.9f, 0.7f}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Image img;
        img.sprite = Sprite::Rounded(c.radius);
        img.color = c.face;
        img.gradientBottom = {0.82f, 0.82f, 0.86f, 1};
        img.outlineWidth = c.outline;
        img.outlineColor = c.edge;
        img.shadowSize = c.shadow;
        img.shadowOffset = {0, -8};
        img.shadowColor = {0, 0, 0, 0.35f};
        const Rect r{-c.size.x * 0.5f, -c.size.y * 0.5f, c.size.x * 0.5f, c.size.y * 0.5f};
        // The part-pixel shift puts the box's sides between pixels (the 500 wide panel starts at x
        // 70.3), so partly covered edge pixels are compared too.
        const DrawContext ctx{
            r, Affine::Translate({kW * 0.5f + 0.3f, kH * 0.5f + 0.6f}) * Affine::Scale({c.scale, c.scale}),
            c.alpha};
        UiBatch merged;
        img.Populate(merged, ctx);
        const UiBatch layered = Layered(img, ctx);
        // Far fewer pixels: the inside is drawn once instead of three times (or twice).
        EXPECT_LT(Area(merged), Area(layered) * 0.8);
        const std::vector<uint8_t> a = draw(layered), b = draw(merged);
        ASSERT_EQ(a.size(), b.size());
        int worst = 0;
        size_t off = 0;
        for (size_t i = 0; i < a.size(); i += 4) {
            int d = 0;
            // The largest difference among red, green and blue; alpha is not compared.
            for (size_t k = 0; k < 3; ++k) d = std::max(d, std::abs(int{a[i + k]} - int{b[i + k]}));
            worst = std::max(worst, d);
            off += d > 2;
        }
        // Rounding only: one blend instead of three, each rounded to whole levels.
        EXPECT_LE(worst, 3);
        // With the worst capped at 3, this limits how many pixels may be a full 3 levels out:
        // fewer than 50 of 230400.
        EXPECT_LT(off, 50u);
    }
}

}  // namespace
}  // namespace tb::ui
