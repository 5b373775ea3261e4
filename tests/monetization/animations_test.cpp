// The pop-ups' animation components: a restart from the recorded home, the once-per-scene pop-in,
// the pulse, the fade and the constant spin.
#include <gtest/gtest.h>

#include "monetization/DontDestroyOnLoad.h"
#include "monetization/FadeEffectHandler.h"
#include "monetization/LoopScaleTweenAnim.h"
#include "monetization/MoveEffectHandler.h"
#include "monetization/MoveTweenAnim.h"
#include "monetization/Rotateobject.h"
#include "monetization/ScaleTweenAnim.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace tb {
namespace {

// Runs the animation components under an engine stepped by hand and checks the position, scale,
// colour or angle they leave at chosen moments. Objects built by Make are already live when it
// returns, so a test sets the component's fields and then hides and shows the object to start it
// with those values. Seconds then passes the time at sixty frames each second.
struct Anim {
    Engine engine;
    tween::TweenSystem tweens;
    Anim() { engine.AddSystem(&tweens); }
    // The engine holds a pointer to the tween system, and members are destroyed in reverse order,
    // tweens first, so the pointer is taken out while both still exist.
    ~Anim() { engine.RemoveSystem(&tweens); }
    void Seconds(double s) {
        // Adding 0.5 rounds to the nearest frame: 0.55 s gives 33 frames even if the product comes
        // out just below 33.
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) engine.Frame(1.0 / 60.0);
    }
    template <typename C>
    C* Make(const std::string& name, bool widget, Vector3 at = {0, 0, 0}) {
        // The transform kind and the position are settled before the component is added, so the
        // home it records is the one passed in.
        engine.BeginConstruction();
        GameObject* o = GameObject::Create(name);
        if (widget) o->AddComponent<ui::RectTransform>();
        o->transform()->setLocalPosition(at);
        C* c = o->AddComponent<C>();
        engine.EndConstruction();
        return c;
    }
};

TEST(MoveTweenAnim, ShownAgainMidWayItRestartsFromItsHome) {
    for (const bool widget : {true, false}) {
        Anim a;
        GameObject* parent = GameObject::Create("Parent");
        // The parent sits at y 50, so mixing world and local positions would fail the checks:
        // local y 20 is 70 in the world.
        parent->transform()->setPosition({0, 50, 0});
        auto* move = a.Make<MoveTweenAnim>("Panel", widget, {10, 20, 0});
        move->transform()->SetParent(parent->transform(), false);
        move->gameObject()->SetActive(false);
        move->gameObject()->SetActive(true);
        EXPECT_EQ(move->_InitialPosition, (Vector3{10, 20, 0}));
        EXPECT_NEAR(move->transform()->localPosition().y, 1020, 1e-3) << widget;
        a.Seconds(0.25);
        move->gameObject()->SetActive(false);
        // Fifteen frames in, the panel has left its start at 20 + 1000 = 1020. The next showing
        // must go back there and not take this half-way place as a new home.
        EXPECT_LT(move->transform()->localPosition().y, 1020);
        move->gameObject()->SetActive(true);
        EXPECT_NEAR(move->transform()->localPosition().y, 1020, 1e-3);
        EXPECT_EQ(move->_InitialPosition, (Vector3{10, 20, 0}));
        // The first showing's tween has to be gone, or two would write the same position.
        EXPECT_EQ(tween::CountOn(move->gameObject()), 1);
        a.Seconds(0.6);
        EXPECT_NEAR(move->transform()->localPosition().y, 20, 1e-3);
    }
    // Each mode starts from its own side.
    const Vector3 at{1, 2, 3};
    EXPECT_EQ(MoveTweenAnim::StartFrom(eMOVE_MODE::Down, at, 1000), (Vector3{1, -998, 3}));
    EXPECT_EQ(MoveTweenAnim::StartFrom(eMOVE_MODE::Left, at, 1000), (Vector3{-999, 2, 3}));
    EXPECT_EQ(MoveTweenAnim::StartFrom(eMOVE_MODE::Right, at, 1000), (Vector3{1001, 2, 3}));
}

TEST(MoveEffectHandler, SlidesInFromTheSideAndEndsAtHome) {
    Anim a;
    auto* move = a.Make<MoveEffectHandler>("Panel", true, {0, -20, 0});
    move->_moveMode = eMOVE_MODE::Left;
    move->moveTime = 0.4f;
    move->gameObject()->SetActive(false);
    move->gameObject()->SetActive(true);
    EXPECT_NEAR(move->transform()->localPosition().x, -1000, 1e-3);
    a.Seconds(0.5);
    EXPECT_NEAR(move->transform()->localPosition().x, 0, 1e-3);
    EXPECT_NEAR(move->transform()->localPosition().y, -20, 1e-3);
}

