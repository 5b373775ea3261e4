// The wheel bike: a compact sport bike in the game's faceted style, built at its real size.
#include "content/MotorBikeModel.h"

#include "content/ModelKit.h"
#include "content/Models.h"
#include "platform/render/MeshRenderer.h"

namespace tb::models {

namespace {

// Both axles lie half a wheelbase from the root, at z = 0.7 and z = -0.7 for a base of 1.4, with
// +z toward the front.
constexpr float kFrontZ = kMotorWheelBase * 0.5f;
constexpr float kBackZ = -kMotorWheelBase * 0.5f;
constexpr float kWheelY = -kMotorAxleDrop;
// The steering head, the swingarm's pivot.
constexpr Vector3 kHead{0, 0.1f, 0.5f};
// From here to the back axle is 0.22 down and 0.58 back, which gives SwingarmMesh an arm about
// 0.62 long. Moving the pivot changes that length as well as the place where BuildMotorBike hangs
// the arm.
constexpr Vector3 kPivot{0, -0.4f, -0.12f};

// Modelled in the root's own space, so the coordinates can be read next to kHead and kPivot. The
// two sub-meshes match the order of the materials BuildMotorBike hands over, paint first and world
// material second: a block added before BeginSubMesh is painted, one added after it shows its own
// colour.
MeshPtr BodyMesh() {
    return SharedMesh("motor bike body", [] {
        MeshBuilder b;
        // Paint (sub-mesh 0: white, so the paint shows as it is).
        b.SetTransform(At({0, 0.0f, 0.5f}, {-30, 0, 0}));
        b.RoundedBox({0, 0, 0}, {0.38f, 0.34f, 0.42f}, 0.09f, kWhite);  // front fairing
        b.SetTransform(At({0, -0.02f, 0.16f}, {-8, 0, 0}));
        b.RoundedBox({0, 0, 0}, {0.34f, 0.2f, 0.46f}, 0.08f, kWhite);  // tank
        b.SetTransform(At({0, 0.02f, -0.58f}, {14, 0, 0}));
        b.RoundedBox({0, 0, 0}, {0.24f, 0.13f, 0.46f}, 0.05f, kWhite);  // tail
        b.SetTransform(At({0, -0.3f, 0.28f}, {-12, 0, 0}));
        b.RoundedBox({0, 0, 0}, {0.4f, 0.26f, 0.44f}, 0.07f, kWhite);  // side panels
        b.SetTransform(At({0, -0.52f, 0.12f}, {0, 0, 0}));
        b.RoundedBox({0, 0, 0}, {0.3f, 0.12f, 0.5f}, 0.05f, kWhite);  // belly pan
        b.ResetTransform();
        // Details (sub-mesh 1: vertex colours).
        b.BeginSubMesh();
        b.Box({0, -0.34f, -0.02f}, {0.28f, 0.3f, 0.42f}, kSteel);  // engine
        b.Cylinder({0, -0.34f, 0.04f}, 0.1f, 0.1f, 0.34f, 8, kChrome, true, 0);
        b.SetTransform(At({0, -0.12f, -0.12f}, {-24, 0, 0}));
        // The two rails share one tilt and differ in x alone, so both are added before the
        // transform is reset.
        b.Box({0.12f, 0, 0}, {0.04f, 0.04f, 0.62f}, kBlack);  // frame rails
        b.Box({-0.12f, 0, 0}, {0.04f, 0.04f, 0.62f}, kBlack);
        b.ResetTransform();
        b.SetTransform(At({0, 0.035f, -0.28f}, {-3, 0, 0}));
        b.RoundedBox({0, 0, 0}, {0.26f, 0.07f, 0.42f}, 0.03f, kBlack);  // seat
        b.ResetTransform();
        b.SetTransform(At({0.15f, -0.42f, -0.5f}, {-8, 0, 0}));
        b.Cylinder({0, 0, 0}, 0.055f, 0.07f, 0.5f, 8, kChrome, true, 2);  // exhaust
        b.ResetTransform();
        b.SetTransform(At({0, 0.2f, 0.63f}, {-58, 0, 0}));
        b.Box({0, 0, 0}, {0.3f, 0.015f, 0.2f}, kGlass);  // windscreen
        b.ResetTransform();
        b.SetEmission(1.f);
        b.Box({0, 0.0f, 0.74f}, {0.16f, 0.08f, 0.02f}, kHeadlight);
        b.SetEmission(0.f);
        return b.Build("motor bike body");
    });
}

// The origin is the steering head, where BuildMotorBike places the object, so turning it about y
// swings the bar and the fork tubes round the head.
MeshPtr HandlebarMesh() {
    return SharedMesh("motor bike handlebar", [] {
        MeshBuilder b;
        b.Box({0, 0.08f, -0.05f}, {0.62f, 0.03f, 0.03f}, kBlack);  // bar
        // The grips are thicker than the bar and reach from 0.25 to 0.33, just past its end at
        // 0.31, so they cover the bar's end faces.
        b.Box({0.29f, 0.08f, -0.05f}, {0.08f, 0.045f, 0.045f}, kTyre);
        b.Box({-0.29f, 0.08f, -0.05f}, {0.08f, 0.045f, 0.045f}, kTyre);
        b.Box({0, 0.05f, 0}, {0.2f, 0.04f, 0.1f}, kSteel);  // top clamp
        // Upper fork tubes, down toward the axle.
        const Vector3 axle{0, kWheelY - kHead.y, kFrontZ - kHead.z};
        for (float x : {-0.09f, 0.09f}) {
            const Vector3 top{x, 0.04f, 0};
            const Vector3 mid = top + (Vector3{x, axle.y, axle.z} - top) * 0.5f;
            // The tube covers the first 55% of the way from the clamp to the axle. Here the way is
            // 0.76 down and 0.2 forward, about 0.786, so the tube is about 0.432 long. Its centre
            // goes 0.55 of the way to mid, which is 27.5% of the whole, so its upper end falls on
            // top.
            const float len = glm::length(Vector3{x, axle.y, axle.z} - top) * 0.55f;
            // Leans the tube's y axis back from the axle to the head: atan2(-0.2, 0.72) is about
            // -15.5 degrees. ForkSliderMesh gets the same angle from its up vector, which keeps
            // tubes and sliders parallel.
            const float tilt = glm::degrees(std::atan2(-axle.z, -axle.y));
            b.SetTransform(At(top + (mid - top) * 0.55f, {tilt, 0, 0}));
            b.Cylinder({0, 0, 0}, 0.025f, 0.025f, len, 6, kChrome, true, 1);
            b.ResetTransform();
        }
        return b.Build("motor bike handlebar");
    });
}

// The origin is the front axle, so the sliders and mudguard ride with the wheel while the upper
// tubes stay with the handlebar. The sliders' radius of 0.032 against the tubes' 0.025 lets them
// pass over the tubes as the fork moves.
MeshPtr ForkSliderMesh() {
    return SharedMesh("motor bike fork sliders", [] {
        MeshBuilder b;
        const Vector3 up = glm::normalize(Vector3{0, kHead.y - kWheelY, kHead.z - kFrontZ});
        const float tilt = glm::degrees(std::atan2(up.z, up.y));
        for (float x : {-0.09f, 0.09f}) {
            // Shifted by half the slider's length of 0.34 along the fork, so its lower end sits at
            // the axle.
            b.SetTransform(At(Vector3{x, 0, 0} + up * 0.17f, {tilt, 0, 0}));
            b.Cylinder({0, 0, 0}, 0.032f, 0.032f, 0.34f, 6, kBlack, true, 1);
            b.ResetTransform();
        }
        b.Box({0, 0.33f, -0.04f}, {0.16f, 0.03f, 0.34f}, kBlack);  // mudguard
        return b.Build("motor bike fork sliders");
    });
}

// Built straight back along -z from the pivot, with the length of the gap between pivot and back
// axle. The mesh holds no slope of its own: the object has to be turned for the arm to meet the
// axle.
MeshPtr SwingarmMesh() {
    return SharedMesh("motor bike swingarm", [] {
        MeshBuilder b;
        const float len = glm::length(Vector3{0, kWheelY - kPivot.y, kBackZ - kPivot.z});
        for (float x : {-0.1f, 0.1f}) b.Box({x, 0, -len * 0.5f}, {0.035f, 0.06f, len}, kBlack);
        b.Box({0, 0, -0.04f}, {0.24f, 0.07f, 0.08f}, kBlack);
        b.Cylinder({0, 0.16f, -0.2f}, 0.03f, 0.03f, 0.3f, 6, kYellow, true, 1);  // shock spring
        return b.Build("motor bike swingarm");
    });
}

// Dresses the bike in a garage kind's body (see the header).
void WearGarageBody(MotorBikeParts& p, int paint, BikeKind kind) {
    // Needs every other part of p to exist already, because it moves or hides them, so
    // BuildMotorBike calls it last. The shell's parts are looked up by name and used without a
    // null check: each kind must have FrontWheel, RearWheel, Body, TailLamp, NitroEffect and Seat.
    Transform* root = p.root->transform();
    GameObject* shell = BuildBike(paint, root, kind);
    Transform* s = shell->transform();
    Transform* front = s->FindDeep("FrontWheel");
    Transform* rear = s->FindDeep("RearWheel");
    // The garage bike stands on y = 0 with its wheels' centres at their radius: scaled so its
    // rear wheel is this bike's and its wheelbase this bike's, both axles land on ours.
    const Vector3 f = front->localPosition(), r = rear->localPosition();
    // For example, with garage wheels at r = (0, 0.6, -1) and f = (0, 0.6, 1.5), k is 0.5, kz is
    // 0.56 and the origin is (0, -0.92, -0.14). The rear axle then lands at y = -0.62, z = -0.7
    // and the front one at z = 0.7.
    const float k = kMotorWheelRadius / r.y;
    const float kz = kMotorWheelBase / (f.z - r.z);
    const Vector3 origin{0, kWheelY - k * r.y, kBackZ - kz * r.z};
    s->setLocalPosition(origin);
    s->setLocalScale({k, k, kz});
    // Applies the shell's scale and offset by hand, because the lamp, exhaust and seat hang from
    // the root and don't inherit them.
    const auto mapped = [&](const char* part) {
        const Vector3 g = s->FindDeep(part)->localPosition();
        return origin + Vector3{k * g.x, k * g.y, kz * g.z};
    };

    // The kind's wheels turn on ours. Ours stay as they are, unseen: the ride fits its wheel
    // colliders to them, and the kind's are drawn a hair smaller so they never change that fit.
    for (const auto& [garage, ours] : {std::pair{front, p.wheelFront}, std::pair{rear, p.wheelBack}}) {
        auto* drawn = garage->gameObject()->GetComponent<MeshRenderer>();
        const float radius = garage == front ? f.y : r.y;
        GameObject* w = CreateModel("KindWheel", drawn->mesh, drawn->materials, ours);
        // Brings the wheel from its garage radius to ours: a radius of 0.6 gives a scale of 0.4995
        // and a drawn radius of 0.2997.
        w->transform()->setLocalScale(Vector3{1, 1, 1} * (kMotorWheelRadius / radius * 0.999f));
        // Only the renderer goes off here, since the object now carries the kind's wheel as its
        // child and still has to turn it.
        ours->gameObject()->GetComponent<MeshRenderer>()->setEnabled(false);
        garage->gameObject()->SetActive(false);
    }
    // The kind's body carries its own bars, forks and swing arm.
    for (Transform* t : {p.handlebar, p.axleFront, p.swingarm})
        t->gameObject()->GetComponent<MeshRenderer>()->setEnabled(false);
    // BuildMotorBike makes no body of its own for a kind, so p.body gets its value here.
    p.body = s->FindDeep("Body")->gameObject()->GetComponent<MeshRenderer>();
    p.brakeLamp->transform()->setLocalPosition(mapped("TailLamp"));
    p.exhaust->setLocalPosition(mapped("NitroEffect"));
    if (Transform* seat = root->Find("RiderSeat")) {
        seat->setLocalPosition(mapped("Seat"));
        // Uses k on all three axes, replacing the seat's own 0.2, so the rider isn't stretched
        // lengthwise as the shell is when kz differs from k.
        seat->setLocalScale(Vector3{1, 1, 1} * k);
    }
}

}  // namespace

Vector4 BrakeLampColor(float glow) {
    const Vector4 off = Hex(0x5a1014), on = Hex(0xff2a1a);
    // A glow outside 0 to 1 is held at the nearer end, so the blend can't run past either colour.
    const float t = glow < 0 ? 0.f : (glow > 1 ? 1.f : glow);
    return off + (on - off) * t;
}

MotorBikeParts BuildMotorBike(int paint, int outfit, Transform* parent, std::optional<BikeKind> kind) {
    MotorBikeParts p;
    p.root = GameObject::Create("MotorBike", parent);
    Transform* root = p.root->transform();
    // Without a kind the bike gets its own body; with one, p.body stays null until WearGarageBody
    // fills it.
    if (!kind) {
        const MaterialList paintAndDetails = {BikePaint(paint), WorldMaterial()};
        p.body = CreateModel("Body", BodyMesh(), paintAndDetails, root)->GetComponent<MeshRenderer>();
    }

    // The tail lamp keeps a material of its own, so its glow can change alone.
    auto lamp = std::make_shared<Material>("brake lamp", Shading::Unlit);
    lamp->bend = false;
    lamp->setColor(BrakeLampColor(0));
    GameObject* lampObj = CreateModel("BrakeLight", Box({0.13f, 0.05f, 0.025f}), {lamp}, root);
    lampObj->transform()->setLocalPosition({0, 0.05f, -0.82f});
    p.brakeLamp = lampObj->GetComponent<MeshRenderer>();

    const MaterialPtr details = WorldMaterial();
    GameObject* bar = CreateModel("Handlebar", HandlebarMesh(), {details}, root);
    bar->transform()->setLocalPosition(kHead);
    p.handlebar = bar->transform();
    GameObject* frontAxle = CreateModel("FrontAxle", ForkSliderMesh(), {details}, p.handlebar);
    // The axle is a child of the handlebar, so its place is given from the head: 0.72 down and 0.2
    // forward. That way the front wheel steers with the bar.
    frontAxle->transform()->setLocalPosition(Vector3{0, kWheelY, kFrontZ} - kHead);
    p.axleFront = frontAxle->transform();
    p.wheelFront =
        CreateModel("FrontWheel", Wheel(kMotorWheelRadius, 0.12f), {details}, p.axleFront)->transform();

    GameObject* arm = CreateModel("Swingarm", SwingarmMesh(), {details}, root);
    arm->transform()->setLocalPosition(kPivot);
    p.swingarm = arm->transform();
    // The back axle hangs from the root, not from the swingarm, so moving it doesn't turn the arm.
    GameObject* backAxle = Part("BackAxle", root, {0, kWheelY, kBackZ});
    p.axleBack = backAxle->transform();
    p.wheelBack =
        CreateModel("BackWheel", Wheel(kMotorWheelRadius, 0.16f), {details}, p.axleBack)->transform();

    GameObject* seat = Part("RiderSeat", root, {0, 0.1f, -0.24f});
    seat->transform()->setLocalScale({0.2f, 0.2f, 0.2f});
    GameObject* rider = BuildRider(outfit, seat->transform());
    // If the rider has no part named hips, p.rider stays null.
    if (Transform* hips = rider->transform()->FindDeep("hips"))
        p.rider = hips->gameObject()->GetComponent<MeshRenderer>();

    GameObject* exhaust = Part("Exhaust", root, {0.15f, -0.38f, -0.78f});
    exhaust->transform()->setLocalEulerAngles({-8, 180, 0});
    p.exhaust = exhaust->transform();
    if (kind) WearGarageBody(p, paint, *kind);
    return p;
}

}  // namespace tb::models
