// The animation player: cross-fade weights, play-once ends, loops and blending on real joints.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/render/Animation.h"

namespace {

using namespace tb;

struct Rig {
    tbtest::EngineFixture fx;
    GameObject* root = GameObject::Create("Root");
    Transform* arm = GameObject::Create("arm", GameObject::Create("shoulder", root->transform())->transform())
                         ->transform();
    Animation* anim = root->AddComponent<Animation>();
    Rig() {
        auto a = std::make_shared<AnimationClip>("A", 1.f, WrapMode::Loop);
        a->Rotate("arm", 0, {0, 0, 0}).Rotate("arm", 1, {0, 0, 0});
        auto b = std::make_shared<AnimationClip>("B", 1.f, WrapMode::Once);
        b->Rotate("arm", 0, {90, 0, 0})
            .Rotate("arm", 1, {90, 0, 0})
            .Move("arm", 0, {0, 2, 0})
            .Move("arm", 1, {0, 2, 0});
        anim->AddClip(a);
        anim->AddClip(b);
    }
    float ArmPitch() const { return glm::degrees(glm::angle(arm->localRotation())); }
};

TEST(Animation, CrossFadeMovesWeightLinearlyAndBlendsThePose) {
    Rig r;
    ASSERT_TRUE(r.anim->Play("A"));
    r.anim->CrossFade("B", 0.5f);
    // Half of the 0.5 s fade: each weight is 0.5, and the arm stands half way between 0 and 90
    // degrees.
    r.anim->Advance(0.25f);
    EXPECT_NEAR(r.anim->State("A")->weight, 0.5f, 1e-4f);
    EXPECT_NEAR(r.anim->State("B")->weight, 0.5f, 1e-4f);
    EXPECT_NEAR(r.ArmPitch(), 45.f, 0.5f);
    EXPECT_NEAR(r.arm->localPosition().y, 1.f, 1e-4f);  // B alone moves it: half way from rest
    r.anim->Advance(0.25f);
    EXPECT_FALSE(r.anim->IsPlaying("A"));  // faded out completely: stopped
    EXPECT_TRUE(r.anim->IsPlaying("B"));
    EXPECT_NEAR(r.anim->State("B")->weight, 1.f, 1e-4f);
    EXPECT_NEAR(r.ArmPitch(), 90.f, 0.5f);
}

TEST(Animation, PlayOnceStopsAtTheEndAndKeepsTheLastPose) {
    Rig r;
    r.anim->Play("B");
    r.anim->State("B")->speed = 2.f;
    // Speed scales clip time: 0.4 s at speed 2 gives 0.8, and the next 0.2 s would give 1.2, past
    // the end of the 1 s clip.
    r.anim->Advance(0.4f);
    EXPECT_TRUE(r.anim->IsPlaying("B"));
    EXPECT_NEAR(r.anim->State("B")->time, 0.8f, 1e-4f);
    r.anim->Advance(0.2f);  // reaches the end
    EXPECT_FALSE(r.anim->IsPlaying("B"));
    EXPECT_FALSE(r.anim->isPlaying());
    EXPECT_NEAR(r.ArmPitch(), 90.f, 0.5f);
    // Playing it again starts from the top.
    r.anim->Play("B");
    EXPECT_FLOAT_EQ(r.anim->State("B")->time, 0.f);
}

TEST(Animation, LoopsWrapAndUnknownClipsAreRefused) {
    Rig r;
    EXPECT_FALSE(r.anim->Play("nope"));
    r.anim->CrossFade("nope", 0.2f);
    EXPECT_FALSE(r.anim->isPlaying());
    r.anim->Play("A");
    // Two full rounds of the 1 s clip drop out of 2.25, which leaves 0.25.
    r.anim->Advance(2.25f);
    EXPECT_TRUE(r.anim->IsPlaying("A"));
    EXPECT_NEAR(r.anim->State("A")->time, 0.25f, 1e-4f);
}

TEST(Animation, PosesFollowClipsEditedOrSwappedAfterTheyWereAdded) {
    Rig r;
    r.anim->Play("A");
    EXPECT_NEAR(r.ArmPitch(), 0.f, 0.5f);
    // A clip given to the state in place of its own poses the joints at once.
    AnimationState* a = r.anim->State("A");
    auto c = std::make_shared<AnimationClip>("C", 1.f, WrapMode::Loop);
    c->Rotate("arm", 0, {30, 0, 0}).Rotate("arm", 1, {30, 0, 0});
    a->clip = c;
    r.anim->Sample();
    EXPECT_NEAR(r.ArmPitch(), 30.f, 0.5f);
    // A second track for the same joint, added later, is the one that poses it...
    c->tracks.push_back({"arm", {{0.f, EulerToQuaternion({60, 0, 0})}}, {}});
    r.anim->Sample();
    EXPECT_NEAR(r.ArmPitch(), 60.f, 0.5f);
    // ...a track renamed away no longer does, and one for a joint that is not there poses nothing.
    c->tracks.back().joint = "leg";
    r.anim->Sample();
    EXPECT_NEAR(r.ArmPitch(), 30.f, 0.5f);
    c->tracks.front().joint = "leg";
    r.arm->setLocalRotation(IdentityRotation());
    r.anim->Sample();
    EXPECT_NEAR(r.ArmPitch(), 0.f, 0.5f);
}

TEST(Animation, CountsGameTimeThroughTheFrame) {
    Rig r;
    r.anim->clip = "B";
    r.fx.Frames(1);  // Start plays the default clip
    EXPECT_TRUE(r.anim->IsPlaying("B"));
    Time::setTimeScale(0.f);
    r.fx.Frames(120);
    EXPECT_TRUE(r.anim->IsPlaying("B"));  // paused game time: still mid-clip
    Time::setTimeScale(1.f);
    // A little longer than the clip, so frame rounding cannot leave it just short of its end.
    r.fx.Seconds(1.1);
    EXPECT_FALSE(r.anim->IsPlaying("B"));
}

}  // namespace
