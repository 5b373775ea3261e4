// Bodies: freezing, sleeping, bodies added at run time, velocity and position set every frame.
#include <gtest/gtest.h>

#include <cmath>

#include "physics_fixture.h"
#include "platform/DebugDraw.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/WheelCollider.h"

using namespace tb;
using tbtest::Hits;

namespace {

struct Bodies : tbtest::PhysicsTest {};

TEST_F(Bodies, FrozenInAllAxesIsNeverMovedByContacts) {
    GameObject* car = Box("Car", {0, 1, 0}, {2, 2, 4});
    Rigidbody* carBody = Body(car, true);
    // One unit of mass against the ball's 500, so an impulse that got past the constraints would
    // show clearly.
    carBody->setMass(1);
    carBody->setConstraints(RigidbodyConstraints::FreezeAll);
    car->transform()->setEulerAngles({0, 20, 0});
    // The reference pose is read after the turn by 20 degrees, and compared below for exact
    // equality, so even a tiny drift from the contact solver fails.
    const Vector3 pos = car->transform()->position();
    const Quaternion rot = car->transform()->rotation();
    // A heavy ball thrown at it off-centre, and a kinematic plough pushing into it.
    GameObject* ball = GameObject::Create("Ball");
    ball->transform()->setPosition({0.8f, 1.5f, -6});
    ball->AddComponent<SphereCollider>()->setRadius(0.5f);
    Rigidbody* ballBody = Body(ball);
    ballBody->setMass(500);
    ballBody->setVelocity({0, 0, 30});
    GameObject* plough = Box("Plough", {3, 1, 0}, {1, 2, 2});
    Body(plough, false, true);
    Hits* carHits = car->AddComponent<Hits>();
    for (int i = 0; i < 40; ++i) {
        // The plough's centre goes from x = 3 to 3 - 0.05 * 39 = 1.05. Its half width is 0.5, so
        // its near face ends at 0.55, well inside the car, whose half width is 1.
        plough->transform()->setPosition({3.f - 0.05f * static_cast<float>(i), 1, 0});
        Steps(1);
    }
    // One enter for the ball and one for the plough; without both, the unchanged pose would prove
    // nothing.
    EXPECT_GE(carHits->collisionEnter, 2);
    EXPECT_EQ(car->transform()->position(), pos);
    EXPECT_EQ(car->transform()->rotation(), rot);
    EXPECT_EQ(carBody->velocity(), vec3::zero);
    EXPECT_LT(ballBody->velocity().z, 30.f);  // the ball did hit and bounce off
}

TEST_F(Bodies, FreezingSomeAxesKeepsOnlyThose) {
    GameObject* g = Box("Slider", {0, 5, 0});
    Rigidbody* rb = Body(g, true);
    rb->setConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    rb->setVelocity({2, 7, 0});
    // The frozen y part is dropped as soon as the velocity is set, before a step has run.
    EXPECT_EQ(rb->velocity(), Vector3(2, 0, 0));
    Steps(25);
    EXPECT_FLOAT_EQ(g->transform()->position().y, 5.f);
    // 25 steps of 0.02 s at 2 units/s make 1 unit. Gravity is on, so the unchanged height above
    // comes from the constraint.
    EXPECT_NEAR(g->transform()->position().x, 1.f, 0.05f);
}

TEST_F(Bodies, SleepingBodyStaysPutUntilWoken) {
    GameObject* g = Box("Bike", {0, 10, 0});
    Rigidbody* rb = Body(g, true);
    Steps(5);
    // The body is already falling here. Sleep has to discard that speed as well as hold the
    // position, which is why the velocity is checked for zero below.
    rb->Sleep();
    const Vector3 at = g->transform()->position();
    Steps(30);
    EXPECT_TRUE(rb->IsSleeping());
    EXPECT_EQ(g->transform()->position(), at);
    EXPECT_EQ(rb->velocity(), vec3::zero);
    rb->WakeUp();
    Steps(10);
    EXPECT_FALSE(rb->IsSleeping());
    EXPECT_LT(g->transform()->position().y, at.y - 0.15f);  // 0.2 s of free fall
}

TEST_F(Bodies, NonZeroVelocityOrForceWakesASleepingBody) {
    GameObject* a = Box("A", {0, 0, 0});
    GameObject* b = Box("B", {5, 0, 0});
    Rigidbody* ra = Body(a);
    Rigidbody* rbB = Body(b);
    ra->Sleep();
    rbB->Sleep();
    // Setting a zero velocity must leave the body asleep; only the non-zero one after it wakes it.
    ra->setVelocity({0, 0, 0});
    EXPECT_TRUE(ra->IsSleeping());
    ra->setVelocity({0, 0, 5});
    rbB->AddForce({0, 0, 50}, ForceMode::Impulse);
    Steps(10);
    // At 5 units/s, 10 steps of 0.02 s cover about 1 unit, twice the limit asked for.
    EXPECT_GT(a->transform()->position().z, 0.5f);
    EXPECT_GT(b->transform()->position().z, 0.5f);
}

TEST_F(Bodies, BodyAddedAtRunTimeTakesOverItsColliders) {
    Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    GameObject* crate = Box("Crate", {0, 3, 0});
    GameObject* lid = Box("Lid", {0, 0, 0}, {1, 0.2f, 1});
    lid->transform()->SetParent(crate->transform());
    // 0.6 is half the crate's height plus half the lid's, 0.5 + 0.1, so the lid sits exactly on
    // top.
    lid->transform()->setLocalPosition({0, 0.6f, 0});
    Steps(10);
    EXPECT_FLOAT_EQ(crate->transform()->position().y, 3.f);
    Rigidbody* rb = Body(crate, true);
    // The new body claims the collider on its own object and the one on the child, though both had
    // existed as static colliders for ten steps.
    EXPECT_EQ(crate->GetComponent<BoxCollider>()->attachedRigidbody(), rb);
    EXPECT_EQ(lid->GetComponent<BoxCollider>()->attachedRigidbody(), rb);
    Steps(100);
    // Resting on the ground, the lid riding along above it.
    EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.06f);
    EXPECT_NEAR(lid->transform()->position().y, 1.1f, 0.06f);
    // Removing the body leaves the colliders where they are, static again.
    Destroy(rb);
    // Destroy takes effect at the end of a frame, so a step has to pass before the colliders lose
    // their body.
    Steps(1);
    EXPECT_EQ(crate->GetComponent<BoxCollider>()->attachedRigidbody(), nullptr);
    crate->transform()->setPosition({0, 5, 0});
    Steps(10);
    EXPECT_FLOAT_EQ(crate->transform()->position().y, 5.f);
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast(Vector3(0, 20, 0), Vector3(0, -1, 0), hit));
    // The lid moved up with its parent and its top is at 5 + 0.6 + 0.1 = 5.7, above the crate's at
    // 5.5, so a ray from above meets it first.
    EXPECT_EQ(hit.collider->name(), "Lid");
}

