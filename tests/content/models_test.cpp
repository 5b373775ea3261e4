// The game's models: the rider's joints and clips, and how many draw calls a crowd of bikes,
// traffic and buildings costs (paints are shared materials, so equal models batch together).
#include "content/Models.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <set>

#include "platform/Camera.h"
#include "platform/EngineFixture.h"
#include "platform/render/Animation.h"
#include "platform/render/MeshRenderer.h"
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

// The nearest hit of a ray from `o` along `d` on a mesh's triangles (Moller-Trumbore).
std::optional<float> RayHit(const Mesh& m, const Vector3& o, const Vector3& d) {
    std::optional<float> best;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const Vector3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
                      c = m.vertices[m.indices[i + 2]].position;
        const Vector3 e1 = b - a, e2 = c - a, p = glm::cross(d, e2);
        const float det = glm::dot(e1, p);
        if (std::abs(det) < 1e-9f) continue;
        const Vector3 t = o - a;
        const float u = glm::dot(t, p) / det;
        const Vector3 q = glm::cross(t, e1);
        const float v = glm::dot(d, q) / det, dist = glm::dot(e2, q) / det;
        if (u < 0 || v < 0 || u + v > 1 || dist <= 0) continue;
        if (!best || dist < *best) best = dist;
    }
    return best;
}

const Mesh& MeshOf(GameObject* bike, const char* part) {
    return *bike->transform()->FindDeep(part)->gameObject()->GetComponent<MeshRenderer>()->mesh;
}

// Every garage bike has a body of its own on the same seat, its wheels on the ground, and its
// brake lamp where it can be seen from behind (just behind the bodywork, nothing further back).
TEST(BikeKinds, TenShapesOnOneSeatWithWheelsOnTheGroundAndTheLampInSight) {
    tbtest::EngineFixture fx;
    std::set<const Mesh*> bodies;
    std::set<float> wheelbases;
    for (int k = 0; k < models::kBikeKinds; ++k) {
        const auto kind = static_cast<models::BikeKind>(k);
        SCOPED_TRACE(models::BikeKindName(kind));
        GameObject* bike = models::BuildBike(k, nullptr, kind);
        Transform* t = bike->transform();
        bodies.insert(&MeshOf(bike, "Body"));
        EXPECT_EQ(t->FindDeep("Seat")->localPosition(), Vector3(0, 4.3f, -1.1f));
        for (const char* w : {"FrontWheel", "RearWheel"}) {
            const Bounds& b = MeshOf(bike, w).bounds();
            EXPECT_NEAR(t->FindDeep(w)->localPosition().y - b.extents.y, 0.f, 0.02f) << w;
        }
        wheelbases.insert(t->FindDeep("FrontWheel")->localPosition().z -
                          t->FindDeep("RearWheel")->localPosition().z);
        const Mesh& body = MeshOf(bike, "Body");
        const Vector3 lamp = t->FindDeep("TailLamp")->localPosition();
        for (float x : {-0.4f, 0.f, 0.4f}) {
            const Vector3 o = lamp + Vector3(x, 0, 0);
            EXPECT_FALSE(RayHit(body, o, {0, 0, -1})) << "hidden behind the bodywork at x " << x;
        }
        const auto front = RayHit(body, lamp, {0, 0, 1});
        ASSERT_TRUE(front) << "the lamp floats free of the bike";
        EXPECT_LT(*front, 0.3f);
        // The nitro flame leaves from the back half of the bike.
        EXPECT_LT(t->FindDeep("NitroEffect")->localPosition().z, -1.5f);
    }
    EXPECT_EQ(bodies.size(), 10u);
    EXPECT_GE(wheelbases.size(), 5u);
    // Garage positions past the ends wrap round the ten kinds.
    EXPECT_EQ(models::GarageBikeKind(10), models::BikeKind::Sport);
    EXPECT_EQ(models::GarageBikeKind(-1), models::BikeKind::Electric);
}

// Reshaping a bike (as the garage does when it steps to the next one) gives it exactly what a bike
// built as that kind has.
TEST(BikeKinds, ReshapingMatchesABikeBuiltAsThatKind) {
    tbtest::EngineFixture fx;
    GameObject* shown = models::BuildBike(0);
    for (int k : {3, 9, 0}) {
        const auto kind = static_cast<models::BikeKind>(k);
        models::ShapeBike(shown, kind);
        GameObject* fresh = models::BuildBike(0, nullptr, kind);
        for (const char* part : {"Body", "FrontWheel", "RearWheel"})
            EXPECT_EQ(&MeshOf(shown, part), &MeshOf(fresh, part)) << part << " " << k;
        for (const char* part : {"FrontWheel", "RearWheel", "TailLamp", "NitroEffect"})
            EXPECT_EQ(shown->transform()->FindDeep(part)->localPosition(),
                      fresh->transform()->FindDeep(part)->localPosition())
                << part << " " << k;
    }
}

}  // namespace
