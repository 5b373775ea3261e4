// Ray casts: nearest hit, maximum distance, layer masks, triggers, and rays through the screen.
#include <gtest/gtest.h>

#include "physics_fixture.h"
#include "platform/Camera.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"

using namespace tb;

namespace {

// Near and Far sit one behind the other on the camera's axis, with front faces at z = 9.5 and
// 19.5, so a ray through the screen centre meets Far only when Near is skipped or moved away.
// RightPanel spans x from 3.5 to 4.5 and stays clear of that ray. The tests here never call Steps,
// so each query works on the scene as it was just built.
struct Raycasts : tbtest::PhysicsTest {
    Camera* cam = nullptr;
    Raycasts() {
        GameObject* c = GameObject::Create("UICamera");
        cam = c->AddComponent<Camera>();
        Box("Near", {0, 0, 10});
        Box("Far", {0, 0, 20}, {4, 4, 1});
        Box("RightPanel", {4, 0, 10});
    }
    // Pixel coordinates on a 1280 by 720 screen, so (640, 360) is the centre.
    Ray Through(float x, float y) const { return cam->ScreenPointToRay({x, y}, 1280, 720); }
};

TEST_F(Raycasts, ScreenPointPicksTheNearestNamedObject) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Through(640, 360), hit, 500.f));
    EXPECT_EQ(hit.collider->name(), "Near");
    EXPECT_EQ(hit.transform->gameObject()->name(), "Near");
    EXPECT_NEAR(hit.point.z, 9.5f, 1e-3f);
    EXPECT_NEAR(hit.distance, 9.5f - 0.3f, 1e-3f);  // the ray starts on the near plane
    EXPECT_NEAR(hit.normal.z, -1.f, 1e-4f);
    // Box adds a collider alone, so there is no body to report.
    EXPECT_EQ(hit.rigidbody, nullptr);

    // World +x shows on the right of the screen.
    const Vector3 right = cam->WorldToScreenPoint({4, 0, 9.5f});
    // Casts back through the pixel where the middle of RightPanel's front face is drawn, so
    // projection and ray have to agree.
    ASSERT_TRUE(Physics::Raycast(Through(right.x, right.y), hit, 500.f));
    EXPECT_EQ(hit.collider->name(), "RightPanel");

    EXPECT_FALSE(Physics::Raycast(Through(640, 700), hit, 500.f));  // over the top of everything
}

TEST_F(Raycasts, MaximumDistanceAndUnlimitedRays) {
    RaycastHit hit;
    const Ray r = Through(640, 360);
    // Near's face is 9.5 - 0.3 = 9.2 from the ray's start, so a limit of 9 falls short and 9.3
    // reaches it. Were the distance counted from the camera itself, 9.3 would miss.
    EXPECT_FALSE(Physics::Raycast(r, 9.f));
    EXPECT_TRUE(Physics::Raycast(r, 9.3f));
    EXPECT_FALSE(Physics::Raycast(r, 0.f));
    // Both boxes on the axis have to go, or they would be hit long before Horizon.
    GameObject::Find("Near")->SetActive(false);
    GameObject::Find("Far")->SetActive(false);
    Box("Horizon", {0, 0, 5000}, {10, 10, 1});
    ASSERT_TRUE(Physics::Raycast(r, hit));
    EXPECT_EQ(hit.collider->name(), "Horizon");
    // The tolerance is wider than elsewhere because a float near 5000 has steps of about 0.0005.
    EXPECT_NEAR(hit.distance, 4999.5f - 0.3f, 0.05f);
    EXPECT_FALSE(Physics::Raycast(r, 1000.f));
}