// Steers like the player bike: velocity and position (height pinned) set in every Update.
class Rider : public Behaviour {
  public:
    void Update() override {
        Rigidbody* rb = GetComponent<Rigidbody>();
        rb->setVelocity({0, 0, 60});
        const Vector3 p = rb->position();
        // Only z is carried over as simulated. Rewriting the height cancels what gravity added
        // since the last Update, which lets the test expect exactly 3.05.
        rb->setPosition({std::clamp(p.x, -8.f, 8.f), 3.05f, p.z});
    }
};

TEST_F(Bodies, VelocityAndPositionSetEveryFrameMoveSmoothly) {
    GameObject* bike = Box("Bike", {0, 3.05f, 0}, {1, 1, 2});
    Body(bike, true);
    bike->AddComponent<Rider>();
    std::vector<float> z;
    for (int i = 0; i < 120; ++i) {
        // A frame of 1/60 s is shorter than the 0.02 s step, so some frames run no step at all.
        engine.Frame(1.0 / 60.0);
        z.push_back(bike->transform()->position().z);
        EXPECT_FLOAT_EQ(bike->transform()->position().y, 3.05f);
        EXPECT_FLOAT_EQ(bike->transform()->position().x, 0.f);
    }
    // Each frame covers either no step or one step of 1.2 units: never a jump back or a double.
    for (size_t i = 1; i < z.size(); ++i) {
        const float d = z[i] - z[i - 1];
        EXPECT_TRUE(std::fabs(d) < 1e-4f || std::fabs(d - 1.2f) < 1e-3f) << i << ": " << d;
    }
    // 120 frames last 2 s, giving 120 units; the tolerance is just over one step of 1.2, as the
    // last step may not be due yet.
    EXPECT_NEAR(z.back(), 60.f * 2.f, 1.3f);
}

