// A picture laid on the pixels texel for texel is drawn with its texels as they are, whichever way
// round it is laid and however it wraps; one that is moved by part of a pixel or scaled keeps its
// smooth filtering.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "GlTestWindow.h"
#include "platform/render/Texture.h"
#include "platform/ui/UiBatch.h"
#include "platform/ui/UiRendererGL.h"

namespace {

using namespace tb;

constexpr int kSize = 32, kTexels = 4;

// Column i has red 40i+5, row j (from the top) green 40j+5: a blend of neighbours is no texel.
uint8_t Level(int k) {
    return static_cast<uint8_t>(40 * k + 5);
}

struct Case {
    const char* name;
    ui::Rect rect;  // pixels, y up
    Vector4 uv;     // left, top, right, bottom
    bool repeat;
    bool exact;     // texel for pixel: each pixel shows one texel
    bool mirrored;  // columns run right to left
};

TEST(UiTexelSampling, TexelForPixelShowsTheTexelsAndAnythingElseStaysSmooth) {
    std::string error;
    auto window = tbtest::OpenHiddenWindow(kSize, kSize, &error);
    if (!window) GTEST_SKIP() << "no GL context can be created here: " << error;
    Texture picture(kTexels, kTexels);
    for (int j = 0; j < kTexels; ++j)
        for (int i = 0; i < kTexels; ++i) {
            uint8_t* p = &picture.pixels()[static_cast<size_t>(j * kTexels + i) * 4];
            p[0] = Level(i), p[1] = Level(j), p[2] = 0, p[3] = 255;
        }
    picture.MarkChanged();
    const Case cases[] = {
        {"in place", {4, 4, 8, 8}, {0, 0, 1, 1}, false, true, false},
        {"mirrored", {4, 4, 8, 8}, {1, 0, 0, 1}, false, true, true},
        {"wrapped twice", {4, 4, 12, 8}, {0, 0, 2, 1}, true, true, false},
        {"half a pixel over", {4.5f, 4, 8.5f, 8}, {0, 0, 1, 1}, false, false, false},
        {"twice the size", {4, 4, 12, 12}, {0, 0, 1, 1}, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        picture.repeat = c.repeat;
        picture.MarkChanged();  // the filtering and wrapping are set with the upload
        ui::ShapeStyle plain;
        plain.mask = false;
        ui::UiBatch batch;
        batch.Quad({}, c.rect, plain, &picture, c.uv);
        ui::UiRendererGL gl;
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        ASSERT_GT(gl.Draw(batch, kSize, kSize), 0);
        std::vector<uint8_t> px(kSize * kSize * 4);
        glReadPixels(0, 0, kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        const auto at = [&](int x, int y) { return &px[static_cast<size_t>(y * kSize + x) * 4]; };
        // Pixels wholly inside the drawn rectangle.
        const int x0 = static_cast<int>(std::ceil(c.rect.xMin)), x1 = static_cast<int>(c.rect.xMax);
        const int y0 = static_cast<int>(c.rect.yMin), y1 = static_cast<int>(c.rect.yMax);
        int blended = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const uint8_t* p = at(x, y);
                bool texel = false;
                for (int k = 0; k < kTexels; ++k) texel = texel || p[0] == Level(k);
                blended += !texel;
                if (!c.exact) continue;
                const int col = (x - x0) % kTexels, row = y1 - 1 - y;
                EXPECT_EQ(p[0], Level(c.mirrored ? kTexels - 1 - col : col)) << x << "," << y;
                EXPECT_EQ(p[1], Level(row)) << x << "," << y;
            }
        if (!c.exact) {
            EXPECT_GT(blended, 0) << "smooth filtering lost";
        }
    }
}

}  // namespace
