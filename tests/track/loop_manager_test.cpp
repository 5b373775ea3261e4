/*
 * Checks the loop that recycles road pieces and bends the world, on a small hand-made scene
 * instead of the real track. TrackScene fills the loop's lists and runs one frame, which starts
 * the level; the tests then call Addtracknow, SetCurve or ChangeWorldCurve and step frames. Curves
 * travel through the _QOffset vector of the materials: the first material is the reference, and
 * both groups ease from its value towards targetVector until its x rounds to the target's x. The
 * last test covers which finish object a theme shows for a level.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "frontend/LevelselectionPage.h"
#include "platform/EngineFixture.h"
#include "platform/Random.h"
#include "platform/render/RenderSettings.h"
#include "track/LoopManager.h"
#include "track/Themes.h"
#include "track/Trackpiece.h"

using namespace tb;
using tbtest::EngineFixture;

namespace {

// Three inactive theme roots of four pieces each (every piece with a trigger child), two slow
// world materials, one fast one, and a sky and fog colour per theme.
struct TrackScene : EngineFixture {
    LoopManager* loop = nullptr;
    std::vector<std::vector<Trackpiece*>> pieces;
    MaterialPtr reference = MakeMaterial("road");
    MaterialPtr slow = MakeMaterial("building");
    MaterialPtr fast = MakeMaterial("tree");

    explicit TrackScene(int themeIndex, int poolSize = 4) {
        // Chosen before the loop exists, because the frame at the end of this constructor already
        // switches a theme on.
        LoopManager::ThemeIndex = themeIndex;
        RenderSettings::Reset();
        // Left over from an earlier level: every level must start flat.
        for (const auto& m : {reference, slow, fast}) m->SetVector("_QOffset", {3, -1, 0, 0});
        loop = GameObject::Create("LoopManager")->AddComponent<LoopManager>();
        loop->allMaterials = {reference, slow};
        loop->otherMaterials = {fast};
        for (int t = 0; t < 3; ++t) {
            GameObject* root = GameObject::Create("Theme" + std::to_string(t));
            // Switched off before its component and pieces are added, so the theme stays dormant
            // until the loop activates the chosen root.
            root->SetActive(false);
            Themes* theme = root->AddComponent<Themes>();
            pieces.emplace_back();
            for (int p = 0; p < poolSize; ++p) {
                GameObject* piece = GameObject::Create("Piece" + std::to_string(p), root->transform());
                piece->SetActive(p == 0);
                auto* tp = piece->AddComponent<Trackpiece>();
                tp->Triggerobj = GameObject::Create("Trigger", piece->transform());
                tp->Triggerobj->SetActive(false);
                theme->allChildPieces.push_back(tp);
                pieces.back().push_back(tp);
            }
            loop->GameThemes.push_back(root);
            loop->skyboxes.push_back(
                MakeSkyMaterial("sky" + std::to_string(t), {0, 0, 1, 1}, {1, 1, 1, 1}, {0, 0, 0, 1}));
            // Red differs by theme (0, 0.1, 0.2), so a fog colour taken from the wrong theme shows
            // up in a comparison.
            loop->SkyColor.push_back({0.1f * t, 0.2f, 0.3f, 1});
        }
        // The loop's lists were filled after AddComponent; this first frame is where the level
        // start works with them.
        Frames(1);
    }
    ~TrackScene() {
        LoopManager::ThemeIndex = 0;
        RenderSettings::Reset();
    }
    float Z(const Trackpiece* p) const { return p->transform()->localPosition().z; }
};

TEST(LoopManager, CurveTargetsRoundTheSinglePrecisionProductHalvesToEven) {
    // Each x is a whole number while y keeps tenths. Only the last entry, index 16, has x = 0; the
    // tests below use it as the straight one.
    const Vector2 expected[17] = {{2, 1},    {2, 0.9f},  {4, 1.2f},  {3, 1},     {-2, -1},   {2, 0.2f},
                                  {3, 1.2f}, {-3, 1},    {-2, 1},    {3, 1},     {-3, 0.5f}, {2, -1},
                                  {-2, -1},  {3, -0.2f}, {2, -1.8f}, {4, -1.2f}, {0, 1.8f}};
    for (int i = 0; i < 17; ++i) {
        const Vector4 t = LoopManager::CurveTarget(i);
        EXPECT_EQ(t.x, expected[i].x) << "entry " << i;
        EXPECT_FLOAT_EQ(t.y, expected[i].y) << "entry " << i;
        EXPECT_EQ(t.z, 0.f);
        EXPECT_EQ(t.w, 0.f);
    }
}

TEST(LoopManager, LevelStartSwitchesOnTheChosenThemeSkyAndFogAndFlattensTheWorld) {
    TrackScene s(2);
    EXPECT_EQ(LoopManager::instance, s.loop);
    EXPECT_FALSE(s.loop->GameThemes[0]->activeSelf());
    EXPECT_FALSE(s.loop->GameThemes[1]->activeSelf());
    EXPECT_TRUE(s.loop->GameThemes[2]->activeInHierarchy());
    EXPECT_EQ(RenderSettings::skybox, s.loop->skyboxes[2]);
    EXPECT_EQ(RenderSettings::fogColor, s.loop->SkyColor[2]);
    EXPECT_EQ(s.loop->Alltracks, s.pieces[2]);
    EXPECT_EQ(s.loop->ActiveThemePieces, s.pieces[2]);
    EXPECT_EQ(s.loop->sampleMat, s.reference);
    EXPECT_EQ(s.loop->Currenttracknumber, 0);
    EXPECT_TRUE(s.pieces[2][0]->gameObject()->activeInHierarchy());
    EXPECT_EQ(s.pieces[2][0]->transform()->localPosition(), Vector3(0));
    // The scene left (3, -1) on these three, so zero means the level start cleared both groups and
    // not only the reference.
    for (const auto& m : {s.reference, s.slow, s.fast})
        EXPECT_EQ(m->GetVector("_QOffset"), Vector4(0)) << m->name;
}

TEST(LoopManager, PoolPiecesLeapfrogTwoThousandUnitsAhead) {
    TrackScene s(0);
    const auto& pool = s.pieces[0];
    s.pieces[0][0]->Triggerobj->SetActive(false);
    s.loop->Addtracknow();
    EXPECT_EQ(s.loop->Currenttracknumber, 1);
    EXPECT_TRUE(pool[1]->gameObject()->activeSelf());
    EXPECT_TRUE(pool[1]->Triggerobj->activeSelf());
    EXPECT_EQ(s.Z(pool[1]), 2000.f);
    EXPECT_EQ(s.Z(pool[0]), 0.f);
    EXPECT_TRUE(s.loop->changeCurve);
    // The entry is drawn at random, so the test accepts whichever row of the table came up, and
    // then checks that randomCurve holds the x of that same row.
    bool known = false;
    for (int i = 0; i < 17; ++i) known = known || s.loop->targetVector == LoopManager::CurveTarget(i);
    EXPECT_TRUE(known);
    EXPECT_EQ(static_cast<float>(s.loop->randomCurve), s.loop->targetVector.x);

    // Move n puts piece n % 4 at 2000 * n. Moves 7 to 10 therefore leave piece 3 at 14000, piece 0
    // at 16000, piece 1 at 18000 and piece 2 at 20000.
    for (int k = 2; k <= 10; ++k) s.loop->Addtracknow();
    EXPECT_EQ(s.loop->Currenttracknumber, 2);  // the tenth move wraps the pool of four twice
    EXPECT_EQ(s.Z(pool[2]), 20000.f);
    EXPECT_EQ(s.Z(pool[1]), 18000.f);
    EXPECT_EQ(s.Z(pool[0]), 16000.f);
    EXPECT_EQ(s.Z(pool[3]), 14000.f);
    EXPECT_EQ(s.loop->Trackpos, Vector3(0, 0, 20000));
}

TEST(LoopManager, BothMaterialGroupsEaseFromTheReferenceValue) {
    TrackScene s(0);
    s.loop->changeCurve = true;
    s.loop->SetCurve(0);
    EXPECT_EQ(s.loop->targetVector, Vector4(2, 1, 0, 0));
    s.Frames(1);
    const float dt = 1.f / 60.f;
    // One step covers the remaining distance times dt times a rate, 0.25 for the slow group and
    // 0.8 for the fast one. From flat towards x = 2 that is about 0.0083 and 0.0267.
    EXPECT_NEAR(s.reference->GetVector("_QOffset").x, 2 * dt * 0.25f, 1e-6);
    EXPECT_NEAR(s.slow->GetVector("_QOffset").y, 1 * dt * 0.25f, 1e-6);
    EXPECT_NEAR(s.fast->GetVector("_QOffset").x, 2 * dt * 0.8f, 1e-6);
    s.Frames(1);
    // The fast group restarts from the reference each frame rather than from its own value.
    const float c = s.reference->GetVector("_QOffset").x - (2 - 2 * dt * 0.25f) * dt * 0.25f;
    // c undoes the second step to recover the reference after the first frame, about 0.0083. The
    // fast material should then be near 0.0349; easing on from its own 0.0267 would have given
    // about 0.053.
    EXPECT_NEAR(s.fast->GetVector("_QOffset").x, c + (2 - c) * dt * 0.8f, 1e-6);
    EXPECT_TRUE(s.loop->changeCurve);

    // Each frame closes 1/240 of the gap, so x needs roughly 330 frames to reach 1.5. The cap of
    // 2000 keeps a curve that fails to stop from hanging the test.
    int frames = 2;
    while (s.loop->changeCurve && frames < 2000) s.Frames(1), ++frames;
    EXPECT_FALSE(s.loop->changeCurve);
    const Vector4 done = s.reference->GetVector("_QOffset");
    // Near 1.5 a step is only about 0.002, so stopping on the first frame that rounds to 2 lands
    // below 1.51. By then y has covered the same share of its way, about 0.75 of 1.
    EXPECT_GE(done.x, 1.5f);
    EXPECT_LT(done.x, 1.51f);  // stops the first frame x rounds to 2, not later
    EXPECT_LT(done.y, 1.f);    // y stops with x, wherever it has got to
    s.Frames(30);
    EXPECT_EQ(s.reference->GetVector("_QOffset"), done);
}

TEST(LoopManager, StraightEntryEasesBackUntilXIsWithinHalfOfZero) {
    TrackScene s(0);
    s.loop->targetVector = {4, 1, 0, 0};
    // Puts targetVector on the materials at once, without easing, so the curve below starts from x
    // = 4.
    s.loop->ChangeWorldCurve(false);
    s.loop->changeCurve = true;
    s.loop->SetCurve(16);
    EXPECT_EQ(s.loop->targetVector, Vector4(0, 1.8f, 0, 0));
    float previous = 4;
    while (s.loop->changeCurve) {
        // Read before the frame, so after the loop it holds the last x that did not yet stop the
        // easing. Halves round to even, so 0.5 itself already counts as 0.
        previous = s.reference->GetVector("_QOffset").x;
        s.Frames(1);
    }
    EXPECT_GT(previous, 0.5f);
    EXPECT_LE(s.reference->GetVector("_QOffset").x, 0.5f);
}

TEST(LoopManager, TargetAlreadyReachedStopsAfterOneFrame) {
    TrackScene s(0);
    s.loop->targetVector = {2, 0, 0, 0};
    s.loop->ChangeWorldCurve(false);
    s.loop->changeCurve = true;
    s.loop->SetCurve(0);  // (2, 1): x already rounds to 2
    s.Frames(1);
    // The frame eases first and still stops, so y gets exactly one step of 0.25 / 60 towards 1 and
    // then stays there, far short of its target.
    EXPECT_FALSE(s.loop->changeCurve);
    EXPECT_NEAR(s.reference->GetVector("_QOffset").y, 0.25f / 60.f, 1e-6);
    s.Frames(5);
    EXPECT_NEAR(s.reference->GetVector("_QOffset").y, 0.25f / 60.f, 1e-6);
}

TEST(LoopManager, LeavingTheLevelHandsTheMaterialsBackFlat) {
    auto road = MakeMaterial("road");
    auto paint = MakeMaterial("shared bike paint");
    {
        // These two materials belong to the test and outlive the scene, as paints shared between
        // levels would. They join after the level start, one in each group.
        TrackScene s(0);
        s.loop->allMaterials.push_back(road);
        s.loop->otherMaterials.push_back(paint);
        s.loop->changeCurve = true;
        s.loop->SetCurve(2);
        s.Seconds(1);
        // Makes sure there is a bend to undo: after a second of easing towards x = 4 the paint
        // stands at about 0.9.
        EXPECT_GT(paint->GetVector("_QOffset").x, 0.1f);
        Destroy(s.loop->gameObject());
        // The frame lets the destruction go through before instance is checked.
        s.Frames(1);
        EXPECT_EQ(LoopManager::instance, nullptr);
    }
    EXPECT_EQ(road->GetVector("_QOffset"), Vector4(0));
    EXPECT_EQ(paint->GetVector("_QOffset"), Vector4(0));
}

TEST(LoopManager, RandomDrawsReachBothEndsOfTheTable) {
    TrackScene s(0);
    // A fixed seed makes the draws repeatable. With 17 entries, 400 draws leave next to no chance
    // of missing one, so a failure points to a range that stops short of index 0 or 16.
    Random::Seed(7);
    bool straight = false, first = false;
    for (int i = 0; i < 400; ++i) {
        s.loop->Addtracknow();
        straight = straight || s.loop->targetVector == LoopManager::CurveTarget(16);
        // (2, 1) occurs once in the table, at index 0, so matching it proves that the lower end
        // was drawn.
        first = first || s.loop->targetVector == Vector4(2, 1, 0, 0);
    }
    EXPECT_TRUE(straight);
    EXPECT_TRUE(first);
}

TEST(Themes, FinishObjectDependsOnTheLevel) {
    struct Case {
        int level;
        bool first;
    };
    // Levels 3 and 4 sit on either side of the change from the first finish object to the second.
    for (const Case c : {Case{1, true}, Case{3, true}, Case{4, false}, Case{15, false}}) {
        EngineFixture f;
        LevelselectionPage::CurrentLevel = c.level;
        GameObject* root = GameObject::Create("Theme");
        Themes* t = root->AddComponent<Themes>();
        t->LevelComplete_1 = GameObject::Create("Finish1", root->transform());
        t->LevelComplete_2 = GameObject::Create("Finish2", root->transform());
        // Starts in the opposite of the expected state, so the case passes only if the theme's
        // first frame really switches it.
        t->LevelComplete_1->SetActive(!c.first);
        // No frame has run yet, so the instance must already be set when the component is added.
        EXPECT_EQ(Themes::_instance, t);
        f.Frames(1);
        EXPECT_EQ(t->LevelComplete_1->activeSelf(), c.first) << "level " << c.level;
        EXPECT_EQ(t->LevelComplete_2->activeSelf(), !c.first) << "level " << c.level;
    }
    // The level is static and would carry over into later tests.
    LevelselectionPage::CurrentLevel = 5;
}

}  // namespace
