// The game's models: the rider's joints and clips, and how many draw calls a crowd of bikes,
// traffic and buildings costs (paints are shared materials, so equal models batch together).
#include "content/Models.h"

#include <gtest/gtest.h>

#include "platform/Camera.h"
#include "platform/EngineFixture.h"
#include "platform/render/Animation.h"
#include "platform/render/Renderer.h"

namespace {

using namespace tb;

TEST(Animation, RiderHasEveryJointAndClipTheGameAsksFor) {
    tbtest::EngineFixture fx;
    GameObject* rider = models::BuildRider(0);
    for (const char* j : {"head", "torso", "upperArm_L", "lowerArm_L", "upperArm_R", "lowerArm_R",
                          "upperLeg_L", "lowerLeg_L", "upperLeg_R", "lowerLeg_R"})
        EXPECT_NE(rider->transform()->FindDeep(j), nullptr) << j;
    auto* anim = rider->GetComponent<Animation>();
    ASSERT_NE(anim, nullptr);
    for (const char* c : {"ride", "Ride", "Kick", "Punch", "PunchRight", "KickRight", "left", "right", "back",
                          "Nos", "jump", "Action", "stand"})
        EXPECT_NE(anim->State(c), nullptr) << c;
    // An attack at the game's speed of 1.75 lasts one second, then the clip ends.
    fx.Frames(1);
    anim->State("Kick")->speed = 1.75f;
    anim->CrossFade("Kick", 0.25f);
    const Quaternion before = rider->transform()->FindDeep("upperLeg_L")->localRotation();
    fx.Seconds(0.5);
    EXPECT_TRUE(anim->IsPlaying("Kick"));
    EXPECT_GT(glm::angle(before * glm::inverse(rider->transform()->FindDeep("upperLeg_L")->localRotation())),
              0.5f);
    fx.Seconds(0.55);
    EXPECT_FALSE(anim->IsPlaying("Kick"));
}

TEST(Renderer, ShowcaseSizedCrowdStaysUnderTheDrawBudget) {
    struct World {
        tbtest::EngineFixture fx;
        Renderer renderer;
        World() {
            fx.engine.AddSystem(&renderer);
            GameObject::Create("Camera")->AddComponent<Camera>();
        }
        ~World() { fx.engine.RemoveSystem(&renderer); }
    } w;
    for (int i = 0; i < 30; ++i) {
        GameObject* b = models::BuildBikeWithRider(i % 3, i % 2);
        b->transform()->setPosition(
            {static_cast<float>(i % 4) * 15.f - 22.f, 0, 30.f + 10.f * static_cast<float>(i)});
        models::BuildVehicle(static_cast<models::Vehicle>(i % 4), i % 2)
            ->transform()
            ->setPosition({0, 4.2f, 60.f + 20.f * static_cast<float>(i)});
        models::BuildBuilding(static_cast<uint32_t>(i))
            ->transform()
            ->setPosition({-90, 0, 40.f * static_cast<float>(i)});
    }
    w.fx.Frames(1);
    EXPECT_GT(w.renderer.stats().visibleRenderers, 300);
    EXPECT_LE(w.renderer.stats().drawCalls, 100);
}

}  // namespace
