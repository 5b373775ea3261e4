// Draws a tiny scene through the real GL backend into an offscreen target and reads it back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "EngineFixture.h"
#include "GlTestWindow.h"
#include "platform/Camera.h"
#include "platform/DebugDraw.h"
#include "platform/TextMesh.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/text/FontAtlas.h"

namespace {

using namespace tb;

struct Rgb {
    int r, g, b;
};

class RenderSmoke : public ::testing::Test {
  protected:
    static constexpr int kW = 160, kH = 90;

    void SetUp() override {
        std::string error;
        window_ = tbtest::OpenHiddenWindow(kW, kH, &error);
        if (!window_) GTEST_SKIP() << "no GL context can be created here: " << error;
        RenderSettings::Reset();
        renderer_ = std::make_unique<Renderer>(MakeGlBackend(true, window_->desktopGl()));
        renderer_->SetTargetSize(kW, kH);
        fx_.engine.AddSystem(renderer_.get());
        GameObject* camObj = GameObject::Create("Camera");
        camObj->transform()->setPosition({0, 0, -5});
        cam_ = camObj->AddComponent<Camera>();
        cam_->backgroundColor = {0, 0, 1, 1};
    }
    void TearDown() override {
        if (renderer_) fx_.engine.RemoveSystem(renderer_.get());
        RenderSettings::Reset();
    }

    GameObject* Cube(const Vector3& at, const Vector4& color, Shading s = Shading::Unlit) {
        MeshBuilder b;
        b.Box({0, 0, 0}, {1, 1, 1}, {1, 1, 1, 1});
        static MeshPtr mesh = b.Build("cube");
        GameObject* g = GameObject::Create("Cube");
        g->transform()->setPosition(at);
        g->AddComponent<MeshRenderer>(mesh, MakeMaterial("cube", color, s));
        return g;
    }

    void Draw() {
        fx_.Frames(1);
        ASSERT_TRUE(renderer_->backend().ReadPixels(pixels_, w_, h_));
        ASSERT_EQ(w_, kW);
        ASSERT_EQ(h_, kH);
    }
    // x from the left, y from the top.
    Rgb At(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(w_) + static_cast<size_t>(x)) * 4;
        return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
    }

    std::unique_ptr<Window> window_;
    tbtest::EngineFixture fx_;
    std::unique_ptr<Renderer> renderer_;
    Camera* cam_ = nullptr;
    std::vector<uint8_t> pixels_;
    int w_ = 0, h_ = 0;
};

TEST_F(RenderSmoke, CubeColourWhereItStandsAndClearColourElsewhere) {
    Cube({0, 0, 0}, {1, 0, 0, 1});
    Cube({2, 0, 0}, {0, 1, 0, 1});  // world +x must show on the right
    Draw();
    const Rgb center = At(kW / 2, kH / 2);
    EXPECT_GT(center.r, 240);
    EXPECT_LT(center.g + center.b, 20);
    const Rgb corner = At(2, 2);
    EXPECT_EQ(corner.r, 0);
    EXPECT_EQ(corner.g, 0);
    EXPECT_GT(corner.b, 240);
    // The green cube stands 2 units to the right at 5 ahead: about a third of the way out.
    const int greenX = kW / 2 + static_cast<int>(2.f / (5.f * 0.57735f * 16.f / 9.f) * kW / 2);
    EXPECT_GT(At(greenX, kH / 2).g, 240);
    EXPECT_LT(At(kW - 1 - greenX, kH / 2).g, 20);
    EXPECT_EQ(renderer_->stats().drawCalls, 2);
}

TEST_F(RenderSmoke, LightShadesFacesAndFogTintsTheFar) {
    GameObject* c = Cube({0, 0, 0}, {1, 1, 1, 1}, Shading::Lit);
    c->transform()->setEulerAngles({0, 45, 0});
    Draw();
    // Two faces of the turned cube meet in the middle: the light from the right makes them differ.
    const Rgb left = At(kW / 2 - 6, kH / 2), right = At(kW / 2 + 6, kH / 2);
    EXPECT_NE(left.r, right.r);

    RenderSettings::fog = true;
    RenderSettings::fogColor = {1, 0, 1, 1};
    RenderSettings::fogStartDistance = 0.f;
    RenderSettings::fogEndDistance = 4.5f;  // the cube's faces are all beyond the end
    Draw();
    const Rgb fogged = At(kW / 2, kH / 2);
    EXPECT_GT(fogged.r, 240);
    EXPECT_LT(fogged.g, 10);
    EXPECT_GT(fogged.b, 240);
}

