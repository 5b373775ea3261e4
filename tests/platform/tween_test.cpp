/*
 * Checks the easing curves as plain functions, then the tweens that use them on positions, scales,
 * rotations, fades and bare values. TweenFixture hooks a TweenSystem into the engine, so a tween
 * started by a free function such as MoveTo moves on only when the test runs frames. The tests
 * look at a value part of the way, where a tolerance covers the frame steps, and again after the
 * end, where it must rest on its target. They also count the tweens left, as an ended or stopped
 * one must not linger.
 */
#include <gtest/gtest.h>

#include <vector>

// Options are written with designated initializers naming only what each case sets.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

#include "platform/EngineFixture.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/Easing.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

namespace tb::tween {
namespace {

TEST(Easing, CurvesHaveTheirShapeAtChosenTimes) {
    struct Case {
        Ease e;
        float t, want;
    };
    // EaseOutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75. EaseInOutCubic at 0.25 is 4 * 0.25^3 = 0.0625,
    // and at 0.75 it mirrors that as 1 - 0.0625 = 0.9375.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},
        {Ease::EaseOutQuad, 0.5f, 0.75f},
        {Ease::EaseInOutCubic, 0.25f, 0.0625f},
        {Ease::EaseInOutCubic, 0.75f, 0.9375f},
        {Ease::EaseInOutBack, 0.5f, 0.5f},
        {Ease::EaseInOutBack, 0.2f, -0.0927f},  // pulls back before it goes
        {Ease::EaseInOutBack, 0.8f, 1.0927f},   // and overshoots after
        {Ease::Spring, 0.5f, 1.0510f},          // a spring is already past the target half way
        {Ease::Punch, 0.05f, 0.6124f},          // a knock rings, then dies out
        {Ease::Punch, 0.95f, 0.f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Evaluate(c.e, c.t), c.want, 2e-3f) << EaseName(c.e) << " at " << c.t;
    // Punch is left out of this list because it ends where it began, at 0, and gets its own checks
    // below.
    for (Ease e : {Ease::Linear, Ease::Spring, Ease::EaseInOutBack, Ease::EaseOutQuad, Ease::EaseInOutCubic,
                   Ease::EaseOutExpo, Ease::EaseOutBounce, Ease::EaseOutElastic}) {
        EXPECT_NEAR(Evaluate(e, 0), 0.f, 1e-4f) << EaseName(e);
        EXPECT_NEAR(Evaluate(e, 1), 1.f, 1e-4f) << EaseName(e);
    }
    EXPECT_EQ(Evaluate(Ease::Punch, 0), 0.f);
    EXPECT_EQ(Evaluate(Ease::Punch, 1), 0.f);
    // Names are matched without regard to case, and an unknown one gives a result that tests as
    // false, not some default curve.
    EXPECT_EQ(EaseFromName("easeInOutBack"), Ease::EaseInOutBack);
    EXPECT_EQ(EaseFromName("SPRING"), Ease::Spring);
    EXPECT_FALSE(EaseFromName("wobbly"));
}

struct TweenFixture : ::testing::Test {
    tbtest::EngineFixture f;
    TweenSystem sys;
    TweenFixture() { f.engine.AddSystem(&sys); }
    // The engine was given a pointer to `sys`, and `sys` is destroyed before `f` because it is
    // declared later. It has to be taken out here, while both still exist.
    ~TweenFixture() override { f.engine.RemoveSystem(&sys); }
};

TEST_F(TweenFixture, MovesAfterTheDelayAndEndsExactlyOnTargetWithOneCallback) {
    GameObject* o = GameObject::Create("Panel");
    int done = 0;
    MoveTo(o, {10, 0, 0}, 1.f, {.delay = 0.5f, .ease = Ease::Linear, .onComplete = [&] { ++done; }});
    f.Seconds(0.5);
    // The delay has just run out. One frame moves the panel 10 / 60, about 0.17, so 0.2 allows for
    // a single frame either way.
    EXPECT_NEAR(o->transform()->localPosition().x, 0.f, 0.2f);
    f.Seconds(0.5);
    EXPECT_NEAR(o->transform()->localPosition().x, 5.f, 0.2f);
    f.Seconds(0.6);
    // Compared exactly: the last step must set the target itself, not a sum that comes close to
    // it.
    EXPECT_EQ(o->transform()->localPosition().x, 10.f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(CountOn(o), 0);
}

TEST_F(TweenFixture, ATweenStartedAfterOthersEndedStartsAfresh) {
    // Records x after each of ten frames, about 0.17 seconds and well inside the half-second
    // shake, so two shakes can be compared frame by frame.
    auto shake = [&](GameObject* o) {
        std::vector<float> xs;
        for (int i = 0; i < 10; ++i) {
            f.Frames(1);
            xs.push_back(o->transform()->localPosition().x);
        }
        return xs;
    };
    GameObject* a = GameObject::Create("A");
    int done = 0;
    ShakePosition(a, {1, 1, 0}, 0.5f, {.onComplete = [&] { ++done; }});
    const std::vector<float> first = shake(a);
    f.Seconds(0.6);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(CountOn(a), 0);

    GameObject* b = GameObject::Create("B");
    // Started with no callback, so `done` going to 2 would mean that it had inherited the one from
    // the first shake.
    ShakePosition(b, {1, 1, 0}, 0.5f);
    EXPECT_EQ(shake(b), first);  // the same jitter as the first shake ever started
    f.Seconds(0.6);
    EXPECT_EQ(done, 1);  // the ended tween's callback went with it
    EXPECT_EQ(CountOn(b), 0);
    EXPECT_EQ(b->transform()->localPosition(), Vector3(0, 0, 0));
}

TEST_F(TweenFixture, FromTweensJumpToTheStartAtOnceAndGrowBack) {
    GameObject* o = GameObject::Create("Button");
    o->transform()->setLocalScale({1, 1, 1});
    // The scale at the time of the call, set to 1 just above, becomes the target, and {0, 0, 1}
    // the start.
    ScaleFrom(o, {0, 0, 1}, 0.5f, {.delay = 0.6f, .ease = Ease::Spring});
    EXPECT_EQ(o->transform()->localScale().x, 0.f);  // hidden during the delay
    // The delay plus half the duration. Spring at 0.5 is about 1.051, and from 0 to 1 that is also
    // the scale.
    f.Seconds(0.6 + 0.25);
    EXPECT_GT(o->transform()->localScale().x, 1.f);  // the spring overshoots
    f.Seconds(0.5);
    EXPECT_FLOAT_EQ(o->transform()->localScale().x, 1.f);
}

TEST_F(TweenFixture, PingPongLoopsUntilStoppedAndGameTimePausesIt) {
    GameObject* o = GameObject::Create("Pulse");
    ScaleTo(o, {1.1f, 1.1f, 1}, 0.5f, {.ease = Ease::Linear, .loop = LoopType::PingPong});
    f.Seconds(0.5);
    EXPECT_NEAR(o->transform()->localScale().x, 1.1f, 0.01f);
    f.Seconds(0.5);
    EXPECT_NEAR(o->transform()->localScale().x, 1.0f, 0.01f);
    f.Seconds(0.25);
    const float mid = o->transform()->localScale().x;
    // Stopped a quarter second into the third leg, where the scale is changing, so a tween that
    // ran on would be noticed.
    Time::setTimeScale(0);
    f.Seconds(1);
    EXPECT_EQ(o->transform()->localScale().x, mid);
    Time::setTimeScale(1);
    EXPECT_EQ(CountOn(o), 1);
    Stop(o);
    // The test runs a frame before it counts; by then a stopped tween must be gone from both the
    // object's count and the system's.
    f.Frames(1);
    EXPECT_EQ(CountOn(o), 0);
    EXPECT_EQ(sys.size(), 0u);
}

TEST_F(TweenFixture, RealTimeTweensRunWhilePausedAndPunchesReturnToRest) {
    GameObject* o = GameObject::Create("Coin");
    Time::setTimeScale(0);
    PunchScale(o, {0.5f, 0.5f, 0}, 0.6f, {.ignoreTimeScale = true});
    f.Seconds(0.05);
    // More than 1.05 means that the knock has reached over a tenth of its 0.5, although game time
    // stands still.
    EXPECT_GT(o->transform()->localScale().x, 1.05f);
    f.Seconds(0.7);
    Time::setTimeScale(1);
    EXPECT_FLOAT_EQ(o->transform()->localScale().x, 1.f);
    ShakePosition(o, {1, 1, 0}, 0.3f);
    f.Seconds(0.1);
    EXPECT_NE(o->transform()->localPosition(), Vector3(0, 0, 0));
    f.Seconds(0.3);
    EXPECT_EQ(o->transform()->localPosition(), Vector3(0, 0, 0));
}

TEST_F(TweenFixture, DestroyedObjectsStopSilentlyAndFadesReachGroupsAndImages) {
    GameObject* gone = GameObject::Create("Gone");
    bool called = false;
    MoveTo(gone, {5, 5, 5}, 1.f, {.onComplete = [&] { called = true; }});
    ValueTo(gone, 0, 1, 1.f, [&](float) { called = true; });
    // Destroyed before the first frame. Both callbacks share one flag, so neither the end of the
    // move nor a step of the value tween may reach it.
    Destroy(gone);
    f.Seconds(1.5);
    EXPECT_FALSE(called);
    EXPECT_EQ(sys.size(), 0u);

    GameObject* page = GameObject::Create("Page");
    auto* group = page->AddComponent<ui::CanvasGroup>();
    FadeTo(page, 0.f, 0.5f, {.ease = Ease::Linear});
    GameObject* pic = GameObject::Create("Picture");
    auto* img = pic->AddComponent<ui::Image>();
    // Set before FadeFrom, which takes the present alpha of 1 as its target and drops the image to
    // 0 at once.
    img->color = {1, 0, 0, 1};
    FadeFrom(pic, 0.f, 0.5f, {.ease = Ease::Linear});
    EXPECT_EQ(img->color.w, 0.f);
    f.Seconds(0.25);
    EXPECT_NEAR(group->alpha, 0.5f, 0.05f);
    EXPECT_NEAR(img->color.w, 0.5f, 0.05f);
    EXPECT_EQ(img->color.x, 1.f);  // a fade keeps the colour
    f.Seconds(0.5);
    EXPECT_EQ(group->alpha, 0.f);
    EXPECT_EQ(img->color.w, 1.f);
    float last = -1;
    // With no object there is nothing whose destruction would end the tween. Half way, EaseOutQuad
    // gives 0.75, so the value is 10 + 10 * 0.75 = 17.5.
    ValueTo(nullptr, 10, 20, 0.5f, [&](float v) { last = v; }, {.ease = Ease::EaseOutQuad});
    f.Seconds(0.25);
    EXPECT_NEAR(last, 17.5f, 0.4f);
    f.Seconds(0.5);
    EXPECT_EQ(last, 20.f);
}

TEST_F(TweenFixture, FadingASolidObjectTintsItsOwnMaterialOnly) {
    auto paint = MakeMaterial("paint", {0.2f, 0.4f, 0.8f, 1});
    GameObject* a = GameObject::Create("Car");
    auto* ra = a->AddComponent<MeshRenderer>(nullptr, paint);
    GameObject* b = GameObject::Create("OtherCar");
    auto* rb = b->AddComponent<MeshRenderer>(nullptr, paint);
    FadeTo(a, 0.25f, 0.5f, Options::Eased(Ease::Linear));
    f.Seconds(0.6);
    EXPECT_FLOAT_EQ(ra->material()->color().w, 0.25f);
    EXPECT_FLOAT_EQ(ra->material()->color().z, 0.8f);
    // The faded object's own material must also switch to alpha blending, or the lower alpha would
    // not show.
    EXPECT_EQ(ra->material()->blend, BlendMode::Alpha);
    // Both cars were given the same paint, so a fade written straight into it would show here as
    // 0.25.
    EXPECT_EQ(rb->sharedMaterial()->color().w, 1.f);  // the shared paint is untouched
}

TEST_F(TweenFixture, RotationsTakeTheShortWayRound) {
    GameObject* o = GameObject::Create("Needle");
    o->transform()->setLocalEulerAngles({0, 0, 350});
    RotateTo(o, {0, 0, 10}, 1.f, {.ease = Ease::Linear});
    f.Seconds(0.5);
    const float z = o->transform()->localEulerAngles().z;
    // The short way from 350 to 10 is 20 degrees through 0, so half way lies at 0, which may read
    // as just under 360. The long way round would be at 180 by now.
    EXPECT_TRUE(z < 1.f || z > 359.f) << z;
    f.Seconds(0.6);
    EXPECT_NEAR(o->transform()->localEulerAngles().z, 10.f, 0.01f);
}

}  // namespace
}  // namespace tb::tween