TEST(ScaleTweenAnim, OncePerSceneShowsThePopInOnlyTheFirstTime) {
    Anim a;
    auto* once = a.Make<ScaleTweenAnim>("Once", true);
    once->IsAnimOncePerSceneActive = true;
    auto* every = a.Make<ScaleTweenAnim>("Every", true);
    for (ScaleTweenAnim* s : {once, every}) {
        // Clearing the counter makes the showing below count as the first, whatever construction
        // has already counted.
        s->Animcount = 0;
        s->gameObject()->SetActive(false);
        s->gameObject()->SetActive(true);
        EXPECT_FLOAT_EQ(s->transform()->localScale().x, 0);
    }
    a.Seconds(0.6);
    for (ScaleTweenAnim* s : {once, every}) {
        EXPECT_NEAR(s->transform()->localScale().x, 1, 1e-3);
        s->gameObject()->SetActive(false);
        s->gameObject()->SetActive(true);
    }
    EXPECT_FLOAT_EQ(once->transform()->localScale().x, 1);
    EXPECT_FLOAT_EQ(every->transform()->localScale().x, 0);
    // With the once-per-scene flag the second showing neither restarts from 0 nor counts; without
    // it, it does both.
    EXPECT_EQ(once->Animcount, 1);
    EXPECT_EQ(every->Animcount, 2);
}

TEST(LoopScaleTweenAnim, PulsesAfterItsDelayEveryTimeItIsShown) {
    Anim a;
    auto* pulse = a.Make<LoopScaleTweenAnim>("Pulse", true);
    pulse->_delay = 0.3f;
    pulse->gameObject()->SetActive(false);
    pulse->gameObject()->SetActive(true);
    // Measured from the showing, 0.25 s is still inside the 0.3 s delay, 0.8 s is the peak, 1.3 s
    // is back at 1 and 1.8 s is the next peak.
    a.Seconds(0.25);
    EXPECT_FLOAT_EQ(pulse->transform()->localScale().x, 1);
    a.Seconds(0.55);  // 0.5 s into the pulse: at its peak
    EXPECT_NEAR(pulse->transform()->localScale().x, 1.1f, 0.01f);
    EXPECT_NEAR(pulse->transform()->localScale().y, 1.1f, 0.01f);
    a.Seconds(0.5);  // and back
    EXPECT_NEAR(pulse->transform()->localScale().x, 1.0f, 0.01f);
    // Hidden at the peak and shown again: back at 1, one tween.
    a.Seconds(0.5);
    pulse->gameObject()->SetActive(false);
    pulse->gameObject()->SetActive(true);
    EXPECT_FLOAT_EQ(pulse->transform()->localScale().x, 1);
    a.Seconds(0.4);
    EXPECT_EQ(tween::CountOn(pulse->gameObject()), 1);
}

TEST(FadeEffectHandler, FadesThePictureFromItsStartToTheAmount) {
    Anim a;
    a.engine.BeginConstruction();
    GameObject* o = GameObject::Create("Shade");
    o->AddComponent<ui::RectTransform>();
    auto* img = o->AddComponent<ui::Image>();
    img->color = {0.2f, 0.3f, 0.4f, 1};
    // Hidden while it is built, so the first showing comes after the fade's fields are set.
    o->SetActive(false);
    auto* fade = o->AddComponent<FadeEffectHandler>();
    fade->fadeAmount = 0.6f;
    fade->fadeTime = 1.f;
    fade->fadeDelay = 0.5f;
    a.engine.EndConstruction();
    o->SetActive(true);
    EXPECT_FLOAT_EQ(img->color.w, 0);
    // Half of this second is the delay, so the 1 s fade is half done: 0.6 * 0.5 = 0.3.
    a.Seconds(1.0);
    EXPECT_NEAR(img->color.w, 0.3f, 0.02f);
    a.Seconds(0.6);
    EXPECT_FLOAT_EQ(img->color.w, 0.6f);
    EXPECT_FLOAT_EQ(img->color.x, 0.2f);  // the colour stays
    fade->_fademode = eFADE_MODE::fadeOut;
    // A fade-out starts from full alpha, although the picture stood at 0.6.
    fade->RequestToFadeFrom(0.5f, 0, 0.f);
    EXPECT_FLOAT_EQ(img->color.w, 1);
    a.Seconds(0.6);
    EXPECT_FLOAT_EQ(img->color.w, 0);
}

TEST(Rotateobject, TurnsBySpeedTimesDirectionTimesFrameTime) {
    const struct {
        Direction d;
        float speed, degrees;
    } cases[] = {
        {Direction::anticlockwise, 5, -5}, {Direction::clockwise, 5, 5}, {Direction::clockwise, 30, 30}};
    for (const auto& k : cases) {
        Anim a;
        auto* spin = a.Make<Rotateobject>("Spin", false);
        spin->speed = k.speed;
        spin->direction = k.d;
        spin->gameObject()->SetActive(false);
        spin->gameObject()->SetActive(true);
        a.Seconds(1.0);
        // The angle is read in the range 0 to 360, so one second at -5 degrees a second appears as
        // 355.
        EXPECT_NEAR(spin->transform()->localEulerAngles().z, k.degrees < 0 ? 360 + k.degrees : k.degrees,
                    0.05f);
        EXPECT_NEAR(spin->transform()->localEulerAngles().x, 0, 1e-3);
    }
}

TEST(DontDestroyOnLoad, ItsObjectSurvivesTheNextLoad) {
    Anim a;
    a.engine.BeginConstruction();
    GameObject* kept = GameObject::Create("Kept");
    kept->AddComponent<framework::DontDestroyOnLoad>();
    a.engine.EndConstruction();
    // The mark is in place as soon as construction ends, before a frame has run.
    EXPECT_TRUE(kept->survivesSceneLoad());
}

}  // namespace
}  // namespace tb
