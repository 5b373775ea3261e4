// A two-wheeled bike on wheel colliders riding a flat road.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "physics_fixture.h"
#include "platform/physics/WheelCollider.h"

using namespace tb;

namespace {

struct Wheels : tbtest::PhysicsTest {
    GameObject* bike = nullptr;
    Rigidbody* rb = nullptr;
    WheelCollider* front = nullptr;
    WheelCollider* back = nullptr;

    Wheels() {
        Box("Road", {0, -0.5f, 0}, {200, 1, 2000});
        bike = GameObject::Create("Motor");
        bike->transform()->setPosition({0, 0.6f, 0});
        auto* chassis = bike->AddComponent<BoxCollider>();
        chassis->setSize({0.4f, 0.3f, 1.6f});
        chassis->setCenter({0, 0.2f, 0});
        rb = bike->AddComponent<Rigidbody>();
        rb->setMass(150);
        // Nothing balances a two-wheeler here, so its roll is held (the game leans it itself).
        rb->setConstraints(RigidbodyConstraints::FreezeRotationZ);
        front = Wheel("FrontWheel", 0.7f);
        back = Wheel("BackWheel", -0.7f);
    }

    WheelCollider* Wheel(const char* name, float z) {
        GameObject* g = GameObject::Create(name, bike->transform());
        g->transform()->setLocalPosition({0, 0, z});
        auto* w = g->AddComponent<WheelCollider>();
        w->radius = 0.3f;
        w->mass = 3;
        w->suspensionDistance = 0.25f;
        w->suspensionSpring = {20000.f, 2000.f};
        return w;
    }

