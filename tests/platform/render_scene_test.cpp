// The renderer's front end with the null backend: bend offsets, culling, visibility callbacks,
// batching and material sharing. No GL is involved.
#include <gtest/gtest.h>

#include <tuple>
#include <utility>

#include "EngineFixture.h"
#include "platform/Camera.h"
#include "platform/DebugDraw.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/ui/OverlaySystem.h"

namespace {

using namespace tb;

// A texture over another's pixels reads them where they are and takes a copy of its own before
// it is written to, so the owner never changes; sizes that do not match the pixels are refused.
TEST(Texture, BorrowedPixelsAreReadInPlaceAndCopiedBeforeAWrite) {
    const std::vector<uint8_t> owner(8, 7);
    const TexturePtr t = Texture::Borrow(4, 2, Texture::Format::R8, owner);
    ASSERT_TRUE(t);
    EXPECT_EQ(&std::as_const(*t).pixels(), &owner);
    EXPECT_EQ(t->width(), 4);
    EXPECT_EQ(t->height(), 2);
    const uint64_t before = t->version();
    t->SetPixel(1, 0, {0, 0, 0, 0});
    t->MarkChanged();
    EXPECT_NE(t->version(), before);
    EXPECT_EQ(owner, std::vector<uint8_t>(8, 7));
    EXPECT_EQ(t->pixels(), (std::vector<uint8_t>{7, 0, 7, 7, 7, 7, 7, 7}));
    EXPECT_TRUE(Texture::Borrow(2, 1, Texture::Format::RGBA8, owner));
    for (const auto& [w, h, f] :
         {std::tuple{4, 3, Texture::Format::R8}, std::tuple{3, 1, Texture::Format::RGBA8},
          std::tuple{0, 8, Texture::Format::R8}, std::tuple{-8, -1, Texture::Format::R8}})
        EXPECT_FALSE(Texture::Borrow(w, h, f, owner)) << w << "x" << h;
}

// A texture over a source makes its pixels when they are first read, lets them go after an
// upload only while the source still describes it, and makes the same ones again when read next.
TEST(Texture, PixelsFromASourceAreMadeWhenReadAndAgainAfterAnUpload) {
    int made = 0;
    const TexturePtr t =
        Texture::FromSource(2, 1, Texture::Format::RGBA8, [&made](std::vector<uint8_t>& out) {
            ++made;
            out = {1, 2, 3, 4, 5, 6, 7, 8};
            return true;
        });
    ASSERT_TRUE(t);
    EXPECT_FALSE(t->holdsPixels());
    EXPECT_EQ(made, 0);
    const uint64_t version = t->version();
    const std::vector<uint8_t> want{1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(std::as_const(*t).pixels(), want);
    EXPECT_EQ(std::as_const(*t).pixels(), want);
    EXPECT_EQ(made, 1);
    t->ReleasePixelsAfterUpload();
    EXPECT_FALSE(t->holdsPixels());
    EXPECT_EQ(std::as_const(*t).pixels(), want);  // a new context or a later upload reads them again
    EXPECT_EQ(made, 2);
    EXPECT_EQ(t->version(), version);  // the picture did not change, so nothing is uploaded anew

    // Once written to, the pixels are the picture: nothing lets them go any more.
    t->SetPixel(0, 0, {0, 0, 0, 0});
    t->MarkChanged();
    t->ReleasePixelsAfterUpload();
    EXPECT_TRUE(t->holdsPixels());
    EXPECT_EQ(std::as_const(*t).pixels(), (std::vector<uint8_t>{0, 0, 0, 0, 5, 6, 7, 8}));
    EXPECT_EQ(made, 2);

    // A source that fails (or gives the wrong size) still leaves a picture of the right size.
    for (const std::vector<uint8_t>& given : {std::vector<uint8_t>{}, std::vector<uint8_t>(3, 9)}) {
        const TexturePtr bad =
            Texture::FromSource(1, 3, Texture::Format::R8, [&given](std::vector<uint8_t>& out) {
                out = given;
                return !given.empty();
            });
        ASSERT_TRUE(bad);
        EXPECT_EQ(std::as_const(*bad).pixels(), std::vector<uint8_t>(3, given.empty() ? 0 : 9));
    }
    EXPECT_FALSE(Texture::FromSource(0, 4, Texture::Format::R8, [](std::vector<uint8_t>&) { return true; }));
    EXPECT_FALSE(Texture::FromSource(4, 4, Texture::Format::R8, nullptr));
}

TEST(WorldBend, GrowsWithTheSquareOfTheDistanceAhead) {
    struct Case {
        Vector4 q;
        float depth;
        Vector3 expected;
    } cases[] = {
        {{2, 1, 0, 0}, 0.f, {0, 0, 0}},
        {{2, 1, 0, 0}, kBendDistance, {2, 1, 0}},
        {{2, 1, 0, 0}, 2 * kBendDistance, {8, 4, 0}},
        {{-3, -1.8f, 5, 7}, 3 * kBendDistance, {-27, -16.2f, 0}},  // z and w play no part
        {{4, 1, 0, 0}, -50.f, {0, 0, 0}},                          // behind the camera: flat
    };
    for (const Case& c : cases) {
        const Vector3 got = WorldBendOffset(c.q, c.depth);
        EXPECT_NEAR(got.x, c.expected.x, 1e-3f) << c.depth;
        EXPECT_NEAR(got.y, c.expected.y, 1e-3f) << c.depth;
        EXPECT_FLOAT_EQ(got.z, 0.f);
    }
}

class Watcher : public Behaviour {
  public:
    int visible = 0, invisible = 0;
    void OnBecameVisible() override { ++visible; }
    void OnBecameInvisible() override { ++invisible; }
};

// An engine with the renderer registered as a system and one camera left at its default place. The
// tests treat +z as ahead of it.
struct World {
    tbtest::EngineFixture fx;
    Renderer renderer;
    Camera* cam;
    World() {
        fx.engine.AddSystem(&renderer);
        GameObject* c = GameObject::Create("Camera");
        cam = c->AddComponent<Camera>();
    }
    // The renderer is destroyed before fx, because members go in reverse order. The engine has to
    // let go of its pointer while the renderer still exists.
    ~World() { fx.engine.RemoveSystem(&renderer); }
    GameObject* Thing(const Vector3& at, MaterialPtr m = models::WorldMaterial()) {
        // Built on the first call and shared by the later ones, so things with the same material
        // also have the same mesh and can be drawn together.
        static MeshPtr mesh = models::Box({2, 2, 2});
        GameObject* g = GameObject::Create("Thing");
        g->transform()->setPosition(at);
        g->AddComponent<MeshRenderer>(mesh, m);
        return g;
    }
};

TEST(Renderer, VisibilityCallbacksFollowTheViewAndTheBend) {
    // The same callbacks whether the frame is drawn or only culled for them (headless runs).
    for (const bool visibilityOnly : {false, true}) {
        SCOPED_TRACE(visibilityOnly ? "visibility only" : "full frame");
        World w;
        w.renderer.SetVisibilityOnlyWhenNull(visibilityOnly);
        GameObject* g = w.Thing({0, 0, 50});
        auto* watch = g->AddComponent<Watcher>();
        w.fx.Frames(1);
        EXPECT_EQ(watch->visible, 1);
        EXPECT_TRUE(g->GetComponent<MeshRenderer>()->isVisible());
        w.fx.Frames(3);
        EXPECT_EQ(watch->visible, 1);              // once per change, not per frame
        g->transform()->setPosition({0, 0, -20});  // behind the camera
        w.fx.Frames(1);
        EXPECT_EQ(watch->invisible, 1);
        EXPECT_FALSE(g->GetComponent<MeshRenderer>()->isVisible());

        // Straight ahead but far: a strong sideways bend carries it out of the view.
        auto mat = std::make_shared<Material>("bent");
        GameObject* far = w.Thing({0, 0, 600}, mat);
        auto* farWatch = far->AddComponent<Watcher>();
        w.fx.Frames(1);
        EXPECT_EQ(farWatch->visible, 1);
        mat->SetVector("_QOffset", {40, 0, 0, 0});
        w.fx.Frames(1);
        EXPECT_EQ(farWatch->invisible, 1);
    }
}

TEST(Renderer, WithNothingDrawnOnlyWatchedRenderersAreCulled) {
    World w;
    w.renderer.SetVisibilityOnlyWhenNull(true);
    GameObject* plain = w.Thing({0, 0, 40});
    GameObject* watched = w.Thing({2, 0, 40});
    auto* watch = watched->AddComponent<Watcher>();
    w.fx.Frames(1);
    EXPECT_EQ(watch->visible, 1);
    EXPECT_FALSE(plain->GetComponent<MeshRenderer>()->isVisible());
    EXPECT_EQ(w.renderer.stats().drawCalls, 0);
    EXPECT_TRUE(w.renderer.lastPacket().batches.empty());

    // Without its watcher the renderer is no longer followed; a new watcher picks it up again.
    Destroy(watch);
    w.fx.Frames(1);
    watched->transform()->setPosition({0, 0, -30});
    w.fx.Frames(1);
    EXPECT_TRUE(watched->GetComponent<MeshRenderer>()->isVisible());
    auto* again = watched->AddComponent<Watcher>();
    w.fx.Frames(1);
    EXPECT_EQ(again->invisible, 1);

    // A GL-less renderer that is not told to skip still draws the whole packet (tests, benches).
    w.renderer.SetVisibilityOnlyWhenNull(false);
    w.fx.Frames(1);
    EXPECT_EQ(w.renderer.stats().visibleRenderers, 1);
}

TEST(Renderer, EqualMeshAndMaterialDrawInOneCallAndCopiesSplitOff) {
    World w;
    std::vector<GameObject*> things;
    for (int i = 0; i < 50; ++i)
        things.push_back(w.Thing({static_cast<float>(i % 10) * 3 - 15, 0, 40.f + static_cast<float>(i)}));
    w.fx.Frames(1);
    EXPECT_EQ(w.renderer.stats().visibleRenderers, 50);
    EXPECT_EQ(w.renderer.stats().drawCalls, 1);
    EXPECT_EQ(w.renderer.stats().instances, 50);

    // A renderer's own material copy leaves the shared one untouched and draws apart.
    auto* r = things[3]->GetComponent<MeshRenderer>();
    MaterialPtr own = r->material();
    EXPECT_NE(own, models::WorldMaterial());
    own->setColor({1, 0, 0, 1});
    EXPECT_EQ(models::WorldMaterial()->color(), Vector4(1, 1, 1, 1));
    EXPECT_EQ(r->material(), own);  // made once
    w.fx.Frames(1);
    EXPECT_EQ(w.renderer.stats().drawCalls, 2);
}

TEST(Renderer, OpaqueDrawsNearToFarByWhereItsGeometryIs) {
    // A model built far out from its own origin (a length of road baked in its piece's space)
    // sorts by where its geometry is, behind a model whose origin is farther but which is near.
    World w;
    auto offset = [](const char* name, float z) {
        MeshBuilder b;
        b.Box({0, 0, z}, {2, 2, 2}, {1, 1, 1, 1});
        return b.Build(name);
    };
    GameObject* far = GameObject::Create("Far");
    far->AddComponent<MeshRenderer>(offset("far", 100), models::WorldMaterial());
    GameObject* near = GameObject::Create("Near");
    near->transform()->setPosition({0, 0, 50});
    near->AddComponent<MeshRenderer>(offset("near", -20), models::WorldMaterial());
    w.fx.Frames(1);
    const auto& b = w.renderer.lastPacket().batches;
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(b[0].mesh->name, "near");
    EXPECT_EQ(b[1].mesh->name, "far");
}

TEST(Renderer, TransparentDrawsFarToNearAfterOpaque) {
    World w;
    auto glass = std::make_shared<Material>("glass");
    glass->blend = BlendMode::Alpha;
    // Equal contents but a separate object, so each pane gets its own batch and the order can be
    // read from the pointers.
    auto glass2 = std::make_shared<Material>(*glass);
    w.Thing({0, 0, 20}, glass);
    w.Thing({0, 0, 80}, glass2);
    // Made last and placed between the panes, so neither creation order nor distance alone would
    // put it first.
    w.Thing({0, 0, 50});
    w.fx.Frames(1);
    const auto& b = w.renderer.lastPacket().batches;
    ASSERT_EQ(b.size(), 3u);
    EXPECT_FALSE(b[0].material->transparent());
    EXPECT_EQ(b[1].material, glass2.get());  // the far one first
    EXPECT_EQ(b[2].material, glass.get());
}

TEST(Renderer, ParticlesLinesAndSkyEachCostOneCall) {
    World w;
    RenderSettings::skybox = MakeSkyMaterial("sky", {0, 0, 1, 1}, {1, 1, 1, 1}, {0, 1, 0, 1});
    for (int i = 0; i < 3; ++i) {
        GameObject* g = GameObject::Create("Effect");
        g->transform()->setPosition({static_cast<float>(i) * 4, 0, 30});
        auto* ps = g->AddComponent<ParticleSystem>();
        // The system does not start by itself, yet Emit still adds its ten particles by hand.
        ps->playOnAwake = false;
        ps->Emit(10);
    }
    DebugDraw::Line({0, 0, 10}, {1, 1, 10});
    w.fx.Frames(1);
    EXPECT_EQ(w.renderer.stats().drawCalls, 3);  // sky + all particles + the lines
    EXPECT_TRUE(DebugDraw::lines().empty());     // drawn, then cleared
    // The sky is static state; left in place, it would add a draw call to later tests.
    RenderSettings::Reset();
}

TEST(ParticleSystem, EmitsAtItsRateAndAgesParticlesOut) {
    tbtest::EngineFixture fx;
    GameObject* g = GameObject::Create("Effect");
    auto* ps = g->AddComponent<ParticleSystem>();
    ps->emissionRate = 30;
    // Equal ends leave no spread: each particle lives exactly 0.5 s, so the counts below can be
    // worked out.
    ps->startLifetime = {0.5f, 0.5f};
    ps->loop = false;
    ps->duration = 1.f;
    fx.Frames(1);
    EXPECT_TRUE(ps->isPlaying());
    fx.Seconds(0.4);
    // 30 per second for 0.4 s makes 12, and none is old enough to die. The tolerance covers a
    // particle that falls on a frame edge.
    EXPECT_NEAR(ps->particleCount(), 12, 1);
    fx.Seconds(0.7);
    EXPECT_FALSE(ps->isPlaying());  // the duration ran out
    // About 1.1 s in, only particles born after 0.6 s are alive, and emission ended at 1 s: 0.4 s
    // * 30 is about 12, under the limit.
    EXPECT_LE(ps->particleCount(), 16);
    fx.Seconds(0.6);
    // The last particles were born by 1 s and are gone by about 1.5 s; this is about 1.7 s.
    EXPECT_EQ(ps->particleCount(), 0);
    ps->Emit(5);
    EXPECT_EQ(ps->particleCount(), 5);
    EXPECT_NEAR(ps->ColorAt(0.5f).w, (ps->startColor.w + ps->endColor.w) / 2, 1e-5f);
}

// Counts what reaches a backend that stands for a window's GL.
class CountingBackend final : public RenderBackend {
  public:
    int frames = 0;
    bool isNull() const override { return false; }
    void BeginFrame(int, int) override { ++frames; }
    void DrawCamera(const CameraPacket&, const Lighting&) override {}
    bool ReadPixels(std::vector<uint8_t>&, int&, int&) override { return false; }
};

TEST(Renderer, AFrameThatLooksLikeTheLastIsNotDrawn) {
    World w;
    auto backend = std::make_unique<CountingBackend>();
    CountingBackend* b = backend.get();
    w.renderer.SetBackend(std::move(backend));
    w.renderer.SetSkipUnchangedFrames(true);
    auto mat = std::make_shared<Material>("tinted");
    GameObject* g = w.Thing({0, 0, 40}, mat);
    const auto drawnAfter = [&](auto&& change) {
        const int before = b->frames;
        change();
        w.fx.Frames(1);
        return b->frames - before;
    };
    EXPECT_EQ(drawnAfter([] {}), 1);  // the first frame
    EXPECT_EQ(drawnAfter([] {}), 0);
    EXPECT_FALSE(w.renderer.presented());
    EXPECT_EQ(drawnAfter([&] { g->transform()->setPosition({1, 0, 40}); }), 1);
    EXPECT_TRUE(w.renderer.presented());
    EXPECT_EQ(drawnAfter([] {}), 0);
    EXPECT_EQ(drawnAfter([&] { mat->SetColor("_Color", {1, 0, 0, 1}); }), 1);
    EXPECT_EQ(drawnAfter([&] { w.cam->transform()->setPosition({0, 1, 0}); }), 1);
    EXPECT_EQ(drawnAfter([&] { w.renderer.RequestFullFrame(); }), 1);
    EXPECT_EQ(drawnAfter([&] { w.Thing({-3, 0, 40}); }), 1);
    // A replaced mesh is new content even where it happens to take the old one's place.
    EXPECT_EQ(drawnAfter([&] { g->GetComponent<MeshRenderer>()->mesh = models::Box({2, 2, 2}); }), 1);
    // Nothing changes for a while: still drawn about once a second.
    const int before = b->frames;
    w.fx.Seconds(3);
    EXPECT_GE(b->frames - before, 2);
    EXPECT_LE(b->frames - before, 4);
    // Two cameras: every frame is drawn.
    GameObject* second = GameObject::Create("Camera 2");
    second->AddComponent<Camera>();
    EXPECT_EQ(drawnAfter([] {}), 1);
    EXPECT_EQ(drawnAfter([] {}), 1);
}

// The immediate-mode overlay server tells the renderer what it is about to draw: while it has
// nothing to draw, a window's frame that looks like the last is still left out.
TEST(Renderer, TheOverlayServerLetsUnchangedFramesBeLeftOut) {
    World w;
    auto backend = std::make_unique<CountingBackend>();
    CountingBackend* b = backend.get();
    w.renderer.SetBackend(std::move(backend));
    w.renderer.SetSkipUnchangedFrames(true);
    ui::OverlaySystem overlays(true);
    w.fx.engine.AddSystem(&overlays);
    w.Thing({0, 0, 40});
    w.fx.Frames(1);
    const int before = b->frames;
    w.fx.Frames(5);
    EXPECT_EQ(b->frames - before, 0);
    EXPECT_FALSE(w.renderer.presented());
}

}  // namespace