TEST_F(Bodies, FastBodyDoesNotTunnelThroughThinWalls) {
    // One step covers 2.2 or 4.74 units, but car and wall overlap only while the car's centre is
    // within 0.35 of z = 30. At 110 the step ends fall at 28.6 and 30.8, at 237 at 28.44 and
    // 33.18, so testing overlap at step ends alone would miss the wall both times.
    for (const float speed : {110.f, 237.f}) {
        SCOPED_TRACE(speed);
        GameObject* wall = Box("Wall", {0, 0, 30}, {10, 10, 0.2f});
        GameObject* car = Box("Car", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
        Rigidbody* rb = Body(car);
        Hits* hits = car->AddComponent<Hits>();
        rb->setVelocity({0, 0, speed});
        Steps(30);
        EXPECT_LT(car->transform()->position().z, 30.f);
        EXPECT_GE(hits->collisionEnter, 1);
        Destroy(wall);
        Destroy(car);
        // Lets both removals happen before the next speed builds its own wall and car in the same
        // places.
        Steps(1);
    }
}

TEST_F(Bodies, ForcesDragGravityAndCentreOfMass) {
    GameObject* g = Box("Puck", {0, 0, 0});
    Rigidbody* rb = Body(g);
    rb->setMass(2);
    rb->AddForce({0, 0, 100});  // one step of 100 N on 2 kg: 1 m/s
    Steps(1);
    EXPECT_NEAR(rb->velocity().z, 1.f, 1e-4f);
    // VelocityChange ignores the mass: 1 + 3 = 4, where an impulse of 3 on 2 kg would add only
    // 1.5.
    rb->AddForce({0, 0, 3}, ForceMode::VelocityChange);
    Steps(1);
    EXPECT_NEAR(rb->velocity().z, 4.f, 1e-4f);
    rb->setDrag(5);
    Steps(1);
    // Drag divides the speed by 1 + drag * step = 1 + 5 * 0.02 = 1.1 in each step, giving about
    // 3.64.
    EXPECT_NEAR(rb->velocity().z, 4.f / 1.1f, 1e-3f);
    rb->setDrag(0);
    rb->setUseGravity(true);
    Steps(50);
    EXPECT_NEAR(rb->velocity().y, -9.81f, 0.05f);
    EXPECT_EQ(rb->centerOfMass(), vec3::zero);
    rb->setCenterOfMass({0, -0.25f, 0});
    // The centre of mass is set in local space; the puck has not turned, so it lies straight below
    // the position.
    EXPECT_NEAR(rb->worldCenterOfMass().y, g->transform()->position().y - 0.25f, 1e-4f);
}

TEST(PhysicsWithoutWorld, ComponentsWorkAloneAndQueriesMiss) {
    Engine engine;
    GameObject* g = GameObject::Create("Lonely");
    auto* box = g->AddComponent<BoxCollider>();
    Rigidbody* rb = g->AddComponent<Rigidbody>();
    GameObject* w = GameObject::Create("Wheel", g->transform());
    auto* wheel = w->AddComponent<WheelCollider>();
    rb->setVelocity({1, 2, 3});
    // None of the changes that follow, nor the five frames, may wake the body, even with no world
    // to simulate it.
    rb->Sleep();
    box->setSize({9, 9, 9});
    box->setIsTrigger(true);
    wheel->motorTorque = 100;
    for (int i = 0; i < 5; ++i) engine.Frame(1.0 / 60);
    EXPECT_TRUE(rb->IsSleeping());
    EXPECT_FALSE(wheel->isGrounded());
    EXPECT_FALSE(Physics::Raycast(Ray{}, 100.f));
    // Removal runs through a frame as well, so that the teardown of body, box and wheel is covered
    // without a world.
    Destroy(g);
    engine.Frame(1.0 / 60);
}

TEST(PhysicsWorldLifetime, ObjectsOutliveTheServerAndKeepTheirState) {
    Engine engine;
    GameObject* g = GameObject::Create("Survivor");
    g->AddComponent<BoxCollider>();
    // Declared outside the block because the body is used again after the world is gone.
    Rigidbody* rb = nullptr;
    {
        PhysicsWorld world;
        engine.AddSystem(&world);
        // The collider was there before the world and the body comes after it, yet the world must
        // end up with exactly one body.
        rb = g->AddComponent<Rigidbody>();
        rb->setUseGravity(false);
        rb->setVelocity({0, 0, 2});
        for (int i = 0; i < 5; ++i) engine.Frame(0.02);
        EXPECT_EQ(world.bodyCount(), 1u);
    }
    // Gravity is off, so the speed set earlier must read back unchanged, now from the component
    // alone.
    EXPECT_FLOAT_EQ(rb->velocity().z, 2.f);
    for (int i = 0; i < 5; ++i) engine.Frame(0.02);
    // Switching off and on, then destroying, takes the components through their enable and disable
    // steps with no world left.
    g->SetActive(false);
    g->SetActive(true);
    Destroy(g);
    engine.Frame(0.02);
}

TEST_F(Bodies, BoundsFollowRotationAndScale) {
    GameObject* g = Box("Plank", {1, 2, 3}, {2, 1, 1});
    g->transform()->setEulerAngles({0, 90, 0});
    g->transform()->setLocalScale({1, 3, 1});
    g->GetComponent<BoxCollider>()->setCenter({0.5f, 0, 0});
    Vector3 c, h;
    g->GetComponent<BoxCollider>()->GetBounds(c, h);
    EXPECT_NEAR(c.x, 1.f, 1e-4f);
    EXPECT_NEAR(c.z, 2.5f, 1e-4f);  // local +x turned to world -z
    // GetBounds gives a centre and half extents. The yaw swaps the x and z sizes: x gets 1 / 2, y
    // gets 1 * 3 / 2 from the scale, and z gets 2 / 2.
    EXPECT_NEAR(h.x, 0.5f, 1e-4f);
    EXPECT_NEAR(h.y, 1.5f, 1e-4f);
    EXPECT_NEAR(h.z, 1.f, 1e-4f);
}

TEST_F(Bodies, DebugDrawingIsOffUntilAskedFor) {
    Box("Ground", {0, 0, 0}, {10, 1, 10});
    Box("Coin", {0, 2, 0}, {1, 1, 1}, true);
    // The line list is shared through static calls, so it is emptied before the check and again at
    // the end for later tests.
    DebugDraw::Clear();
    Steps(1);
    EXPECT_TRUE(DebugDraw::lines().empty());
    world.debugDraw = true;
    Steps(1);
    // A box has 12 edges, so 2 * 12 lines; the trigger is drawn like the solid box.
    EXPECT_EQ(DebugDraw::lines().size(), 24u);  // two wire boxes
    DebugDraw::Clear();
}

}  // namespace
