/*
 * Builds the track's themes, lets the engine run a few frames and reads back the object tree,
 * materials and scenery meshes. Six of the tests use BuiltTrack, which chooses level and theme
 * through static fields before calling BuildThemes. The two baking tests pass their own Options
 * instead and watch mesh objects go from empty to filled. Baked meshes are shared between scenes,
 * so the looks and the number of pieces one test builds can matter to another.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "content/Models.h"
#include "frontend/LevelselectionPage.h"
#include "platform/EngineFixture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "track/LoopManager.h"
#include "track/SceneryAssembler.h"
#include "track/SceneryKit.h"
#include "track/Themes.h"
#include "track/Trackpiece.h"
#include "track/skyFollow.h"
#include "track/uvscro.h"

using namespace tb;
using tbtest::EngineFixture;

namespace {

// EngineFixture is a base, so its engine is built before physics and destroyed after it. The
// destructor body runs while both still live, which is the last moment to take physics out of the
// engine.
struct BuiltTrack : EngineFixture {
    PhysicsWorld physics;
    track::Track t;
    explicit BuiltTrack(int level) {
        engine.AddSystem(&physics);
        // BuildThemes gets no level as an argument, so both statics are set before it runs. The
        // theme is the level's remainder by 3: level 5 gives 2, level 3 gives 0 and level 4 gives
        // 1.
        LevelselectionPage::CurrentLevel = level;
        LoopManager::ThemeIndex = level % 3;
        t = track::BuildThemes();
        Frames(2);
    }
    ~BuiltTrack() {
        engine.RemoveSystem(&physics);
        // Statics would carry over into the next test in the process, so they go back to fixed
        // values here.
        LevelselectionPage::CurrentLevel = 5;
        LoopManager::ThemeIndex = 0;
        RenderSettings::Reset();
    }
    // Searches both of the loop's material groups and compares pointers, so a copy with the same
    // look doesn't count.
    bool Bends(const MaterialPtr& m) const {
        const auto& a = t.loop->allMaterials;
        const auto& o = t.loop->otherMaterials;
        return std::find(a.begin(), a.end(), m) != a.end() || std::find(o.begin(), o.end(), m) != o.end();
    }
};

TEST(LevelTrack, BuildsThreeInactiveThemesAndStartsTheOneOfTheLevel) {
    BuiltTrack s(5);  // theme 2, second finish object
    ASSERT_NE(s.t.loop, nullptr);
    EXPECT_EQ(s.t.loop->GameThemes.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const track::Theme& th = s.t.themes[static_cast<size_t>(i)];
        EXPECT_EQ(th.root->activeSelf(), i == 2) << th.name;
        EXPECT_EQ(th.themes->allChildPieces.size(), 4u);
        EXPECT_EQ(th.themes->LevelComplete_1, th.finish1);
        EXPECT_EQ(th.themes->LevelComplete_2, th.finish2);
        EXPECT_EQ(th.finish1->name(), "LevelComplete_1");
        EXPECT_EQ(th.finishLine2->transform()->parent(), th.finish2->transform());
        for (size_t p = 0; p < th.pieces.size(); ++p) {
            const Trackpiece* piece = th.pieces[p];
            ASSERT_NE(piece->Triggerobj, nullptr);
            EXPECT_EQ(piece->gameObject()->activeSelf(), p == 0);
            // The road is drawn in lengths; together they span the piece.
            float lo = 1e9f, hi = -1e9f;
            // Inactive children are asked for too; without them the hidden pieces would yield no
            // road, and lo and hi would keep their starting values.
            std::vector<MeshRenderer*> parts;
            piece->gameObject()->GetComponentsInChildren(parts, true);
            for (MeshRenderer* r : parts)
                if (r->gameObject()->name().rfind("Road", 0) == 0) {
                    lo = std::min(lo, r->mesh->bounds().min().z);
                    hi = std::max(hi, r->mesh->bounds().max().z);
                }
            // The road runs from kPieceBack behind the piece's origin to kPieceLength - kPieceBack
            // ahead of it. With no road mesh found, hi - lo would be about -2e9 and fail here.
            EXPECT_NEAR(hi - lo, track::kPieceLength, 0.01f);
            EXPECT_NEAR(lo, -track::kPieceBack, 0.01f);
        }
    }
    const track::Theme& active = s.t.themes[2];
    EXPECT_FALSE(active.finish1->activeSelf());
    EXPECT_TRUE(active.finish2->activeInHierarchy());
    EXPECT_EQ(RenderSettings::skybox, active.sky);
    EXPECT_EQ(RenderSettings::fogColor, active.fog);
    EXPECT_TRUE(RenderSettings::fog);
    EXPECT_EQ(s.t.loop->Alltracks, active.pieces);
}

TEST(LevelTrack, EveryMaterialOnTheRoadBendsWithIt) {
    BuiltTrack s(3);  // theme 0, first finish object
    EXPECT_TRUE(s.t.themes[0].finish1->activeInHierarchy());
    for (int k = 0; k < 5; ++k) s.t.loop->Addtracknow();  // every pool piece placed and shown
    s.Frames(1);
    int renderers = 0;
    for (const track::Theme& th : s.t.themes) {
        std::vector<MeshRenderer*> rs;
        // Inactive objects count as well, so the materials of the two hidden themes are checked
        // along with the shown one.
        th.root->GetComponentsInChildren(rs, true);
        for (MeshRenderer* r : rs) {
            ++renderers;
            for (const MaterialPtr& m : r->materials)
                if (m->bend) {
                    EXPECT_TRUE(s.Bends(m)) << m->name << " on " << r->gameObject()->name();
                }
        }
    }
    // Guards against an empty walk, in which the checks above would pass without looking at
    // anything.
    EXPECT_GT(renderers, 100);
    // The shared model paints ride the same road.
    EXPECT_TRUE(s.Bends(models::VehiclePaint(3)));
    EXPECT_TRUE(s.Bends(models::BikePaint(0)));
    EXPECT_EQ(s.t.loop->allMaterials.front(), s.t.loop->sampleMat);
    // Materials added later are kept once, in the group asked for.
    auto extra = MakeMaterial("late traffic paint");
    const size_t before = s.t.loop->otherMaterials.size();
    // The list holds a new material twice and one that allMaterials already has. With true the new
    // one goes to otherMaterials, so that group grows by exactly one.
    track::AddWorldMaterials(s.t, {extra, extra, s.t.loop->allMaterials.front()}, true);
    EXPECT_EQ(s.t.loop->otherMaterials.size(), before + 1);
    EXPECT_EQ(s.t.loop->otherMaterials.back(), extra);
}

TEST(LevelTrack, ScrollingSurfacesNeverJumpBackWhenAPieceIsPlaced) {
    BuiltTrack river(2);  // the countryside's river shares one water material
    std::vector<MeshRenderer*> rs;
    river.t.themes[2].root->GetComponentsInChildren(rs, true);
    MaterialPtr water;
    for (MeshRenderer* r : rs)
        if (r->gameObject()->name() == "River") water = r->sharedMaterial();
    ASSERT_NE(water, nullptr);
    river.Seconds(2);
    // The offset runs downwards, so a jump back would show as a larger number.
    const float before = water->GetTextureOffset("_MainTex").y;
    EXPECT_LT(before, -0.5f);
    // If the new piece's scroller wrote its own count from zero into the shared material, the
    // offset would return to about 0, above the value in before.
    river.t.loop->Addtracknow();  // a piece shows for the first time
    river.Frames(2);
    EXPECT_LT(water->GetTextureOffset("_MainTex").y, before);
}

TEST(LevelTrack, EveryBillboardScrollsItsOwnPicture) {
    BuiltTrack city(3);
    std::vector<uvscro*> screens;
    city.t.themes[0].root->GetComponentsInChildren(screens, true);
    ASSERT_GE(screens.size(), 4u);
    std::vector<const Material*> seen;
    for (uvscro* u : screens) {
        const MeshRenderer* r = u->GetComponent<MeshRenderer>();
        const Material* picture = r->materials.at(static_cast<size_t>(u->materialIndex)).get();
        // Two scrollers on one material would both write its offset, so no pointer may turn up
        // twice.
        EXPECT_EQ(std::count(seen.begin(), seen.end(), picture), 0);
        seen.push_back(picture);
    }
}

// The scenery meshes of every "Scenery" model under a theme root.
std::vector<MeshPtr> SceneryMeshes(const track::Theme& th) {
    std::vector<MeshRenderer*> all;
    th.root->GetComponentsInChildren(all, true);
    std::vector<MeshPtr> out;
    for (MeshRenderer* r : all)
        if (r->gameObject()->name().rfind("Scenery", 0) == 0) out.push_back(r->mesh);
    return out;
}

// A theme the scene does not show first has its models from the start, but its scenery is only
// baked when the theme is first switched on; a later scene that shows it uses the same meshes.
TEST(LevelTrack, TheSceneryOfAThemeNotShownIsBakedWhenItIsFirstSwitchedOn) {
    std::vector<MeshPtr> snow;
    {
        // The inner block ends the first scene, engine included, before the second begins; snow
        // sits outside it and keeps the meshes alive.
        EngineFixture f;
        track::Options o;
        o.looks = {0, track::kSnowTheme};  // the snowy look: no other test here builds it
        // A look number, not a position in looks: the second scene below passes kSnowTheme
        // although its list has one entry.
        o.shownLook = 0;
        track::Track t = track::BuildThemes(o);
        f.Frames(1);
        const auto shown = SceneryMeshes(t.themes[0]);
        ASSERT_EQ(shown.size(), 4u * track::scenery::kChunks);
        size_t shownTriangles = 0;
        for (const MeshPtr& m : shown) shownTriangles += m->triangleCount();
        EXPECT_GT(shownTriangles, 0u);
        // These pointers are taken while the meshes are still empty. Baking fills the same
        // objects, so the list shows the triangles later without being fetched again.
        snow = SceneryMeshes(t.themes[1]);
        ASSERT_EQ(snow.size(), 4u * track::scenery::kChunks);
        for (const MeshPtr& m : snow) EXPECT_EQ(m->triangleCount(), 0u);
        t.themes[1].root->SetActive(true);
        f.Frames(1);
        size_t snowTriangles = 0;
        for (const MeshPtr& m : snow) {
            snowTriangles += m->triangleCount();
            // Baked meshes carry their own bounds (drawing and culling go by them).
            if (m->triangleCount() > 0) {
                EXPECT_GT(m->bounds().extents.z, 0.f);
            }
        }
        EXPECT_GT(snowTriangles, 0u);
    }
    EngineFixture f;
    track::Options o;
    o.looks = {track::kSnowTheme};
    o.shownLook = track::kSnowTheme;
    track::Track t = track::BuildThemes(o);
    // MeshPtr equality compares addresses, so the second scene must reuse the very same meshes;
    // equal ones baked anew would fail.
    EXPECT_EQ(SceneryMeshes(t.themes[0]), snow);
}

// A run that draws nothing bakes no scenery, not even the shown theme's, until drawing starts.
TEST(LevelTrack, ARunThatDrawsNothingBakesItsSceneryOnlyWhenDrawingStarts) {
    // Pieces 6 and 7 of the desert: no other test here builds that many, so nothing baked them.
    const auto lastTwo = [](const track::Theme& th) {
        std::vector<MeshPtr> out;
        // Starts at index 6, so a theme of six pieces or fewer gives an empty list; both themes
        // below therefore ask for 8.
        for (size_t p = 6; p < th.pieces.size(); ++p) {
            std::vector<MeshRenderer*> all;
            th.pieces[p]->gameObject()->GetComponentsInChildren(all, true);
            for (MeshRenderer* r : all)
                if (r->gameObject()->name().rfind("Scenery", 0) == 0) out.push_back(r->mesh);
        }
        return out;
    };
    const auto triangles = [](const std::vector<MeshPtr>& meshes) {
        size_t n = 0;
        for (const MeshPtr& m : meshes) n += m->triangleCount();
        return n;
    };
    track::BakeSceneryOnlyForDrawing(true);
    EngineFixture f;
    track::Options o;
    o.looks = {1};
    o.piecesPerTheme = 8;
    o.shownLook = 1;
    track::Track t = track::BuildThemes(o);
    f.Frames(2);
    // The theme is switched on, so the zero count below comes from the waiting and not from a
    // hidden root.
    ASSERT_TRUE(t.themes[0].root->activeInHierarchy());
    const auto meshes = lastTwo(t.themes[0]);
    ASSERT_EQ(meshes.size(), 2u * track::scenery::kChunks);
    EXPECT_EQ(triangles(meshes), 0u);
    track::BakeWaitingScenery();  // about to draw
    EXPECT_GT(triangles(meshes), 0u);
    // From then on a theme shown is baked at once again.
    track::Options snowy;
    snowy.looks = {track::kSnowTheme};
    snowy.piecesPerTheme = 8;
    const track::Track more = track::BuildThemes(snowy);
    // No frame runs between building and counting, so the baking must have happened inside
    // BuildThemes.
    EXPECT_GT(triangles(lastTwo(more.themes[0])), 0u);
}

TEST(LevelTrack, BackdropKeepsAheadOfItsTarget) {
    BuiltTrack s(4);  // theme 1
    GameObject* rider = GameObject::Create("Player");
    track::SetBackdropTarget(s.t, rider->transform());
    rider->transform()->setPosition({10, 3.05f, 5000});
    s.Frames(1);
    // One frame is enough for the backdrop to catch up with the rider's jump: same x, and farther
    // ahead than kFogStart.
    const Vector3 p = s.t.themes[1].backdrop->transform()->position();
    EXPECT_EQ(p.x, 10.f);
    EXPECT_GT(p.z, 5000.f + track::kFogStart);
}

TEST(LevelTrack, RidingThroughTheTriggersKeepsRoadAhead) {
    BuiltTrack s(1);  // theme 1
    GameObject* rider = GameObject::Create("Rider");
    rider->setTag("Player");
    auto* body = rider->AddComponent<Rigidbody>();
    body->setIsKinematic(true);
    body->setUseGravity(false);
    rider->AddComponent<BoxCollider>()->setSize({3, 5, 8});
    const auto& pool = s.t.themes[1].pieces;
    for (int k = 0; k < 9; ++k) {
        // The rider stops 20 short of the trigger, at it and 20 past it, with two frames at each
        // stop, so physics gets to see the contact begin and end.
        for (float dz : {-20.f, 0.f, 20.f}) {  // through the trigger near the piece's start
            const float z = 2000.f * static_cast<float>(k) + track::kTriggerZ + dz;
            rider->transform()->setPosition({track::kLaneCenters[2], 3.05f, z});
            s.Frames(2);
        }
        // The pool of four is used as a ring while positions keep growing: after k = 3 the next
        // piece is pool[0] at z = 8000, after k = 8 it is pool[1] at 18000.
        const Trackpiece* next = pool[static_cast<size_t>(k + 1) % pool.size()];
        EXPECT_TRUE(next->gameObject()->activeInHierarchy()) << "after trigger " << k;
        EXPECT_EQ(next->transform()->position().z, 2000.f * static_cast<float>(k + 1))
            << "after trigger " << k;
    }
}

}  // namespace
