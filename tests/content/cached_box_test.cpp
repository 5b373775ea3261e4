// Boxes that keep their look as a picture: the picture is what the UI shader draws live, it is
// painted again only when the look changes, and the box draws live while it does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "content/CachedBox.h"
#include "content/Theme.h"
#include "platform/EngineFixture.h"
#include "platform/GlTestWindow.h"
#include "platform/Screen.h"
#include "platform/render/RenderBackend.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiRendererGL.h"
#include "platform/ui/UiSystem.h"

namespace {

using namespace tb;
using namespace tb::ui;

constexpr int kW = 640, kH = 360;

struct Screenful {
    tbtest::EngineFixture fx;
    UiSystem ui{false};
    Image* button = nullptr;
    std::vector<CachedBox*> boxes;
    Screenful() {
        Screen::SetSize(kW, kH);
        fx.engine.AddSystem(&ui);
        theme::CachedLook cached;
        GameObject* canvas = theme::MakeCanvas("Canvas");
        Transform* c = canvas->transform();
        // A glossy button, a see-through panel with a bar on it, a coin: all at half scale, so
        // their edges fall between pixels.
        button = theme::MakeButton(c, "Button", "", {{300, 170}, {-300, -60}})->GetComponent<Image>();
        Image* panel = theme::Panel(c, "Panel", {{320, 140}, {150, 120}});
        theme::FillBar(panel->transform(), "Bar", {{220, 22}, {0, -20}}, theme::kGreen)->fillAmount = 0.6f;
        theme::CoinIcon(c, "Coin", {{67, 67}, {420, -200}});
        canvas->GetComponentsInChildren(boxes);
    }
    ~Screenful() { fx.engine.RemoveSystem(&ui); }
    int Paints() const {
        int n = 0;
        for (const CachedBox* b : boxes) n += b->paints();
        return n;
    }
};

size_t Runs(const UiBatch& b, UiShading kind) {
    return static_cast<size_t>(
        std::count_if(b.commands().begin(), b.commands().end(),
                      [kind](const UiDrawCommand& c) { return c.shading == kind && c.count > 0; }));
}

TEST(CachedBox, PictureLooksLikeTheLiveBoxesAndIsPaintedOncePerLook) {
    std::string error;
    auto window = tbtest::OpenHiddenWindow(kW, kH, &error);
    if (!window) GTEST_SKIP() << "no GL context can be created here: " << error;
    auto backend = MakeGlBackend(true, window->desktopGl());
    Screenful s;
    ASSERT_EQ(s.boxes.size(), 4u);  // the button, the panel, the bar's track, the coin
    UiRendererGL gl;
    // A coloured ground, so the pictures' see-through parts are checked too.
    UiBatch ground;
    const Vector4 teal{0.2f, 0.55f, 0.5f, 1};
    ground.Quad(Affine{}, {0, 0, kW, kH}, {teal, {0.8f, 0.4f, 0.3f, 1}, 0, 0, false});
    const auto draw = [&](const UiBatch& b) {
        backend->BeginFrame(kW, kH);
        gl.Draw(ground, kW, kH);
        gl.Draw(b, kW, kH);
        backend->Finish();
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        EXPECT_TRUE(backend->ReadPixels(rgba, w, h));
        return rgba;
    };

    UiBatch live, cached;
    s.ui.BuildBatch(kW, kH, live);  // a look seen for the first time draws live
    EXPECT_GT(Runs(live, UiShading::Shape), 0u);
    EXPECT_EQ(Runs(live, UiShading::Picture), 0u);
    EXPECT_EQ(s.Paints(), 0);
    s.ui.BuildBatch(kW, kH, cached);  // it held: painted
    EXPECT_EQ(s.Paints(), 4);
    EXPECT_LT(Runs(cached, UiShading::Shape), Runs(live, UiShading::Shape));  // the bar's fill stays live
    EXPECT_EQ(Runs(cached, UiShading::Picture), 4u);

    const std::vector<uint8_t> a = draw(live), b = draw(cached);
    ASSERT_EQ(a.size(), b.size());
    ASSERT_FALSE(a.empty());
    if (const char* dump = std::getenv("TB_DUMP")) {
        for (int k = 0; k < 2; ++k) {
            FILE* f = std::fopen((std::string(dump) + (k ? "b.ppm" : "a.ppm")).c_str(), "wb");
            std::fprintf(f, "P6 %d %d 255\n", kW, kH);
            const auto& img = k ? b : a;
            for (int y = kH - 1; y >= 0; --y)
                for (int x = 0; x < kW; ++x)
                    std::fwrite(&img[(static_cast<size_t>(y) * kW + x) * 4], 1, 3, f);
            std::fclose(f);
        }
    }
    int worst = 0;
    size_t off = 0;
    for (size_t i = 0; i < a.size(); i += 4) {
        int d = 0;
        for (size_t k = 0; k < 3; ++k) d = std::max(d, std::abs(int{a[i + k]} - int{b[i + k]}));
        worst = std::max(worst, d);
        if (d > 2) ++off;
    }
    if (std::getenv("TB_DUMP")) std::printf("worst %d, off by more than 2: %zu\n", worst, off);
    // Only rounding and the odd anti-aliased edge pixel may differ.
    EXPECT_LE(worst, 6);
    EXPECT_LT(off, a.size() / 4 / 2000) << "pixels off by more than 2: " << off;

    // Held still, nothing is painted again.
    for (int i = 0; i < 3; ++i) s.ui.BuildBatch(kW, kH, cached);
    EXPECT_EQ(s.Paints(), 4);
    // Pressed: live for the first frame, then the pressed look is painted; released, the look
    // from before is still kept.
    s.button->tint = {0.82f, 0.82f, 0.82f, 1};
    s.ui.BuildBatch(kW, kH, cached);
    EXPECT_EQ(Runs(cached, UiShading::Picture), 3u);
    s.ui.BuildBatch(kW, kH, cached);
    EXPECT_EQ(s.Paints(), 5);
    EXPECT_EQ(Runs(cached, UiShading::Picture), 4u);
    s.button->tint = {1, 1, 1, 1};
    s.ui.BuildBatch(kW, kH, cached);
    EXPECT_EQ(s.Paints(), 5);
    EXPECT_EQ(Runs(cached, UiShading::Picture), 4u);
    EXPECT_EQ(draw(cached), b);
}

// Without a GL context: a box whose look keeps changing (a fade) never pays for a painting, and
// draws live with the layers it holds (the button's gloss, which draws nothing of its own).
TEST(CachedBox, ChangingLookDrawsLiveWithItsLayers) {
    Screenful s;
    UiBatch batch;
    for (int i = 0; i < 5; ++i) {
        s.button->color.w = 1.f - 0.1f * static_cast<float>(i);
        s.ui.BuildBatch(kW, kH, batch);
        EXPECT_GT(Runs(batch, UiShading::Shape), 0u) << i;
    }
    EXPECT_EQ(s.Paints(), 3);  // the other boxes held: painted once each
    Image* gloss = s.button->transform()->Find("Gloss")->GetComponent<Image>();
    EXPECT_FALSE(gloss->enabled());
    const UiNode* node = nullptr;
    for (const UiNode& n : s.ui.nodes())
        if (n.object == s.button->gameObject()) node = &n;
    ASSERT_NE(node, nullptr);
    const DrawContext ctx{node->rect, node->toPixels, node->alpha};
    UiBatch alone, drawn;
    s.button->Image::Populate(alone, ctx);
    s.button->color.w = 0.2f;
    s.button->Populate(drawn, ctx);
    EXPECT_GT(drawn.vertices().size(), alone.vertices().size());
}

}  // namespace
