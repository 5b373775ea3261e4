// A picture that can make its pixels again (a downloaded one) lets its pixel array go once it is
// on the GPU, and makes the same pixels again when its GPU copy went (not drawn for a while) or
// another renderer (the overlays keep their own) draws it.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "GlTestWindow.h"
#include "platform/render/Texture.h"
#include "platform/ui/UiBatch.h"
#include "platform/ui/UiRendererGL.h"

namespace {

using namespace tb;

constexpr int kSize = 32;

std::array<uint8_t, 3> Middle() {
    uint8_t px[4] = {};
    glReadPixels(kSize / 2, kSize / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
    return {px[0], px[1], px[2]};
}

TexturePtr Solid(uint8_t r, uint8_t g, uint8_t b, int* made) {
    return Texture::FromSource(2, 2, Texture::Format::RGBA8, [=](std::vector<uint8_t>& out) {
        ++*made;
        out.clear();
        for (int i = 0; i < 4; ++i) out.insert(out.end(), {r, g, b, 255});
        return true;
    });
}

TEST(UiPictureMemory, APictureOnTheGpuHoldsNoPixelsAndShowsTheSameWhenUploadedAgain) {
    std::string error;
    auto window = tbtest::OpenHiddenWindow(kSize, kSize, &error);
    if (!window) GTEST_SKIP() << "no GL context can be created here: " << error;
    int made = 0, otherMade = 0;
    const TexturePtr picture = Solid(0, 200, 0, &made), other = Solid(0, 0, 200, &otherMade);
    ui::ShapeStyle plain;
    plain.mask = false;
    const ui::Rect everywhere{-4 * kSize, -4 * kSize, 4 * kSize, 4 * kSize};
    ui::UiBatch shows, hides;
    shows.Quad({}, everywhere, plain, picture.get());
    hides.Quad({}, everywhere, plain, other.get());
    const std::array<uint8_t, 3> green{0, 200, 0}, blue{0, 0, 200};

    ui::UiRendererGL gl;
    ASSERT_GT(gl.Draw(shows, kSize, kSize), 0);
    EXPECT_EQ(Middle(), green);
    EXPECT_FALSE(picture->holdsPixels());
    EXPECT_EQ(made, 1);

    // Long enough unused for the renderer to delete its GPU copy; then drawn again.
    for (int i = 0; i < 320; ++i) gl.Draw(hides, kSize, kSize);
    EXPECT_EQ(Middle(), blue);
    EXPECT_EQ(made, 1);
    gl.Draw(shows, kSize, kSize);
    EXPECT_EQ(Middle(), green);
    EXPECT_EQ(made, 2);
    EXPECT_FALSE(picture->holdsPixels());

    ui::UiRendererGL overlays;
    gl.Draw(hides, kSize, kSize);
    overlays.Draw(shows, kSize, kSize);
    EXPECT_EQ(Middle(), green);
    EXPECT_EQ(made, 3);
    EXPECT_EQ(otherMade, 1);  // drawn every frame: uploaded once, never made again
}

}  // namespace