// A lit two-sided sheet: the side facing the camera is lit by its normal, the other side by the
// normal turned round (it gets the sky and ground light but no sun).
TEST_F(RenderSmoke, ATwoSidedSheetIsLitOnEachSideByThatSidesNormal) {
    MeshBuilder b;
    b.Plane({0, 0, 0}, 4, 4, {1, 1, 1, 1});  // faces +y
    const MeshPtr sheet = b.Build("sheet");
    const Vector4 grey{0.3f, 0.3f, 0.3f, 1};
    // No light in the scene: the sun shines along (0.3, -0.8, 0.5), white.
    const Vector3 toSun = -glm::normalize(Vector3(0.3f, -0.8f, 0.5f));
    const Vector3 sky = Vector3(RenderSettings::ambientLight),
                  ground = Vector3(RenderSettings::ambientGroundColor);
    struct Case {
        const char* name;
        float pitch;     // turns the sheet's +y face toward (-90) or away from (+90) the camera
        Vector3 normal;  // of the side the camera sees
    };
    const Case cases[] = {{"front", -90.f, {0, 0, -1}}, {"back", 90.f, {0, 0, -1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MaterialPtr m = MakeMaterial("sheet", grey, Shading::Lit);
        m->doubleSided = true;
        GameObject* g = GameObject::Create("Sheet");
        g->transform()->setEulerAngles({c.pitch, 0, 0});
        g->AddComponent<MeshRenderer>(sheet, m);
        Draw();
        const Vector3 amb = glm::mix(ground, sky, c.normal.y * 0.5f + 0.5f);
        const Vector3 want = Vector3(grey) * (amb + Vector3(std::max(glm::dot(c.normal, toSun), 0.f)));
        const Rgb px = At(kW / 2, kH / 2);
        EXPECT_NEAR(px.r, want.x * 255, 3);
        EXPECT_NEAR(px.g, want.y * 255, 3);
        EXPECT_NEAR(px.b, want.z * 255, 3);
        DestroyImmediate(g);
    }
}

// Every fog curve and both ways of blending reach the pixel: each case puts half of the fog's
// red over the green cube's front face, 4.5 units away (additive light is dimmed instead).
TEST_F(RenderSmoke, EveryFogModeAndBlendingMixesTheFaceAsItsCurveSays) {
    struct Case {
        const char* name;
        FogMode mode;
        float density;
        BlendMode blend;
        Rgb expected;
    };
    const Case cases[] = {
        {"linear", FogMode::Linear, 0, BlendMode::Opaque, {128, 128, 0}},
        {"exponential", FogMode::Exponential, 0.6931472f / 4.5f, BlendMode::Opaque, {128, 128, 0}},
        {"exponential squared",
         FogMode::ExponentialSquared,
         0.8325546f / 4.5f,
         BlendMode::Opaque,
         {128, 128, 0}},
        {"additive", FogMode::Linear, 0, BlendMode::Additive, {0, 128, 255}},
    };
    MeshBuilder b;
    b.Box({0, 0, 0}, {1, 1, 1}, {1, 1, 1, 1});
    const MeshPtr mesh = b.Build("cube");
    RenderSettings::fog = true;
    RenderSettings::fogColor = {1, 0, 0, 1};
    RenderSettings::fogStartDistance = 0.f;
    RenderSettings::fogEndDistance = 9.f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RenderSettings::fogMode = c.mode;
        RenderSettings::fogDensity = c.density;
        MaterialPtr m = MakeMaterial(c.name, {0, 1, 0, 1}, Shading::Unlit);
        m->blend = c.blend;
        GameObject* g = GameObject::Create("Cube");
        g->AddComponent<MeshRenderer>(mesh, m);
        Draw();
        const Rgb px = At(kW / 2, kH / 2);
        EXPECT_NEAR(px.r, c.expected.r, 3);
        EXPECT_NEAR(px.g, c.expected.g, 3);
        EXPECT_NEAR(px.b, c.expected.b, 3);
        DestroyImmediate(g);
    }
}

TEST_F(RenderSmoke, BendMovesFarGeometryAndSkyFillsTheBackground) {
    GameObject* c = Cube({0, 0, 195}, {1, 0, 0, 1});
    c->transform()->setLocalScale({20, 20, 1});
    auto* r = c->GetComponent<MeshRenderer>();
    r->sharedMaterial()->SetVector("_QOffset", {0, 0, 0, 0});
    Draw();
    EXPECT_GT(At(kW / 2, kH / 2).r, 240);
    // At 200 ahead the bend is four times the vector: 4 x 80 = 320 units right, out of view.
    r->sharedMaterial()->SetVector("_QOffset", {80, 0, 0, 0});
    Draw();
    EXPECT_LT(At(kW / 2, kH / 2).r, 20);
    EXPECT_EQ(renderer_->stats().drawCalls, 0);  // culled with the bend taken into account

    RenderSettings::skybox = MakeSkyMaterial("sky", {0, 0, 1, 1}, {1, 1, 1, 1}, {0, 1, 0, 1});
    Draw();
    const Rgb top = At(kW / 2, 0), bottom = At(kW / 2, kH - 1);
    EXPECT_GT(top.b, top.r + 40);        // toward the zenith colour
    EXPECT_GT(bottom.g, bottom.r + 40);  // toward the ground colour
}

// The sky is drawn in bands of rows, each with only the parts of the gradient (above or below
// the horizon, the sun's glow) its rows can show. Every pixel must still get the whole gradient's
// colour, whichever way the camera looks and wherever the sun stands.
TEST_F(RenderSmoke, SkyGradientIsWholeInEveryBand) {
    const Vector3 top(0.1f, 0.3f, 0.9f), horizon(0.95f, 0.85f, 0.7f), bottom(0.3f, 0.5f, 0.2f);
    RenderSettings::skybox = MakeSkyMaterial("sky", Vector4(top, 1), Vector4(horizon, 1), Vector4(bottom, 1));
    GameObject* sunObj = GameObject::Create("Sun");
    auto* light = sunObj->AddComponent<Light>();
    light->color = {1, 0.9f, 0.6f, 1};
    struct Case {
        const char* what;
        Vector3 camera, sun;  // Euler angles; the sun is where the light comes from
        bool glow;            // the sun's glow must show somewhere
    };
    const Case cases[] = {
        {"level, horizon across the middle", {0, 0, 0}, {40, 30, 0}, false},
        {"looking up, all above", {-50, 0, 0}, {40, 30, 0}, false},
        {"looking down, all below", {50, 0, 0}, {40, 30, 0}, false},
        {"rolled, slanted horizon", {10, 0, 40}, {40, 30, 0}, false},
        {"the sun ahead", {-10, 0, 0}, {10, 180, 0}, true},
        {"the sun beside the view", {0, 0, 0}, {-5, 255, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cam_->transform()->setEulerAngles(c.camera);
        sunObj->transform()->setEulerAngles(c.sun);
        Draw();
        const glm::mat3 rot = glm::mat3_cast(cam_->transform()->rotation());
        const float ty = std::tan(glm::radians(cam_->fieldOfView) * 0.5f), tx = ty * kW / kH;
        const Vector3 sun = -sunObj->transform()->forward();
        const Vector3 sunColor = Vector3(light->color) * light->intensity;
        int worst = 0, glowMax = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const float nx = (2.f * x + 1.f) / kW - 1.f, ny = 1.f - (2.f * y + 1.f) / kH;
                const Vector3 dir = glm::normalize(rot * Vector3(nx * tx, ny * ty, 1.f));
                const float e = dir.y;
                Vector3 want =
                    e >= 0 ? glm::mix(horizon, top, std::pow(std::min(e, 1.f), 0.55f))
                           : glm::mix(horizon, bottom, std::pow(std::clamp(-e * 4.f, 0.f, 1.f), 0.6f));
                const float s = glm::dot(dir, sun);
                if (s > 0.5f) {
                    const Vector3 glow = sunColor * (std::pow(s, 400.f) * 1.5f + std::pow(s, 12.f) * 0.25f);
                    glowMax = std::max(glowMax, static_cast<int>(std::min(glow.x, 1.f) * 255.f));
                    want += glow;
                }
                want = glm::clamp(want, 0.f, 1.f) * 255.f;
                const Rgb got = At(x, y);
                worst = std::max({worst, std::abs(got.r - static_cast<int>(std::lround(want.x))),
                                  std::abs(got.g - static_cast<int>(std::lround(want.y))),
                                  std::abs(got.b - static_cast<int>(std::lround(want.z)))});
            }
        EXPECT_LE(worst, 2);
        if (c.glow)
            EXPECT_GT(glowMax, 8);  // the case really has the glow in view
        else
            EXPECT_EQ(glowMax, 0);
    }
}

}  // namespace

// The 3D text's glyph sheet is read from the shared font atlas rather than a copy; it shows on
// screen, and again after the renderer and its context are made anew.
TEST_F(RenderSmoke, WorldTextShowsAndShowsAgainOnANewContext) {
    if (!text::FontAtlas::Get(text::FontStyle::Bold)) GTEST_SKIP() << "no font here";
    GameObject* label = GameObject::Create("Label");
    auto* t = label->AddComponent<TextMesh>();
    t->text = "MMM";
    t->characterSize = 1.6f;
    t->color = {1, 1, 0, 1};
    const auto inked = [this] {
        int n = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const Rgb c = At(x, y);
                n += c.r > 200 && c.g > 200 && c.b < 60;
            }
        return n;
    };
    Draw();
    const int first = inked();
    EXPECT_GT(first, 100);
    EXPECT_LT(first, kW * kH / 2);  // glyphs, not a filled block
    fx_.engine.RemoveSystem(renderer_.get());
    renderer_.reset();
    window_.reset();
    std::string error;
    window_ = tbtest::OpenHiddenWindow(kW, kH, &error);
    ASSERT_TRUE(window_) << error;
    renderer_ = std::make_unique<Renderer>(MakeGlBackend(true, window_->desktopGl()));
    renderer_->SetTargetSize(kW, kH);
    fx_.engine.AddSystem(renderer_.get());
    Draw();
    EXPECT_EQ(inked(), first);
}
