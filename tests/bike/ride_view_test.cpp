// What keeps the ride readable: bikes pushed apart sideways, the race standings, and whatever
// comes between the chase camera and the player's bike fading out.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "bike/BikeSpacing.h"
#include "bike/ClearView.h"
#include "bike/RaceStandings.h"
#include "content/Models.h"
#include "platform/EngineFixture.h"
#include "platform/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"

using namespace tb;

namespace {

using F = BikeSpacing::Footprint;

F Bike(float x, float z, bool movable = true, float minX = -27, float maxX = 27) {
    F f;
    f.x = x, f.z = z, f.halfWidth = 1.6f, f.halfLength = 4.5f, f.minX = minX, f.maxX = maxX;
    f.movable = movable;
    return f;
}

float Gap(const F& a, const F& b) {
    return std::fabs(a.x - b.x) - a.halfWidth - b.halfWidth;
}

}  // namespace

TEST(BikeSpacingTest, OverlappingBikesArePushedApartSidewaysBySharesTheirLimitsAllow) {
    struct Case {
        const char* what;
        F a, b;
        float wantA, wantB;  // x after the push
    };
    const float need = 3.2f + BikeSpacing::kGap;  // centre distance once apart
    const Case cases[] = {
        {"half each, each away from the other", Bike(0, 0), Bike(1, 2), 0.5f - need / 2, 0.5f + need / 2},
        {"side by side exactly: the second toward the middle", Bike(10, 0), Bike(10, 0), 10 + need / 2,
         10 - need / 2},
        {"a held bike stays, the other takes it all", Bike(0, 0, false), Bike(-1, 0), 0, -need},
        {"one at its limit passes its share on", Bike(26, 0, true, -27, 26), Bike(25, 0), 26, 26 - need},
    };
    for (const Case& c : cases) {
        std::vector<F> bikes = {c.a, c.b};
        EXPECT_TRUE(BikeSpacing::Separate(bikes)) << c.what;
        EXPECT_NEAR(bikes[0].x, c.wantA, 1e-4f) << c.what;
        EXPECT_NEAR(bikes[1].x, c.wantB, 1e-4f) << c.what;
        EXPECT_NEAR(Gap(bikes[0], bikes[1]), BikeSpacing::kGap, 1e-4f) << c.what;
        EXPECT_EQ(bikes[0].z, c.a.z) << c.what;  // sideways only
    }
}

TEST(BikeSpacingTest, BikesThatDoNotTouchStayAndAPackSettlesApart) {
    // One ahead of the other's tail, one a lane away: nothing moves.
    std::vector<F> apart = {Bike(0, 0), Bike(0, 9.5f), Bike(8, 0)};
    EXPECT_FALSE(BikeSpacing::Separate(apart));
    EXPECT_EQ(apart[0].x, 0.f);
    EXPECT_EQ(apart[1].x, 0.f);
    // Two held rivals and a bike squeezed between them: it is pushed out, not left inside.
    std::vector<F> pack = {Bike(0, 0, false), Bike(1.f, 1, true), Bike(4.f, 0, false)};
    EXPECT_TRUE(BikeSpacing::Separate(pack));
    EXPECT_NEAR(Gap(pack[0], pack[1]), BikeSpacing::kGap, 1e-4f);  // out on the near side, clear of both
    EXPECT_GT(Gap(pack[1], pack[2]), BikeSpacing::kGap);
    EXPECT_EQ(pack[0].x, 0.f);  // the held ones stay where they are
    EXPECT_EQ(pack[2].x, 4.f);
}

TEST(RaceStandingsTest, ThePlayerIsBehindEveryRivalFurtherUpTheRoad) {
    struct Case {
        float player;
        std::vector<float> rivals;
        int position, riders;
    };
    const Case cases[] = {
        {100, {}, 1, 1},                         // alone
        {100, {50, 80}, 1, 3},                   // leading
        {100, {150, 50, 400, 99.9f}, 3, 5},      // two ahead
        {100, {100}, 1, 2},                      // level with a rival: not behind it
        {0, {45, 45, 75, 105, 105, 135}, 7, 7},  // the start grid is all ahead
    };
    for (const Case& c : cases) {
        const RaceStanding s = RaceStandings::Rank(c.player, c.rivals);
        EXPECT_EQ(s.position, c.position) << c.player << " among " << c.rivals.size();
        EXPECT_EQ(s.riders, c.riders);
    }
}

