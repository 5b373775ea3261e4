// The six bikes of the classic bike chooser, each a shape of its own: the Hunter (a naked street
// bike), the Eagle (a tourer with a tall screen and cases), the Racer (a faired sport bike), the
// Racer-X (a winged superbike), the F1-Bike (a long, low racer with covered wheels) and the
// Truck (a heavy chopper on a fat rear tyre). Their colours are their own, in their vertices.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "content/ModelKit.h"
#include "content/Models.h"
#include "platform/render/MeshRenderer.h"

namespace tb::models {

namespace {

// Where every classic bike has its rear contact (the rear lifts about it under nitro) and its
// seat, so one rider pose fits them all.
constexpr float kRearZ = -3.3f;
constexpr Vector3 kSeat{0, 4.3f, -1.1f};

struct Wheels {
    float frontR, frontW, frontZ;
    float rearR, rearW;
};

// The four colours a bike is painted in.
struct Livery {
    Vector4 main, second, trim, seat;
};

void Headlight(MeshBuilder& b, const Vector3& at, const Vector3& size) {
    b.SetEmission(1.f);
    b.Box(at, size, kHeadlight);
    b.SetEmission(0.f);
}

void TailLight(MeshBuilder& b, const Vector3& at, const Vector3& size) {
    b.SetEmission(1.f);
    b.Box(at, size, kTail);
    b.SetEmission(0.f);
}

void Forks(MeshBuilder& b, const Vector3& top, float rake, float length, float spread, const Vector4& c) {
    b.SetTransform(At(top, {rake, 0, 0}));
    for (float s : {-1.f, 1.f})
        b.Cylinder({s * spread, -length * 0.5f, 0}, 0.15f, 0.15f, length, 6, c, true, 1);
    b.ResetTransform();
}

void Handlebar(MeshBuilder& b, const Vector3& at, float width) {
    b.Box(at, {width, 0.16f, 0.2f}, kBlack);
    for (float s : {-1.f, 1.f}) b.Box(at + Vector3{s * width * 0.5f, 0, 0}, {0.4f, 0.3f, 0.3f}, kBlack);
}

void Exhaust(MeshBuilder& b, const Vector3& from, float r0, float r1, float length, float pitch) {
    b.SetTransform(At(from, {pitch, 0, 0}));
    b.Cylinder({0, 0, -length * 0.5f}, r0, r1, length, 8, kChrome, true, 2);
    b.ResetTransform();
}

// The Hunter: an open trellis frame, a round lamp, a short tank and seat, a stubby exhaust.
void Hunter(MeshBuilder& b, const Livery& L) {
    b.SetTransform(At({0, 4.05f, 0.7f}, {-8, 0, 0}));
    b.RoundedBox({0, 0, 0}, {1.8f, 1.0f, 2.2f}, 0.4f, L.main);  // tank
    b.SetTransform(At({0, 3.85f, -2.3f}, {10, 0, 0}));
    b.RoundedBox({0, 0, 0}, {1.2f, 0.55f, 1.8f}, 0.22f, L.main);  // tail hump
    b.ResetTransform();
    for (float s : {-1.f, 1.f}) {  // the trellis
        b.SetTransform(At({s * 0.75f, 3.1f, 0.4f}, {35, 0, 0}));
        b.Box({0, 0, 0}, {0.14f, 0.14f, 3.2f}, L.trim);
        b.SetTransform(At({s * 0.75f, 3.1f, 0.4f}, {-30, 0, 0}));
        b.Box({0, 0, 0}, {0.14f, 0.14f, 3.0f}, L.trim);
        b.ResetTransform();
    }
    b.Box({0, 2.5f, 0.2f}, {1.4f, 1.5f, 1.9f}, kSteel);  // engine
    for (int i = 0; i < 4; ++i)
        b.Box({0, 2.2f + 0.35f * static_cast<float>(i), 1.2f}, {1.5f, 0.1f, 0.3f}, kChrome);
    b.SetTransform(At({0, 4.05f, -1.0f}, {-3, 0, 0}));
    b.RoundedBox({0, 0, 0}, {1.3f, 0.4f, 2.2f}, 0.16f, L.seat);
    b.ResetTransform();
    Forks(b, {0, 4.2f, 2.6f}, -22, 3.2f, 0.55f, kChrome);
    Handlebar(b, {0, 4.75f, 2.2f}, 3.0f);
    b.Cylinder({0, 4.1f, 3.15f}, 0.55f, 0.55f, 0.5f, 10, kBlack, true, 2);  // the round lamp
    Headlight(b, {0, 4.1f, 3.42f}, {0.7f, 0.7f, 0.1f});
    Exhaust(b, {0.75f, 2.3f, -1.2f}, 0.3f, 0.34f, 1.6f, -8);
    b.Box({0, 1.9f, -3.9f}, {1.1f, 0.12f, 1.0f}, kBlack);  // rear mudguard
    TailLight(b, {0, 3.7f, -3.25f}, {0.6f, 0.22f, 0.1f});
}

// The Eagle: a broad fairing with a tall screen, panniers and a top box.
void Eagle(MeshBuilder& b, const Livery& L) {
    b.SetTransform(At({0, 4.1f, 2.3f}, {-20, 0, 0}));
    b.RoundedBox({0, 0, 0}, {2.9f, 2.0f, 2.0f}, 0.55f, L.main);  // fairing
    b.SetTransform(At({0, 5.55f, 2.65f}, {-62, 0, 0}));
    b.Box({0, 0, 0}, {2.3f, 0.1f, 2.0f}, kGlass);  // tall screen
    b.SetTransform(At({0, 4.15f, 0.5f}, {-5, 0, 0}));
    b.RoundedBox({0, 0, 0}, {2.1f, 1.15f, 2.2f}, 0.45f, L.main);  // tank
    b.ResetTransform();
    b.SetTransform(At({0, 4.15f, -1.3f}, {-2, 0, 0}));
    b.RoundedBox({0, 0, 0}, {1.7f, 0.5f, 2.8f}, 0.2f, L.seat);  // two-up seat
    b.ResetTransform();
    b.Box({0, 2.6f, 0.4f}, {2.0f, 1.4f, 2.4f}, kSteel);  // flat twin
    for (float s : {-1.f, 1.f}) {
        b.Cylinder({s * 1.25f, 2.5f, 0.9f}, 0.45f, 0.45f, 0.7f, 8, kChrome, true, 0);
        b.RoundedBox({s * 1.45f, 3.3f, -2.5f}, {0.9f, 1.6f, 2.2f}, 0.3f, L.second);  // panniers
    }
    b.RoundedBox({0, 4.9f, -3.1f}, {1.7f, 1.2f, 1.4f}, 0.3f, L.second);  // top box
    Forks(b, {0, 3.6f, 3.0f}, -24, 2.8f, 0.62f, kChrome);
    Handlebar(b, {0, 4.95f, 1.85f}, 2.6f);
    Headlight(b, {0, 3.9f, 3.35f}, {1.6f, 0.45f, 0.1f});
    Exhaust(b, {0.9f, 2.2f, -1.8f}, 0.28f, 0.34f, 2.4f, -4);
    TailLight(b, {0, 4.9f, -3.82f}, {1.2f, 0.25f, 0.1f});
}

// The Racer: a full fairing down to the belly pan, a low screen, clip-ons and a raised tail.
void Racer(MeshBuilder& b, const Livery& L) {
    b.SetTransform(At({0, 3.85f, 2.4f}, {-30, 0, 0}));
    b.RoundedBox({0, 0, 0}, {2.2f, 1.7f, 2.6f}, 0.5f, L.main);
    b.SetTransform(At({0, 2.75f, 0.8f}));
    b.RoundedBox({0, 0, 0}, {2.3f, 1.4f, 3.4f}, 0.4f, L.second);  // side panels
    b.SetTransform(At({0, 4.05f, 0.5f}, {-6, 0, 0}));
    b.RoundedBox({0, 0, 0}, {1.9f, 1.0f, 2.1f}, 0.4f, L.main);
    b.SetTransform(At({0, 4.15f, -2.4f}, {18, 0, 0}));
    b.RoundedBox({0, 0, 0}, {1.3f, 0.8f, 2.5f}, 0.3f, L.main);  // tail
    b.SetTransform(At({0, 4.95f, 2.95f}, {-58, 0, 0}));
    b.Box({0, 0, 0}, {1.5f, 0.08f, 1.0f}, kGlass);
    b.ResetTransform();
    // A stripe down each flank.
    for (float s : {-1.f, 1.f}) b.Box({s * 1.17f, 2.8f, 0.8f}, {0.04f, 0.35f, 3.0f}, L.trim);
    b.SetTransform(At({0, 4.1f, -1.0f}, {-4, 0, 0}));
    b.RoundedBox({0, 0, 0}, {1.3f, 0.32f, 1.8f}, 0.14f, L.seat);
    b.ResetTransform();
    Forks(b, {0, 3.2f, 3.05f}, -25, 3.0f, 0.55f, Hex(0xd4a017));
    Handlebar(b, {0, 4.3f, 2.0f}, 2.3f);
    for (float s : {-1.f, 1.f}) Headlight(b, {s * 0.45f, 3.55f, 3.6f}, {0.6f, 0.3f, 0.1f});
    Exhaust(b, {0.72f, 2.7f, -2.2f}, 0.3f, 0.42f, 1.8f, 12);
    TailLight(b, {0, 4.45f, -3.65f}, {0.7f, 0.2f, 0.1f});
}

// The Racer-X: the Racer's lines made sharper, with winglets and two high exhausts.
void RacerX(MeshBuilder& b, const Livery& L) {
    b.SetTransform(At({0, 3.8f, 2.5f}, {-34, 0, 0}));
    b.RoundedBox({0, 0, 0}, {2.0f, 1.6f, 2.9f}, 0.3f, L.main);
    b.SetTransform(At({0, 2.7f, 0.8f}));
    b.RoundedBox({0, 0, 0}, {2.2f, 1.3f, 3.6f}, 0.25f, L.main);
    b.SetTransform(At({0, 4.05f, 0.45f}, {-8, 0, 0}));
    b.RoundedBox({0, 0, 0}, {1.8f, 1.0f, 2.1f}, 0.3f, L.second);
    b.SetTransform(At({0, 4.3f, -2.5f}, {22, 0, 0}));
    b.RoundedBox({0, 0, 0}, {1.2f, 0.7f, 2.6f}, 0.2f, L.main);
    b.SetTransform(At({0, 4.9f, 3.05f}, {-62, 0, 0}));
    b.Box({0, 0, 0}, {1.4f, 0.08f, 1.0f}, Hex(0x5a4a10));
    b.ResetTransform();
    for (float s : {-1.f, 1.f}) {  // winglets
        b.SetTransform(At({s * 1.35f, 3.4f, 2.6f}, {0, 0, s * -12.f}));
        b.Box({0, 0, 0}, {0.9f, 0.1f, 0.9f}, L.trim);
        b.SetTransform(At({s * 1.8f, 3.25f, 2.6f}));
        b.Box({0, 0, 0}, {0.08f, 0.5f, 0.8f}, L.trim);
        b.ResetTransform();
        Exhaust(b, {s * 0.4f, 4.25f, -2.9f}, 0.22f, 0.3f, 1.2f, 30);
    }
    b.Box({0, 2.8f, 0.8f}, {2.24f, 0.2f, 3.0f}, L.trim);
    b.SetTransform(At({0, 4.1f, -1.05f}, {-4, 0, 0}));
    b.RoundedBox({0, 0, 0}, {1.2f, 0.3f, 1.7f}, 0.12f, L.seat);
    b.ResetTransform();
    Forks(b, {0, 3.2f, 3.1f}, -26, 3.0f, 0.55f, Hex(0xd4a017));
    Handlebar(b, {0, 4.25f, 2.05f}, 2.2f);
    for (float s : {-1.f, 1.f}) Headlight(b, {s * 0.5f, 3.5f, 3.75f}, {0.5f, 0.18f, 0.1f});
    TailLight(b, {0, 4.6f, -3.72f}, {0.6f, 0.16f, 0.1f});
}

// The F1-Bike: a long shell from nose to tail, a bubble canopy, covered wheels and glowing strips.
void F1Bike(MeshBuilder& b, const Livery& L) {
    b.SetTransform(At({0, 3.1f, 4.3f}, {-12, 0, 0}));
    b.RoundedBox({0, 0, 0}, {1.7f, 1.0f, 1.8f}, 0.45f, L.main);  // nose
    b.SetTransform(At({0, 3.2f, 0.4f}));
    b.RoundedBox({0, 0, 0}, {2.3f, 2.0f, 6.6f}, 0.7f, L.main);  // shell
    b.SetTransform(At({0, 4.2f, 1.6f}, {-18, 0, 0}));
    b.RoundedBox({0, 0, 0}, {1.6f, 0.8f, 2.4f}, 0.38f, kGlass);  // canopy
    b.SetTransform(At({0, 4.35f, -2.9f}, {6, 0, 0}));
    b.Box({0, 0, 0}, {3.0f, 0.16f, 0.9f}, L.second);  // rear wing
    b.ResetTransform();
    for (float s : {-1.f, 1.f}) {
        b.Box({s * 1.2f, 3.9f, -2.9f}, {0.12f, 0.9f, 0.9f}, L.second);
        // Covers over both wheels.
        b.Cylinder({s * 0.68f, 1.6f, 4.0f}, 1.55f, 1.55f, 0.1f, 14, L.second, true, 0);
        b.Cylinder({s * 0.78f, 1.65f, kRearZ}, 1.62f, 1.62f, 0.1f, 14, L.second, true, 0);
    }
    b.SetEmission(1.f);
    for (float s : {-1.f, 1.f}) b.Box({s * 1.17f, 3.0f, 0.4f}, {0.05f, 0.14f, 5.6f}, L.trim);
    b.SetEmission(0.f);
    b.SetTransform(At({0, 4.1f, -1.0f}));
    b.RoundedBox({0, 0, 0}, {1.2f, 0.3f, 1.6f}, 0.12f, L.seat);
    b.ResetTransform();
    Handlebar(b, {0, 4.2f, 2.0f}, 2.0f);
    Headlight(b, {0, 3.05f, 5.22f}, {1.1f, 0.3f, 0.1f});
    Exhaust(b, {0, 3.0f, -2.9f}, 0.36f, 0.4f, 0.8f, 0);
    TailLight(b, {0, 4.3f, -3.38f}, {2.6f, 0.12f, 0.1f});
}

// The Truck: a chopper with long raked forks, a wide bar, a fat rear tyre and a big V-twin.
void Truck(MeshBuilder& b, const Livery& L) {
    b.SetTransform(At({0, 4.3f, 1.1f}, {-6, 0, 0}));
    b.RoundedBox({0, 0, 0}, {1.8f, 1.1f, 2.6f}, 0.5f, L.main);  // teardrop tank
    b.ResetTransform();
    b.SetTransform(At({0, 3.0f, 0.9f}, {-32, 0, 0}));
    for (float s : {-1.f, 1.f}) b.Cylinder({s * 0.45f, 0, 0}, 0.55f, 0.5f, 1.6f, 8, kChrome, true, 1);  // V
    b.ResetTransform();
    b.Box({0, 2.3f, 0.6f}, {1.6f, 1.0f, 2.0f}, kSteel);
    b.Box({0, 2.0f, -0.8f}, {1.2f, 0.8f, 1.6f}, kSteel);
    b.SetTransform(At({0, 3.75f, -1.2f}, {-6, 0, 0}));
    b.RoundedBox({0, 0, 0}, {1.7f, 0.45f, 2.2f}, 0.2f, L.seat);  // low saddle
    b.SetTransform(At({0, 3.3f, -3.4f}, {14, 0, 0}));
    b.RoundedBox({0, 0, 0}, {2.0f, 0.3f, 2.4f}, 0.12f, L.main);  // fender over the fat tyre
    b.ResetTransform();
    Forks(b, {0, 5.0f, 2.5f}, -36, 4.6f, 0.6f, kChrome);
    // Ape-hanger bars.
    for (float s : {-1.f, 1.f}) b.Box({s * 0.9f, 5.6f, 2.3f}, {0.16f, 1.4f, 0.16f}, kChrome);
    Handlebar(b, {0, 6.3f, 2.25f}, 3.2f);
    b.Cylinder({0, 4.7f, 3.1f}, 0.6f, 0.6f, 0.5f, 10, kChrome, true, 2);
    Headlight(b, {0, 4.7f, 3.37f}, {0.8f, 0.8f, 0.1f});
    for (float y : {2.0f, 2.55f}) Exhaust(b, {0.95f, y, 0.6f}, 0.22f, 0.26f, 4.4f, -3);
    // Flames licking back along the tank.
    b.SetEmission(0.35f);
    for (float s : {-1.f, 1.f})
        b.Triangle({s * 0.92f, 4.5f, 2.1f}, {s * 0.92f, 4.0f, 2.1f}, {s * 0.92f, 4.25f, 0.2f}, L.trim);
    b.SetEmission(0.f);
    TailLight(b, {0, 3.55f, -4.5f}, {0.8f, 0.22f, 0.12f});
}

struct ClassicDesign {
    const char* name;
    void (*body)(MeshBuilder&, const Livery&);
    Livery livery;
    Wheels wheels;
    Vector3 flame;  // the nitro flame, at the exhaust's end
};

const std::array<ClassicDesign, 6>& Designs() {
    static const std::array<ClassicDesign, 6> d = {{
        {"Hunter",
         Hunter,
         {Hex(0x5f7a3a), Hex(0x2f3a22), Hex(0xb8462a), Hex(0x2a2420)},
         {1.5f, 1.0f, 3.7f, 1.55f, 1.15f},
         {0.75f, 2.3f, -2.1f}},
        {"Eagle",
         Eagle,
         {Hex(0x1d3f8f), Hex(0x16244d), Hex(0xc9ced6), Hex(0x262630)},
         {1.45f, 0.9f, 3.8f, 1.55f, 1.1f},
         {0.9f, 2.2f, -3.1f}},
        {"Racer",
         Racer,
         {Hex(0xd8262b), Hex(0xf2f2f2), Hex(0x1e1e24), Hex(0x1c1c22)},
         {1.5f, 0.9f, 3.75f, 1.55f, 1.2f},
         {0.72f, 2.9f, -3.1f}},
        {"Racer-X",
         RacerX,
         {Hex(0x1e1e26), Hex(0xf5c32c), Hex(0xf5c32c), Hex(0x111114)},
         {1.5f, 0.95f, 3.8f, 1.58f, 1.3f},
         {0.4f, 4.7f, -3.6f}},
        {"F1-Bike",
         F1Bike,
         {Hex(0x10a5a0), Hex(0xf4f4f4), Hex(0x7ff9ff), Hex(0x202028)},
         {1.45f, 0.85f, 4.0f, 1.55f, 1.2f},
         {0, 3.0f, -3.45f}},
        {"Truck",
         Truck,
         {Hex(0xe0651b), Hex(0x3a2a20), Hex(0xffd23a), Hex(0x3b2418)},
         {1.4f, 0.8f, 4.6f, 1.75f, 1.9f},
         {0.95f, 2.3f, -1.7f}},
    }};
    return d;
}

}  // namespace

int classicBikeCount() {
    return static_cast<int>(Designs().size());
}

GameObject* BuildClassicBike(int index, Transform* parent) {
    const auto& designs = Designs();
    const ClassicDesign& d = designs[static_cast<size_t>(std::clamp(index, 0, classicBikeCount() - 1))];
    GameObject* bike = GameObject::Create("Bike", parent);
    GameObject* lean = Part("BikeChild", bike->transform(), {0, 0, 0});
    const MeshPtr body = SharedMesh(std::string("classic bike ") + d.name, [&] {
        MeshBuilder b;
        d.body(b, d.livery);
        // The swing arm and chain from the engine to the rear axle, on every bike.
        b.Cylinder({0, d.wheels.rearR + 0.2f, (kRearZ + 0.2f) * 0.5f}, 0.22f, 0.22f, std::fabs(kRearZ) + 0.2f,
                   6, kBlack, true, 2);
        return b.Build(std::string("classic bike ") + d.name);
    });
    CreateModel("Body", body, {WorldMaterial()}, lean->transform());
    GameObject* fw = CreateModel("FrontWheel", Wheel(d.wheels.frontR, d.wheels.frontW), {WorldMaterial()},
                                 lean->transform());
    fw->transform()->setLocalPosition({0, d.wheels.frontR, d.wheels.frontZ});
    GameObject* rw =
        CreateModel("RearWheel", Wheel(d.wheels.rearR, d.wheels.rearW), {WorldMaterial()}, lean->transform());
    rw->transform()->setLocalPosition({0, d.wheels.rearR, kRearZ});
    Part("Seat", lean->transform(), kSeat);
    AddNitroFlame(lean->transform(), d.flame);
    return bike;
}

}  // namespace tb::models
