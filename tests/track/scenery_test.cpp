/*
 * Exercises mesh splitting and the small scenery components, and checks what they leave behind in
 * meshes, material offsets, transforms and animations. The splitting test needs no engine: it cuts
 * a hand-built mesh and walks the original and its parts side by side. The others hang a component
 * on a bare object, let engine time pass and read the result back. Random's seed and
 * GamePlayController::isGameEnded are shared state, so the tests that depend on them set them
 * first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "level/GamePlayController.h"
#include "platform/Camera.h"
#include "platform/EngineFixture.h"
#include "platform/Random.h"
#include "platform/render/Animation.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "track/BikeAnimations.h"
#include "track/Destroyer.h"
#include "track/Rotate.h"
#include "track/SceneryAssembler.h"
#include "track/SceneryKit.h"
#include "track/rockRotate.h"
#include "track/scrollUv.h"
#include "track/skyFollow.h"
#include "track/uvscro.h"

using namespace tb;
using tbtest::EngineFixture;

namespace {

namespace scenery = tb::track::scenery;
using tb::track::kPieceBack;

MeshPtr BoxMesh() {
    MeshBuilder b;
    b.Box({0, 0, 0}, {2, 2, 2}, {1, 1, 1, 1});
    return b.Build("box");
}

// Cutting a long mesh into lengths keeps every triangle, corner for corner and in order, in the
// length its centre lies in; the two corners a quad's triangles repeat are stored once.
TEST(Scenery, SplitAlongZKeepsEveryTriangleAndSharesQuadCorners) {
    MeshBuilder b;
    const float len = scenery::kChunkLength;
    // Quads inside each length, one triangle alone, and a quad across a boundary (its two
    // triangles' centres fall on either side of it).
    for (int k = 0; k < scenery::kChunks; ++k) {
        // The middle of length k, so a quad 4 long stays inside it.
        const float z = -kPieceBack + len * (static_cast<float>(k) + 0.5f);
        b.Quad({0, 0, z}, {1, 0, z}, {1, 0, z + 4}, {0, 0, z + 4}, {1, 0, 0, 1});
        b.Quad({0, 1, z}, {1, 1, z}, {1, 1, z + 4}, {0, 1, z + 4}, {0, 1, 0, 1});
    }
    b.Triangle({5, 0, -kPieceBack + 1}, {6, 0, -kPieceBack + 1}, {6, 0, -kPieceBack + 3}, {0, 0, 1, 1});
    const float edge = -kPieceBack + len;
    // Two corners lie 1 before the boundary and two lie 1 past it. Whichever diagonal cuts the
    // quad, one triangle has its centre at edge - 1/3 and goes to length 0, the other at edge +
    // 1/3 and goes to length 1.
    b.Quad({9, 0, edge - 1}, {9, 0, edge + 1}, {10, 0, edge + 1}, {10, 0, edge - 1}, {1, 1, 1, 1});
    b.Quad({9, 0, edge - 50}, {9, 0, edge - 40}, {10, 0, edge - 40}, {10, 0, edge - 50}, {1, 1, 1, 1});
    const MeshPtr whole = b.Build("strip");
    const scenery::Chunks parts = scenery::SplitAlongZ(whole);

    const auto same = [](const Vertex& a, const Vertex& c) {
        return a.position == c.position && a.normal == c.normal && a.color == c.color && a.uv == c.uv;
    };
    // One read position per length. The original is walked in order, so the next triangle due in a
    // length must stand at its position; a swapped or dropped one fails there.
    std::array<size_t, scenery::kChunks> next{};
    size_t vertices = 0;
    for (size_t t = 0; t < whole->indices.size(); t += 3) {
        // v[1] and v[2] are the triangle's other corners only as long as the builder stores three
        // vertices in a row per triangle, repeats included. A mesh with shared corners would need
        // each one looked up through indices.
        const Vertex* v = &whole->vertices[whole->indices[t]];
        const float zc = (v[0].position.z + v[1].position.z + v[2].position.z) / 3.f;
        // A centre at edge + 1/3 gives a quotient just above 1, so length 1. The clamp puts
        // anything before the first length or after the last into the nearest one.
        const auto k = static_cast<size_t>(
            std::clamp(static_cast<int>(std::floor((zc + kPieceBack) / len)), 0, scenery::kChunks - 1));
        const Mesh& m = *parts[k];
        // Stops the test before the reads below could run past this length's indices.
        ASSERT_LT(next[k] + 2, m.indices.size()) << "triangle " << t / 3;
        for (size_t j = 0; j < 3; ++j)
            EXPECT_TRUE(same(m.vertices[m.indices[next[k] + j]], whole->vertices[whole->indices[t + j]]))
                << "triangle " << t / 3 << " corner " << j;
        next[k] += 3;
    }
    for (size_t k = 0; k < parts.size(); ++k) {
        EXPECT_EQ(next[k], parts[k]->indices.size());
        EXPECT_EQ(parts[k]->vertices.capacity(), parts[k]->vertices.size());
        vertices += parts[k]->vertices.size();
    }
    // Nine quads kept whole (4 corners each), one quad cut in two (3 + 3) and the lone triangle.
    EXPECT_EQ(vertices, 9u * 4u + 6u + 3u);
    // Length 1 has its own two quads and half of the one across the boundary: 8 + 3 = 11 corners.
    EXPECT_EQ(parts[1]->vertices.size(), 2u * 4u + 3u);
    EXPECT_GT(parts[0]->bounds().extents.z, 0.f);
}

TEST(Scenery, ScrollUvMovesTheRendererMaterialTextureAtItsRate) {
    EngineFixture f;
    auto shared = MakeMaterial("water");
    GameObject* go = GameObject::Create("River");
    auto* r = go->AddComponent<MeshRenderer>(BoxMesh(), shared);
    // With no mat given, the component takes the renderer's shared material; its default rate
    // shows below as 1 a second in x.
    auto* s = go->AddComponent<scrollUv>();
    GameObject* other = GameObject::Create("Clouds");
    auto own = MakeMaterial("clouds");
    // This object has no renderer, so it scrolls the material set by hand: -2 a second for 2.5
    // seconds gives -5.
    auto* s2 = other->AddComponent<scrollUv>();
    s2->mat = own;  // set in the scene
    s2->uvAnimationRate = {0, -2};
    s2->textureName = "_DetailTex";
    f.Seconds(2.5);
    EXPECT_EQ(s->mat, shared);
    EXPECT_EQ(r->sharedMaterial(), shared);  // still shared, so it keeps bending with the world
    EXPECT_NEAR(s->uvOffset.x, 2.5f, 1e-3);
    EXPECT_NEAR(shared->GetTextureOffset("_MainTex").x, 2.5f, 1e-3);
    EXPECT_EQ(shared->GetTextureOffset("_MainTex").y, 0.f);
    EXPECT_NEAR(own->GetTextureOffset("_DetailTex").y, -5.f, 1e-3);
    EXPECT_EQ(own->GetTextureOffset("_MainTex"), Vector2(0));
}

TEST(Scenery, UvscroAppliesOnlyTheFirstOffsetAndOnlyWhileTheRendererIsEnabled) {
    EngineFixture f;
    auto m0 = MakeMaterial("m0"), m1 = MakeMaterial("m1");
    GameObject* go = GameObject::Create("Sign");
    auto* r = go->AddComponent<MeshRenderer>(BoxMesh(), std::vector<MaterialPtr>{m0, m1});
    auto* u = go->AddComponent<uvscro>();
    u->materialIndex = 1;
    u->uvAnimationRate = {0.5f, 0};
    u->uvAnimationRate2 = {0, 3};
    u->textureName2 = "_BumpMap";
    f.Seconds(1);
    EXPECT_NEAR(m1->GetTextureOffset("_MainTex").x, 0.5f, 1e-4);
    EXPECT_EQ(m0->GetTextureOffset("_MainTex"), Vector2(0));
    // The second offset counts up at 3 a second but isn't written to its texture.
    EXPECT_NEAR(u->uvOffset2.y, 3.f, 1e-3);
    EXPECT_EQ(m1->GetTextureOffset("_BumpMap"), Vector2(0));
    // While the renderer is off, the count goes on from 0.5 to 1 and the texture stays at 0.5.
    r->setEnabled(false);
    f.Seconds(1);
    EXPECT_NEAR(u->uvOffset.x, 1.f, 1e-3);  // keeps counting
    EXPECT_NEAR(m1->GetTextureOffset("_MainTex").x, 0.5f, 1e-4);
    u->materialIndex = 5;  // past the renderer's materials: nothing to scroll
    r->setEnabled(true);
    f.Frames(1);
    EXPECT_NEAR(m1->GetTextureOffset("_MainTex").x, 0.5f, 1e-4);
}

TEST(Scenery, SkyFollowsThePlayerAtAFixedHeightUntilTheGameEnds) {
    EngineFixture f;
    GamePlayController::isGameEnded = false;
    GameObject* player = GameObject::Create("Player");
    auto* sky = GameObject::Create("Sky")->AddComponent<skyFollow>();
    sky->targetTrans = player->transform();
    sky->offset = {0, 40, 900};
    player->transform()->setPosition({6, 3.05f, 1200});
    f.Frames(1);
    // x and z are the player's plus the offset, 6 + 0 and 1200 + 900; y is the offset's 40 alone,
    // without the player's 3.05.
    EXPECT_EQ(sky->transform()->position(), Vector3(6, 40, 2100));
    GamePlayController::isGameEnded = true;
    player->transform()->setPosition({-6, 3.05f, 1500});
    f.Frames(3);
    // Had it still followed, the sky would now be at x = -6 and z = 2400.
    EXPECT_EQ(sky->transform()->position(), Vector3(6, 40, 2100));
    // Cleared again so that the missing target alone is what keeps the sky in place.
    GamePlayController::isGameEnded = false;
    sky->targetTrans = nullptr;
    f.Frames(1);
    EXPECT_EQ(sky->transform()->position(), Vector3(6, 40, 2100));
}

TEST(Scenery, RotateTurnsAHundredDegreesASecondFromItsStartHeading) {
    EngineFixture f;
    GameObject* go = GameObject::Create("Fan");
    go->transform()->setEulerAngles({0, 30, 0});
    go->AddComponent<Rotate>();
    f.Seconds(0.5);
    // 30 + 100 x 0.5 = 80; three more seconds make 380, which reads back as 20.
    const float y = go->transform()->eulerAngles().y;
    EXPECT_NEAR(y, 80.f, 0.1f);
    f.Seconds(3);
    EXPECT_NEAR(go->transform()->eulerAngles().y, std::fmod(80.f + 300.f, 360.f), 0.2f);
}

TEST(Scenery, RockHeadingsAreWholeTensAndTheComponentRunsOnce) {
    EngineFixture f;
    Random::Seed(3);
    std::vector<GameObject*> rocks;
    for (int i = 0; i < 60; ++i) {
        GameObject* go = GameObject::Create("Rock");
        go->AddComponent<rockRotate>();
        rocks.push_back(go);
    }
    f.Frames(2);
    std::vector<bool> seen(36, false);
    for (GameObject* go : rocks) {
        EXPECT_EQ(go->GetComponent<rockRotate>(), nullptr);
        const float y = go->transform()->eulerAngles().y;
        const float steps = std::round(y / 10.f);
        EXPECT_NEAR(y, steps * 10.f, 0.01f);
        // The remainder folds a heading that rounds to 360 onto slot 0, keeping the index inside
        // the 36 slots.
        seen[static_cast<size_t>(steps) % 36] = true;
    }
    EXPECT_GT(std::count(seen.begin(), seen.end(), true), 15);
}

TEST(Scenery, DestroyerRemovesItsObjectOnceNoCameraSeesIt) {
    EngineFixture f;
    // Declared after the fixture and so destroyed before its engine, which is why it is taken out
    // of the engine at the end.
    Renderer renderer;
    f.engine.AddSystem(&renderer);
    GameObject* cam = GameObject::Create("Camera");
    cam->AddComponent<Camera>();
    GameObject* car = GameObject::Create("Car");
    car->AddComponent<MeshRenderer>(BoxMesh(), MakeMaterial("paint"));
    car->AddComponent<Destroyer>();
    Ref<GameObject> ref(car);
    // In view first, 40 ahead of a camera at the origin looking along +z, so that the later move
    // behind it is a real loss of sight.
    car->transform()->setPosition({0, 0, 40});
    f.Frames(3);
    EXPECT_TRUE(ref);
    car->transform()->setPosition({0, 0, -40});  // behind the camera
    f.Frames(2);
    EXPECT_FALSE(ref);
    f.engine.RemoveSystem(&renderer);
}

TEST(Scenery, DecorativeBikeMapsItsDrawToClipAndFlame) {
    EngineFixture f;
    GameObject* bike = GameObject::Create("ShowBike");
    GameObject* rider = GameObject::Create("Rider", bike->transform());
    auto* anim = rider->AddComponent<Animation>();
    for (const char* n : {"Ride", "Kick", "Nos"}) anim->AddClip(std::make_shared<AnimationClip>(n, 1.f));
    GameObject* flame = GameObject::Create("NitroEffect", bike->transform());
    auto* b = bike->AddComponent<BikeAnimations>();
    b->nitro = flame;
    Random::Seed(11);
    // Its own timer draws at 0.1 s and then every 3 s; look 0.3 s after each draw, past the
    // quarter-second cross-fade.
    f.Seconds(0.4);
    EXPECT_TRUE(b->IsInvoking("generateAnimation"));
    int counts[4] = {};
    for (int i = 0; i < 40; ++i) {
        ASSERT_GE(b->rand, 0);
        ASSERT_LT(b->rand, 4);
        ++counts[b->rand];
        // Draws 0 and 1 both mean Ride, 2 means Kick and 3 means Nos, the only one that lights the
        // flame.
        const char* expected = b->rand == 2 ? "Kick" : (b->rand == 3 ? "Nos" : "Ride");
        for (const char* n : {"Ride", "Kick", "Nos"})
            EXPECT_EQ(anim->IsPlaying(n), std::string(n) == expected) << n << " after draw " << b->rand;
        EXPECT_EQ(flame->activeSelf(), b->rand == 3);
        // One full period, so each look stays 0.3 s after a draw: at 0.4 s, 3.4 s, 6.4 s and so
        // on.
        f.Seconds(3);
    }
    for (int c : counts) EXPECT_GT(c, 0);
}

}  // namespace