TEST_F(Raycasts, LayerMaskAndTriggersChooseWhatCounts) {
    RaycastHit hit;
    const Ray r = Through(640, 360);
    GameObject::Find("Near")->setLayer(5);
    // The mask has one bit per layer. With every bit but 5 set, the ray passes through Near and
    // goes on to Far; with bit 5 alone, Near is found again.
    ASSERT_TRUE(Physics::Raycast(r, hit, Physics::kInfinity, ~(1u << 5)));
    EXPECT_EQ(hit.collider->name(), "Far");
    ASSERT_TRUE(Physics::Raycast(r, hit, Physics::kInfinity, 1u << 5));
    EXPECT_EQ(hit.collider->name(), "Near");
    // No mask is passed to the next cast, so this shows that the default one leaves this layer
    // out.
    GameObject::Find("Near")->setLayer(Physics::kIgnoreRaycastLayer);
    ASSERT_TRUE(Physics::Raycast(r, hit));
    EXPECT_EQ(hit.collider->name(), "Far");

    // Mist's front face at z = 4.5 makes it the nearest collider, and by default a trigger counts
    // as a hit.
    Box("Mist", {0, 0, 5}, {3, 3, 1}, true);
    ASSERT_TRUE(Physics::Raycast(r, hit));
    EXPECT_EQ(hit.collider->name(), "Mist");
    // With triggers ignored the ray passes Mist, and Near is still on the ignored layer, so Far is
    // next.
    ASSERT_TRUE(Physics::Raycast(r, hit, Physics::kInfinity, Physics::kDefaultRaycastLayers,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->name(), "Far");
}

// Colliders moved or created this frame are hit where they are now, before any step.
TEST_F(Raycasts, QueriesSeeTheCurrentTransforms) {
    RaycastHit hit;
    const Ray r = Through(640, 360);
    // Near's face moves from 9.5 to 14.5, still in front of Far at 19.5, so the name alone would
    // not reveal a stale position; the hit point does.
    GameObject::Find("Near")->transform()->setPosition({0, 0, 15});
    ASSERT_TRUE(Physics::Raycast(r, hit));
    EXPECT_NEAR(hit.point.z, 14.5f, 1e-3f);
    auto* s = GameObject::Create("Ball");
    s->transform()->setPosition({0, 0, 3});
    // The sphere's near side is at 3 - 0.25 = 2.75, in front of everything else on the axis.
    s->AddComponent<SphereCollider>()->setRadius(0.25f);
    ASSERT_TRUE(Physics::Raycast(r, hit));
    EXPECT_EQ(hit.collider->name(), "Ball");
    EXPECT_NEAR(hit.point.z, 2.75f, 1e-3f);
}

// A body made of several colliders reports the one the ray met, and a mesh is hit on its face.
TEST_F(Raycasts, HitsNameThePartOfABodyAndMeshFaces) {
    // The body sits on the parent, which has no collider of its own; the colliders are on its
    // children. A hit should therefore name the child as collider and the parent's Rigidbody as
    // body.
    GameObject* bike = GameObject::Create("Bike");
    bike->transform()->setPosition({0, 5, 0});
    Body(bike);
    for (const auto& [name, z] : {std::pair{"FrontPart", 1.f}, std::pair{"BackPart", -1.f}}) {
        GameObject* part = GameObject::Create(name, bike->transform());
        // Local z of 1 and -1 keeps the two parts apart, so a downward ray at either z meets just
        // one of them. Their tops are at 5 + 0.5 = 5.5.
        part->transform()->setLocalPosition({0, 0, z});
        part->AddComponent<BoxCollider>();
    }
    RaycastHit hit;
    for (const auto& [name, z] : {std::pair{"FrontPart", 1.f}, std::pair{"BackPart", -1.f}}) {
        ASSERT_TRUE(Physics::Raycast(Vector3(0, 20, z), Vector3(0, -1, 0), hit));
        EXPECT_EQ(hit.collider->name(), name);
        EXPECT_EQ(hit.rigidbody, bike->GetComponent<Rigidbody>());
        EXPECT_NEAR(hit.point.y, 5.5f, 1e-3f);
    }
    GameObject* road = GameObject::Create("Road");
    road->transform()->setPosition({0, -2, 0});
    // A flat square of two triangles in the object's own space; the object's position puts it at y
    // = -2. The ray at (30, 30) comes down on the diagonal edge both triangles share.
    road->AddComponent<MeshCollider>()->SetMesh({{-50, 0, -50}, {50, 0, -50}, {50, 0, 50}, {-50, 0, 50}},
                                                {0, 2, 1, 0, 3, 2});
    ASSERT_TRUE(Physics::Raycast(Vector3(30, 10, 30), Vector3(0, -1, 0), hit));
    EXPECT_EQ(hit.collider->name(), "Road");
    EXPECT_NEAR(hit.point.y, -2.f, 1e-3f);
    // The absolute value accepts a normal pointing up or down; only its axis is checked.
    EXPECT_NEAR(std::fabs(hit.normal.y), 1.f, 1e-4f);
}

}  // namespace