TEST(ClearViewTest, ABoxBlocksOnlyWhenItCutsTheLineOfSightShortOfTheTarget) {
    const Vector3 eye{0, 17, -38}, bike{0, 1, 0};
    const Vector3 half{2.5f, 3, 4.5f};
    struct Case {
        const char* what;
        Vector3 center;
        bool blocks;
    };
    const Case cases[] = {
        {"a rival right behind the bike", {0, 3, -12}, true},
        {"a truck half way to the camera", {1, 6, -20}, true},
        {"a rival a lane to the side", {10, 3, -12}, false},
        {"a rival ahead of the bike", {0, 3, 15}, false},
        {"a rival alongside the bike", {4.5f, 3, 0}, false},
        {"behind the camera", {0, 17, -60}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(ClearView::Blocks(eye, bike, c.center, half), c.blocks) << c.what;
}

// The player's bike on the road with the chase camera behind and above it, keeping it in view.
void WatchedBike() {
    GameObject* bike = GameObject::Create("PlayerBike");
    bike->transform()->setPosition({0, 3.05f, 100});
    GameObject* cam = GameObject::Create("Camera");
    cam->transform()->setPosition({0, 17, 62});
    cam->AddComponent<ClearView>()->target = bike->transform();
}

TEST(ClearViewTest, ABlockerMadeAfterAnotherWentFadesItsOwnPaint) {
    tbtest::EngineFixture f;
    WatchedBike();
    // Rivals in the way one after the other, each of its own colour.
    const Vector4 colours[] = {{0.9f, 0.1f, 0.1f, 1.f}, {0.1f, 0.2f, 0.9f, 1.f}, {0.2f, 0.8f, 0.3f, 1.f}};
    for (const Vector4& colour : colours) {
        auto paint = std::make_shared<Material>(*models::WorldMaterial());
        paint->setColor(colour);
        GameObject* rival = GameObject::Create("Rival");
        GameObject* body = models::CreateModel("Body", models::Box({3, 7, 9}), {paint}, rival->transform());
        rival->AddComponent<BoxCollider>()->setSize({3, 7, 9});
        rival->AddComponent<ViewBlocker>();
        auto* renderer = body->GetComponent<MeshRenderer>();
        rival->transform()->setPosition({0, 3.05f, 88});
        f.Seconds(0.5);
        const MaterialPtr ghost = renderer->materials.front();
        ASSERT_NE(ghost, paint);
        EXPECT_TRUE(ghost->transparent());
        EXPECT_FLOAT_EQ(ghost->color().x, colour.x);
        EXPECT_FLOAT_EQ(ghost->color().z, colour.z);
        EXPECT_FLOAT_EQ(ghost->color().w, ViewBlocker::kFadedAlpha);
        EXPECT_FALSE(paint->transparent());
        Destroy(rival);  // knocked off while faded
        f.Frames(1);
        EXPECT_FALSE(paint->transparent());
        EXPECT_FLOAT_EQ(paint->color().w, 1.f);
    }
}

TEST(ClearViewTest, ARivalBetweenTheCameraAndTheBikeFadesWhileThereAndComesBackAfter) {
    tbtest::EngineFixture f;
    WatchedBike();

    GameObject* rival = GameObject::Create("Rival");
    // A bike with its rider, as tall as a rival's box.
    GameObject* body =
        models::CreateModel("Body", models::Box({3, 7, 9}), {models::WorldMaterial()}, rival->transform());
    rival->AddComponent<BoxCollider>()->setSize({3, 7, 9});
    auto* blocker = rival->AddComponent<ViewBlocker>();
    auto* renderer = body->GetComponent<MeshRenderer>();
    const MaterialPtr own = renderer->materials.front();

    rival->transform()->setPosition({0, 3.05f, 88});  // right behind the bike
    f.Seconds(0.5);
    EXPECT_TRUE(blocker->blocking());
    EXPECT_FLOAT_EQ(blocker->alpha(), ViewBlocker::kFadedAlpha);
    ASSERT_NE(renderer->materials.front(), own);  // a see-through copy is shown instead
    EXPECT_TRUE(renderer->materials.front()->transparent());
    EXPECT_FLOAT_EQ(renderer->materials.front()->color().w, ViewBlocker::kFadedAlpha);
    EXPECT_FALSE(own->transparent());  // the shared paint itself is untouched

    rival->transform()->setPosition({15, 3.05f, 88});  // a lane over: in nobody's way
    f.Frames(1);
    EXPECT_FALSE(blocker->blocking());
    EXPECT_GT(blocker->alpha(), ViewBlocker::kFadedAlpha);  // fading back, not snapping
    f.Seconds(0.5);
    EXPECT_FLOAT_EQ(blocker->alpha(), 1.f);
    EXPECT_EQ(renderer->materials.front(), own);

    // Repainted meanwhile, then in the way again: the see-through copy is of the new paint, and
    // the new paint comes back afterwards.
    auto repaint = std::make_shared<Material>(*own);
    repaint->setColor({0.1f, 0.6f, 0.2f, 1.f});
    repaint->SetFloat("_Glossiness", 0.75f);
    renderer->materials.front() = repaint;
    rival->transform()->setPosition({0, 3.05f, 88});
    f.Seconds(0.5);
    const MaterialPtr ghost = renderer->materials.front();
    ASSERT_NE(ghost, repaint);
    ASSERT_NE(ghost, own);
    EXPECT_TRUE(ghost->transparent());
    EXPECT_FLOAT_EQ(ghost->color().x, 0.1f);
    EXPECT_FLOAT_EQ(ghost->color().y, 0.6f);
    EXPECT_FLOAT_EQ(ghost->color().w, ViewBlocker::kFadedAlpha);
    EXPECT_FLOAT_EQ(ghost->GetFloat("_Glossiness"), 0.75f);
    EXPECT_FALSE(repaint->transparent());
    EXPECT_FLOAT_EQ(own->color().w, 1.f);
    rival->transform()->setPosition({15, 3.05f, 88});
    f.Seconds(0.5);
    EXPECT_EQ(renderer->materials.front(), repaint);
}

TEST(ClearViewTest, PartsSharingAPaintFadeThroughOneCopyAndEachGetsItsOwnPaintBack) {
    tbtest::EngineFixture f;
    WatchedBike();
    auto paintOf = [](const Vector4& c) {
        auto m = std::make_shared<Material>(*models::WorldMaterial());
        m->setColor(c);
        return m;
    };
    const MaterialPtr red = paintOf({0.9f, 0.1f, 0.1f, 1.f}), blue = paintOf({0.1f, 0.2f, 0.9f, 1.f});
    // A rider's parts: two in the outfit's red, one blue.
    GameObject* rival = GameObject::Create("Rival");
    rival->AddComponent<BoxCollider>()->setSize({3, 7, 9});
    auto* blocker = rival->AddComponent<ViewBlocker>();
    MeshRenderer* parts[3];
    const MaterialPtr paints[3] = {red, red, blue};
    for (int i = 0; i < 3; ++i)
        parts[i] = models::CreateModel("Part", models::Box({3, 2, 9}), {paints[i]}, rival->transform())
                       ->GetComponent<MeshRenderer>();
    rival->transform()->setPosition({0, 3.05f, 88});
    f.Seconds(0.5);
    const MaterialPtr redGhost = parts[0]->materials.front(), blueGhost = parts[2]->materials.front();
    EXPECT_EQ(parts[1]->materials.front(), redGhost);
    ASSERT_NE(redGhost, red);
    ASSERT_NE(blueGhost, blue);
    ASSERT_NE(redGhost, blueGhost);
    EXPECT_FLOAT_EQ(redGhost->color().x, 0.9f);
    EXPECT_FLOAT_EQ(blueGhost->color().z, 0.9f);
    EXPECT_FLOAT_EQ(redGhost->color().w, ViewBlocker::kFadedAlpha);
    EXPECT_FLOAT_EQ(blueGhost->color().w, ViewBlocker::kFadedAlpha);

    // One red part repainted green while faded, seen as the fade moves on (out of the way now):
    // it alone shows a copy of the green.
    const MaterialPtr green = paintOf({0.2f, 0.8f, 0.3f, 1.f});
    parts[1]->materials.front() = green;
    rival->transform()->setPosition({15, 3.05f, 88});
    f.Frames(1);
    ASSERT_GT(blocker->alpha(), ViewBlocker::kFadedAlpha);
    ASSERT_LT(blocker->alpha(), 1.f);
    const MaterialPtr greenGhost = parts[1]->materials.front();
    ASSERT_NE(greenGhost, green);
    EXPECT_NE(greenGhost, redGhost);
    EXPECT_FLOAT_EQ(greenGhost->color().y, 0.8f);
    EXPECT_FLOAT_EQ(greenGhost->color().w, blocker->alpha());
    EXPECT_EQ(parts[0]->materials.front(), redGhost);
    EXPECT_FLOAT_EQ(redGhost->color().x, 0.9f);
    EXPECT_FLOAT_EQ(redGhost->color().w, blocker->alpha());

    rival->transform()->setPosition({15, 3.05f, 88});  // out of the way
    f.Seconds(0.5);
    EXPECT_EQ(parts[0]->materials.front(), red);
    EXPECT_EQ(parts[1]->materials.front(), green);
    EXPECT_EQ(parts[2]->materials.front(), blue);
    for (const MaterialPtr& p : {red, green, blue}) {
        EXPECT_FALSE(p->transparent());
        EXPECT_FLOAT_EQ(p->color().w, 1.f);
    }

    // In the way again: the red parts share one copy again, of the red as it is now.
    red->setColor({0.7f, 0.3f, 0.1f, 1.f});
    parts[1]->materials.front() = red;
    rival->transform()->setPosition({0, 3.05f, 88});
    f.Seconds(0.5);
    EXPECT_EQ(parts[0]->materials.front(), parts[1]->materials.front());
    EXPECT_NE(parts[0]->materials.front(), red);
    EXPECT_FLOAT_EQ(parts[0]->materials.front()->color().x, 0.7f);
    EXPECT_FLOAT_EQ(parts[0]->materials.front()->color().w, ViewBlocker::kFadedAlpha);
}

TEST(ClearViewTest, ABlockersBoundsFollowItsCollidersAsTheyComeAndGo) {
    tbtest::EngineFixture f;
    GameObject* rival = GameObject::Create("Rival");
    rival->transform()->setPosition({0, 3, 50});
    auto* blocker = rival->AddComponent<ViewBlocker>();
    auto* sensor = rival->AddComponent<BoxCollider>();
    sensor->setIsTrigger(true);
    sensor->setSize({20, 20, 20});
    Vector3 center, half;
    EXPECT_FALSE(blocker->Bounds(center, half));  // a trigger blocks nothing

    auto* body = rival->AddComponent<BoxCollider>();
    body->setSize({3, 7, 9});
    ASSERT_TRUE(blocker->Bounds(center, half));
    EXPECT_NEAR(half.z, 4.5f, 1e-3f);
    EXPECT_NEAR(center.z, 50.f, 1e-3f);

    sensor->setIsTrigger(false);  // now solid, and first on the object
    ASSERT_TRUE(blocker->Bounds(center, half));
    EXPECT_NEAR(half.z, 10.f, 1e-3f);

    DestroyImmediate(sensor);
    ASSERT_TRUE(blocker->Bounds(center, half));
    EXPECT_NEAR(half.z, 4.5f, 1e-3f);
    DestroyImmediate(body);
    EXPECT_FALSE(blocker->Bounds(center, half));
}