    float ForwardSpeed() const { return glm::dot(rb->velocity(), bike->transform()->forward()); }
    float RpmOfSpeed(float v) const { return v / (2.f * 3.14159265f * 0.3f) * 60.f; }
};

TEST_F(Wheels, BikeStandsOnItsSuspension) {
    Steps(60);
    for (WheelCollider* w : {front, back}) {
        EXPECT_TRUE(w->isGrounded());
        WheelHit hit;
        ASSERT_TRUE(w->GetGroundHit(hit));
        EXPECT_NEAR(hit.point.y, 0.f, 1e-3f);
        EXPECT_NEAR(hit.normal.y, 1.f, 1e-4f);
        EXPECT_EQ(hit.collider->name(), "Road");
        // Each wheel carries about half the weight.
        EXPECT_NEAR(hit.force, 150.f * 9.81f / 2.f, 60.f);
        EXPECT_NEAR(w->rpm(), 0.f, 2.f);
        Vector3 pos;
        Quaternion rot;
        w->GetWorldPose(pos, rot);
        EXPECT_NEAR(pos.y, 0.3f, 0.01f);  // the wheel centre sits one radius above the road
    }
    EXPECT_LT(glm::length(rb->velocity()), 0.05f);
    EXPECT_GT(bike->transform()->position().y, 0.45f);
}

TEST_F(Wheels, MotorTorqueSpeedsUpAndBrakeTorqueStops) {
    Steps(30);
    back->motorTorque = 200;  // 667 N at the road: about 4.4 m/s per second
    Steps(50);
    const float after1s = ForwardSpeed();
    Steps(50);
    const float after2s = ForwardSpeed();
    EXPECT_NEAR(after1s, 4.4f, 1.0f);
    EXPECT_GT(after2s, after1s + 3.f);
    EXPECT_NEAR(back->rpm(), RpmOfSpeed(after2s), RpmOfSpeed(after2s) * 0.05f);
    EXPECT_NEAR(front->rpm(), RpmOfSpeed(after2s), RpmOfSpeed(after2s) * 0.05f);
    EXPECT_TRUE(front->isGrounded() && back->isGrounded());
    EXPECT_NEAR(bike->transform()->position().x, 0.f, 0.05f);  // straight ahead

    // The rear brake, as the bike brakes: the tyre locks and slides to a stop.
    back->motorTorque = 0;
    back->brakeTorque = 2000;
    Steps(150);
    EXPECT_LT(std::fabs(ForwardSpeed()), 0.2f);
    EXPECT_NEAR(back->rpm(), 0.f, 10.f);
    const float stoppedAt = bike->transform()->position().z;
    Steps(50);
    EXPECT_NEAR(bike->transform()->position().z, stoppedAt, 0.05f);  // the brakes hold it
}

TEST_F(Wheels, PositiveSteerAngleTurnsRight) {
    Steps(30);
    back->motorTorque = 200;
    Steps(100);
    back->motorTorque = 0;
    front->steerAngle = 5;
    Steps(50);
    const Vector3 fwd = bike->transform()->forward();
    const float yaw = glm::degrees(std::atan2(fwd.x, fwd.z));
    EXPECT_GT(yaw, 10.f);
    EXPECT_GT(bike->transform()->position().x, 0.1f);
    EXPECT_GT(ForwardSpeed(), 4.f);  // a turn, not a skid to a halt
}

// The rear wheel rolls on the circle of radius wheelbase / tan(front steer angle): the tyres'
// sideways grip holds both wheels to their rolling direction instead of letting the bike run wide.
// Each angle from a fresh straight run (the held roll is about the world's z, so the turn is kept
// short of a right angle).
struct FreshWheels : Wheels {
    void TestBody() override {}
};

TEST(WheelTurning, TurnsOnTheCircleItsSteerAngleAndWheelbaseGive) {
    const float wheelbase = 1.4f;
    for (float steer : {4.f, 8.f, 15.f, 25.f, -15.f}) {
        FreshWheels w;
        w.Steps(30);
        w.back->motorTorque = 120;
        w.Steps(60);
        w.back->motorTorque = 0;
        w.front->steerAngle = steer;
        w.Steps(25);  // into the turn
        const Vector3 rear = w.back->transform()->position();
        const float yawRate = w.rb->angularVelocity().y;
        const Vector3 v = w.rb->GetPointVelocity(rear);
        const float radius = std::sqrt(v.x * v.x + v.z * v.z) / std::max(std::fabs(yawRate), 1e-4f);
        const float expected = wheelbase / std::tan(glm::radians(std::fabs(steer)));
        std::printf("steer %5.1f deg at %.2f m/s: radius %.3f m, formula %.3f m, error %+.2f %%\n", steer,
                    glm::length(v), radius, expected, 100.f * (radius - expected) / expected);
        EXPECT_GT(yawRate * steer, 0.f) << "turns the way it steers, " << steer;
        EXPECT_NEAR(radius, expected, expected * 0.03f) << "steer " << steer;
    }
}

TEST_F(Wheels, WheelInTheAirIsNotGroundedAndSpinsFreely) {
    Steps(10);
    rb->setPosition({0, 5, 0});
    rb->setUseGravity(false);
    rb->setVelocity({0, 0, 0});
    back->motorTorque = 20;
    Steps(10);
    EXPECT_FALSE(back->isGrounded());
    EXPECT_FALSE(front->isGrounded());
    WheelHit hit;
    EXPECT_FALSE(back->GetGroundHit(hit));
    // 20 N m on a 3 kg wheel of radius 0.3 (inertia 0.135): 148 rad/s^2 for 0.2 s.
    EXPECT_NEAR(back->rpm(), 148.f * 0.2f * 60.f / 6.2832f, 15.f);
    EXPECT_NEAR(front->rpm(), 0.f, 1e-3f);
    Vector3 pos;
    Quaternion rot;
    back->GetWorldPose(pos, rot);
    EXPECT_NEAR(pos.y, 5.f - 0.25f, 1e-3f);  // hangs at full travel
}

// The motorbike's own wheel settings (a soft 1000 N/m spring with almost no damper) on a light
// bike: it settles on its springs instead of bouncing.
TEST_F(Wheels, SoftBarelyDampedSpringsStillSettle) {
    rb->setMass(30);
    for (WheelCollider* w : {front, back}) {
        w->radius = 0.25f;
        w->suspensionDistance = 0.2f;
        w->suspensionSpring = {1000.f, 2.f};
        w->forwardFriction = {2.f, 1.f, 20.f, 5000.f, 0.1f};
        w->sidewaysFriction = {0.2f, 1.f, 2.f, 7500.f, 0.1f};
    }
    Steps(100);
    EXPECT_LT(glm::length(rb->velocity()), 0.05f);
    for (WheelCollider* w : {front, back}) {
        EXPECT_TRUE(w->isGrounded());
        WheelHit hit;
        ASSERT_TRUE(w->GetGroundHit(hit));
        EXPECT_NEAR(hit.force, 30.f * 9.81f / 2.f, 15.f);
    }
    back->motorTorque = 30;
    Steps(50);
    EXPECT_GT(ForwardSpeed(), 1.f);
}

TEST(WheelFriction, CurveRisesToItsExtremumAndSettlesOnItsAsymptote) {
    const WheelFrictionCurve c{0.4f, 1.f, 0.8f, 0.5f, 2.f};
    EXPECT_FLOAT_EQ(c.Evaluate(0), 0.f);
    EXPECT_FLOAT_EQ(c.Evaluate(0.4f), 2.f);
    EXPECT_FLOAT_EQ(c.Evaluate(-0.4f), 2.f);
    EXPECT_GT(c.Evaluate(0.2f), 1.f);
    EXPECT_LT(c.Evaluate(0.6f), 2.f);
    EXPECT_GT(c.Evaluate(0.6f), 1.f);
    EXPECT_FLOAT_EQ(c.Evaluate(0.8f), 1.f);
    EXPECT_FLOAT_EQ(c.Evaluate(5.f), 1.f);
}

}  // namespace
