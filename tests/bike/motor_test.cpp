// The wheel bike's gearbox, its tachometer's read-out and its two cameras (chase and orbit).
#include <gtest/gtest.h>

#include <cmath>

#include "bike/MotorCamera.h"
#include "bike/MotorControl.h"
#include "bike/MotorGUI.h"
#include "bike/OrbitCamera.h"
#include "platform/Camera.h"
#include "platform/EngineFixture.h"
#include "platform/Input.h"
#include "platform/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

using namespace tb;

namespace {

// Input is state shared by the whole process, so it is reset both before and after each test; a
// key, button or wheel value left set would otherwise act in the next one. The physics world joins
// the engine's systems here, so every rig derived from this one steps it along with its frames.
struct Rig : tbtest::EngineFixture {
    PhysicsWorld physics;
    Rig() {
        Input::Reset();
        engine.AddSystem(&physics);
    }
    ~Rig() { Input::Reset(); }
};

// --- the gearbox ---------------------------------------------------------------------------

TEST(MotorGearbox, ShiftsAreLimitedByTheDelayAndTheEndsOfTheBox) {
    // The gearbox starts in gear 1, with 0 as reverse and 5 as the top. The rows form one
    // continuous ride: gear and delay carry over from row to row, so inserting or reordering one
    // changes what the later ones expect.
    Rig rig;
    auto* motor = GameObject::Create("Motor")->AddComponent<MotorControl>();
    rig.Frames(1);
    // Each row: the operation, the seconds waited before it, the gear after it.
    struct Row {
        bool up;
        float wait;
        int gear;
    };
    // Waits add up across refused rows: 0.5 + 0 + 0.6 = 1.1 s have passed since the first upshift
    // when the fourth row is accepted. The rows at both ends of the box wait longer than the
    // running delay, so only the end itself can refuse them.
    const Row rows[] = {
        {true, 0.f, 2},     // the first change is free
        {true, 0.5f, 2},    // an upshift blocks every change for 1 s
        {false, 0.f, 2},    // ... downshifts too
        {false, 0.6f, 1},   // 1.1 s after the upshift
        {false, 0.f, 1},    // a downshift blocks for 0.1 s
        {false, 0.15f, 0},  // into reverse
        {false, 0.15f, 0},  // nothing below reverse
        {true, 0.15f, 1},  {true, 1.1f, 2}, {true, 1.1f, 3},
        {true, 1.1f, 4},   {true, 1.1f, 5}, {true, 1.1f, 5},  // nothing above the top gear
    };
    for (size_t i = 0; i < std::size(rows); ++i) {
        rig.Seconds(rows[i].wait);
        // Read after the wait and just before the operation, so a refused change can be compared
        // exactly.
        const float before = motor->shiftDelay;
        const int gear = motor->currentGear;
        rows[i].up ? motor->ShiftUp() : motor->ShiftDown();
        EXPECT_EQ(motor->currentGear, rows[i].gear) << "row " << i;
        if (motor->currentGear != gear) {
            const float now = Time::timeSinceLevelLoad();
            // The field holds a moment on the level's clock, not a remaining time: the present
            // plus 1 s after an upshift, plus 0.1 s after a downshift.
            EXPECT_NEAR(motor->shiftDelay, now + (rows[i].up ? 1.0f : 0.1f), 1e-4f) << "row " << i;
        } else {
            EXPECT_EQ(motor->shiftDelay, before) << "row " << i;  // a refused change keeps the delay
        }
    }
}

TEST(MotorGearbox, PageKeysChangeGearAndSpeedIsTheBodysInKmh) {
    Rig rig;
    GameObject* g = GameObject::Create("Motor");
    auto* body = g->AddComponent<Rigidbody>();
    // Without gravity the fall adds nothing to the speed being measured.
    body->setUseGravity(false);
    auto* motor = g->AddComponent<MotorControl>();
    rig.Frames(1);
    // The length of (3, 0, 4) is 5, and 5 x 3.6 = 18 km/h.
    body->setVelocity({3.f, 0.f, 4.f});  // 5 m/s
    rig.Frames(1);
    EXPECT_NEAR(motor->speed, 18.f, 0.2f);

    Input::state().down[static_cast<size_t>(KeyCode::PageUp)] = true;
    rig.Frames(1);
    // The press has to be cleared by hand once its frame has run, or the following frames would
    // see the key go down again.
    Input::state().ClearEdges();
    EXPECT_EQ(motor->currentGear, 2);
    // Outlasts the 1 s block of the upshift, without which the downshift would be refused.
    rig.Seconds(1.1);
    Input::state().down[static_cast<size_t>(KeyCode::PageDown)] = true;
    rig.Frames(1);
    Input::state().ClearEdges();
    EXPECT_EQ(motor->currentGear, 1);
}

// --- the tachometer ------------------------------------------------------------------------

TEST(MotorGUIReadout, NeedleGearAndSpeed) {
    struct Needle {
        float rpm, angle;
    };
    // The needle moves 0.05 degrees per rpm from -175: 2500 rpm gives -175 + 125 = -50. The last
    // two rows go past the stops: 5500 would give 100 and is held at 90, -200 would give -185 and
    // is held at -180.
    for (const Needle& n : {Needle{0, -175}, Needle{500, -150}, Needle{2500, -50}, Needle{5300, 90},
                            Needle{5500, 90}, Needle{-200, -180}})
        EXPECT_FLOAT_EQ(MotorGUI::NeedleAngle(n.rpm), n.angle) << n.rpm << " rpm";

    const Vector4 white{1, 1, 1, 1};
    struct Gear {
        int gear;
        float speed;
        const char* text;
        Vector4 colour;
    };
    // Speed is looked at before gear: at 1 km/h or less even reverse and fifth read "N", in the
    // colour passed in as the third argument. The rows at 1 and 1.5 enclose the threshold, with
    // exactly 1 still neutral.
    for (const Gear& g : {Gear{3, 40.f, "3", MotorGUI::kGearGreen}, Gear{1, 1.5f, "1", MotorGUI::kGearGreen},
                          Gear{1, 1.f, "N", white}, Gear{0, 12.f, "R", MotorGUI::kReverseRed},
                          Gear{0, 0.5f, "N", white}, Gear{5, 0.f, "N", white}}) {
        EXPECT_EQ(MotorGUI::GearText(g.gear, g.speed), g.text) << g.gear << " at " << g.speed;
        EXPECT_EQ(MotorGUI::GearColor(g.gear, g.speed, white), g.colour) << g.gear << " at " << g.speed;
    }

    struct Speed {
        float kmh;
        const char* text;
    };
    // Fractions are cut off, not rounded: 87.9 reads 87.
    for (const Speed& s :
         {Speed{0.f, "0 KM/H"}, Speed{87.9f, "87 KM/H"}, Speed{0.99f, "0 KM/H"}, Speed{143.2f, "143 KM/H"}})
        EXPECT_EQ(MotorGUI::SpeedText(s.kmh), s.text);
    EXPECT_EQ(MotorGUI::kSpeedOrange, (Vector4{1, 0.92f, 0.016f, 1}));
}

// --- the chase camera ----------------------------------------------------------------------

TEST(MotorCameraView, FieldOfViewWidensWithSpeedBetween60And75) {
    struct Row {
        float kmh, fov;
    };
    // One degree is added per 20 km/h: 100 gives 60 + 5 = 65. At 400 the sum of 80 is held to 75,
    // and a negative speed stays at 60.
    for (const Row& r : {Row{0, 60}, Row{100, 65}, Row{300, 75}, Row{400, 75}, Row{-50, 60}})
        EXPECT_FLOAT_EQ(MotorCamera::FieldOfView(r.kmh), r.fov) << r.kmh;
}

// A bike at height 1 with the camera's aim 1 above it, so the look point is at y = 2. With a zero
// angle the camera sits level behind that point, which lets the tests read distances straight off
// z. Only layer 8 is in the line-of-sight mask.
struct ChaseRig : Rig {
    GameObject* bike = nullptr;
    MotorCamera* chase = nullptr;
    Camera* camera = nullptr;
    ChaseRig() {
        bike = GameObject::Create("Bike");
        bike->transform()->setPosition({0, 1, 0});
        GameObject* camObj = GameObject::Create("Camera");
        camera = camObj->AddComponent<Camera>();
        chase = camObj->AddComponent<MotorCamera>();
        chase->target = bike->transform();
        chase->distance = 5.f;
        chase->haight = 1.f;
        chase->Angle = 0.f;
        chase->lineOfSightMask = 1u << 8;
    }
    Vector3 LookPoint() const { return bike->transform()->position() + Vector3{0, chase->haight, 0}; }
};

TEST(MotorCameraView, AWallBehindTheBikeBringsTheCameraInFrontOfIt) {
    ChaseRig rig;
    rig.Frames(30);
    // Nothing in the way: the full distance behind the bike (it faces +z).
    EXPECT_NEAR(glm::length(rig.camera->transform()->position() - rig.LookPoint()), 5.f, 1e-3f);
    EXPECT_LT(rig.camera->transform()->position().z, -4.9f);

    GameObject* wall = GameObject::Create("Wall");
    wall->transform()->setPosition({0, 2, -3.f});
    // Centred at z = -3 and 0.5 deep, the wall has its near face at -3 + 0.25 = -2.75. It spans
    // heights 0 to 4, so the level ray at y = 2 meets it.
    wall->AddComponent<BoxCollider>()->setSize({6, 4, 0.5f});
    rig.Frames(2);
    EXPECT_FLOAT_EQ(rig.chase->AdjustLineOfSight(rig.LookPoint(), {0, 0, -1}), 5.f)
        << "a wall off the line-of-sight layers does not count";
    wall->setLayer(8);
    rig.Frames(2);
    EXPECT_NEAR(rig.chase->AdjustLineOfSight(rig.LookPoint(), {0, 0, -1}), 2.75f, 1e-3f);
    EXPECT_NEAR(rig.camera->transform()->position().z, -2.75f, 1e-3f);  // on the wall's near face
}

TEST(MotorCameraView, TurnsRoundWhileReversingAndCyclesTheFixedViewsWithC) {
    ChaseRig rig;
    GameObject* bikeBody = rig.bike;
    auto* body = bikeBody->AddComponent<Rigidbody>();
    body->setUseGravity(false);
    auto* motor = bikeBody->AddComponent<MotorControl>();  // no wheels: only its speed and gear are read
    rig.Frames(1);
    // Set directly, which bypasses the shift delay.
    motor->currentGear = 0;
    body->setVelocity({0, 0, -2.f});  // 7.2 km/h backwards
    rig.Seconds(3);
    // The bike drifts about 6 m during these three seconds, so the camera is measured relative to
    // it rather than to the origin.
    EXPECT_EQ(rig.chase->backAngle, 180.f);
    // In front of the bike, looking back at it.
    EXPECT_GT(rig.camera->transform()->position().z - rig.bike->transform()->position().z, 4.9f);
    // Reversing widens the view too: 7.2 km/h counts as a positive speed and gives 60.36, where a
    // negative one would stay at 60.
    EXPECT_NEAR(rig.camera->fieldOfView, 60.f + 7.2f / 20.f, 0.05f);

    GameObject* view = GameObject::Create("View");
    view->transform()->setPosition({10, 3, 0});
    rig.chase->cameraSwitchView = {view->transform()};
    const auto pressC = [&] {
        Input::state().down[static_cast<size_t>(KeyCode::C)] = true;
        rig.Frames(1);
        Input::state().ClearEdges();
    };
    pressC();
    EXPECT_EQ(rig.chase->Switch, 1);
    // Compared exactly: a fixed view is taken up within the frame of the key press, with no
    // easing.
    EXPECT_EQ(rig.camera->transform()->position(), (Vector3{10, 3, 0}));
    pressC();
    EXPECT_EQ(rig.chase->Switch, 0);  // past the last view, back to the chase
}

// --- the orbit camera ----------------------------------------------------------------------

struct OrbitRig : Rig {
    GameObject* target = nullptr;
    OrbitCamera* orbit = nullptr;
    OrbitRig() {
        target = GameObject::Create("Target");
        GameObject* cam = GameObject::Create("Camera");
        cam->transform()->setPosition({0, 0, -12});
        orbit = cam->AddComponent<OrbitCamera>();
        orbit->TargetLookAt = target->transform();
    }
    // The scroll value persists until it is written again, so it is zeroed here; otherwise each
    // later frame would zoom further.
    void Wheel(float notches, int frames = 1) {
        Input::state().scroll = notches;
        Frames(frames);
        Input::state().scroll = 0;
    }
    float CameraDistance() const {
        return glm::length(orbit->transform()->position() - target->transform()->position());
    }
};

TEST(OrbitCameraControl, StartsAtItsDistanceAndZoomsWithinItsLimits) {
    OrbitRig rig;
    rig.Frames(1);
    EXPECT_FLOAT_EQ(rig.orbit->Distance, 12.f);
    EXPECT_FLOAT_EQ(rig.orbit->startingDistance, 12.f);
    EXPECT_FLOAT_EQ(rig.orbit->DistanceMax, 15.f);
    rig.Seconds(1);
    // The pitch is held to its lower limit even without a drag.
    EXPECT_FLOAT_EQ(rig.orbit->mouseY, 15.f);
    EXPECT_NEAR(rig.CameraDistance(), 12.f, 0.01f);

    // Each row: the wheel turned for one frame, the distance wanted after it.
    struct Row {
        float wheel, desired;
    };
    // The rows accumulate. Turns of 0.005 are too small to count; beyond that one unit is worth 5
    // of distance, so 0.2 takes 12 to 11 and 1 takes it to 6. The next would reach 1 and stops at
    // 5, and -4 would reach 25 and stops at 15.
    for (const Row& r : {Row{0.005f, 12.f}, Row{-0.005f, 12.f}, Row{0.2f, 11.f}, Row{1.f, 6.f}, Row{1.f, 5.f},
                         Row{-4.f, 15.f}}) {
        rig.Wheel(r.wheel);
        // The wanted distance is a goal the camera eases towards, so it gets a second to arrive
        // and a looser tolerance than the goal itself.
        rig.Seconds(1);
        EXPECT_NEAR(rig.orbit->desiredDistance, r.desired, 1e-3f) << "wheel " << r.wheel;
        EXPECT_NEAR(rig.CameraDistance(), r.desired, 0.02f) << "wheel " << r.wheel;
    }
    rig.orbit->Reset();
    EXPECT_FLOAT_EQ(rig.orbit->Distance, 12.f);
    EXPECT_FLOAT_EQ(rig.orbit->mouseX, 0.f);
}

TEST(OrbitCameraControl, DraggingTurnsItRoundAndThePitchStaysInItsLimits) {
    OrbitRig rig;
    rig.Frames(1);
    Input::state().mouseX = 2.f;  // moved, but no button held
    rig.Frames(5);
    EXPECT_FLOAT_EQ(rig.orbit->mouseX, 0.f);

    Input::state().mouseHeld[0] = true;
    rig.Frames(9);  // 9 x 2 x 5 = 90 degrees round
    // Zeroed because the button stays held: the movement would go on turning the camera while it
    // settles.
    Input::state().mouseX = 0.f;
    EXPECT_FLOAT_EQ(rig.orbit->mouseX, 90.f);
    rig.Seconds(1);
    const Vector3 at = rig.orbit->transform()->position();
    // With the pitch at its lower limit of 15 degrees, the horizontal part of the distance is 12 x
    // cos 15, about 11.6, hence -11 and not -12.
    EXPECT_LT(at.x, -11.f);  // yaw 90: from -z round to -x
    EXPECT_NEAR(rig.CameraDistance(), 12.f, 0.02f);
    // Looking at the target.
    EXPECT_NEAR(glm::dot(rig.orbit->transform()->forward(), glm::normalize(-at)), 1.f, 1e-3f);

    Input::state().mouseY = -10.f;  // dragging down tilts it up, to the upper limit
    rig.Frames(3);
    EXPECT_FLOAT_EQ(rig.orbit->mouseY, 70.f);
    Input::state().mouseY = 30.f;
    rig.Frames(3);
    EXPECT_FLOAT_EQ(rig.orbit->mouseY, 15.f);
    Input::state().mouseY = 0.f;

    struct Row {
        float angle, clamped;
    };
    // Whole turns are removed before the limits apply: 725 becomes 5 and is raised to 15, and -350
    // becomes 10 and is raised to 15 as well. Taking off a single turn would leave 365 and give
    // 70.
    for (const Row& r : {Row{400, 40}, Row{-350, 15}, Row{50, 50}, Row{725, 15}, Row{100, 70}})
        EXPECT_FLOAT_EQ(OrbitCamera::ClampAngle(r.angle, 15, 70), r.clamped) << r.angle;
}

}  // namespace
