// The sport bike: a painted body, two spoked wheels, a seat for the rider and the nitro flame.
#include <cmath>
#include <string>

#include "content/ModelKit.h"
#include "content/Models.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace tb::models {

void AddWheel(MeshBuilder& b, const Vector3& c, float r, float w) {
    b.Cylinder(c, r, r, w, 14, kTyre, true, 0);
    b.Cylinder(c, r * 0.72f, r * 0.72f, w * 1.06f, 14, kSteel, true, 0);
    b.Cylinder(c, r * 0.22f, r * 0.22f, w * 1.2f, 8, kChrome, true, 0);
    for (int i = 0; i < 5; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / 5.f;
        const Vector3 dir(0, std::sin(a), std::cos(a));
        b.Box(c + dir * (r * 0.45f),
              {w * 1.1f, std::abs(dir.y) * r * 0.5f + 0.12f, std::abs(dir.z) * r * 0.5f + 0.12f}, kChrome);
    }
}

MeshPtr Wheel(float r, float w) {
    return SharedMesh("wheel" + std::to_string(r) + "x" + std::to_string(w), [&] {
        MeshBuilder b;
        AddWheel(b, {0, 0, 0}, r, w);
        return b.Build("wheel");
    });
}

namespace {
MeshPtr BikeBody() {
    return SharedMesh("bike body", [] {
        MeshBuilder b;
        // Paint (sub-mesh 0, white so the paint colour shows as it is).
        b.SetTransform(At({0, 4.0f, 2.3f}, {-28, 0, 0}));
        b.RoundedBox({0, 0, 0}, {2.2f, 1.6f, 2.6f}, 0.45f, kWhite);  // front fairing
        b.SetTransform(At({0, 4.1f, 0.6f}, {-6, 0, 0}));
        b.RoundedBox({0, 0, 0}, {1.9f, 1.1f, 2.2f}, 0.4f, kWhite);  // tank
        b.SetTransform(At({0, 3.9f, -2.4f}, {14, 0, 0}));
        b.RoundedBox({0, 0, 0}, {1.5f, 0.8f, 2.6f}, 0.3f, kWhite);  // tail
        b.SetTransform(At({0, 2.8f, 1.0f}));
        b.RoundedBox({0, 0, 0}, {2.3f, 1.2f, 3.0f}, 0.35f, kWhite);  // belly pan
        b.ResetTransform();
        // Details (sub-mesh 1: vertex colours).
        b.BeginSubMesh();
        b.Box({0, 2.4f, 0.1f}, {1.3f, 1.4f, 2.2f}, kSteel);                    // engine
        b.Cylinder({0, 2.2f, -1.8f}, 0.25f, 0.25f, 3.6f, 6, kBlack, true, 2);  // swing arm
        b.SetTransform(At({0, 3.1f, 3.0f}, {-25, 0, 0}));
        b.Cylinder({0.55f, 0, 0}, 0.14f, 0.14f, 3.0f, 6, kChrome, true, 1);  // forks
        b.Cylinder({-0.55f, 0, 0}, 0.14f, 0.14f, 3.0f, 6, kChrome, true, 1);
        b.ResetTransform();
        b.SetTransform(At({0, 4.05f, -1.0f}, {-4, 0, 0}));
        b.RoundedBox({0, 0, 0}, {1.4f, 0.35f, 2.0f}, 0.15f, kBlack);  // seat
        b.ResetTransform();
        b.Box({0, 4.45f, 1.9f}, {2.4f, 0.16f, 0.2f}, kBlack);  // handlebar
        b.SetTransform(At({0, 5.0f, 2.9f}, {-55, 0, 0}));
        b.Box({0, 0, 0}, {1.7f, 0.08f, 1.2f}, kGlass);  // windscreen
        b.ResetTransform();
        b.Cylinder({0.7f, 2.9f, -2.6f}, 0.32f, 0.38f, 2.2f, 8, kChrome, true, 2);  // exhaust
        b.SetEmission(1.f);
        b.Box({0, 3.75f, 3.55f}, {0.9f, 0.45f, 0.1f}, kHeadlight);
        b.Box({0, 4.05f, -3.72f}, {0.8f, 0.25f, 0.1f}, kTail);
        b.SetEmission(0.f);
        return b.Build("bike body");
    });
}
}  // namespace

GameObject* BuildBike(int paint, Transform* parent) {
    GameObject* bike = GameObject::Create("Bike", parent);
    GameObject* lean = Part("BikeChild", bike->transform(), {0, 0, 0});
    CreateModel("Body", BikeBody(), {BikePaint(paint), WorldMaterial()}, lean->transform());
    GameObject* fw = CreateModel("FrontWheel", Wheel(1.5f, 0.9f), {WorldMaterial()}, lean->transform());
    fw->transform()->setLocalPosition({0, 1.5f, 3.6f});
    GameObject* rw = CreateModel("RearWheel", Wheel(1.55f, 1.1f), {WorldMaterial()}, lean->transform());
    rw->transform()->setLocalPosition({0, 1.55f, -3.3f});
    Part("Seat", lean->transform(), {0, 4.3f, -1.1f});
    Part("TailLamp", lean->transform(), {0, 4.05f, -3.78f});
    GameObject* flame = Part("NitroEffect", lean->transform(), {0.7f, 2.9f, -3.8f});
    flame->transform()->setLocalEulerAngles({0, 180, 0});
    auto* ps = flame->AddComponent<ParticleSystem>();
    ps->emissionRate = 90;
    ps->startLifetime = {0.15f, 0.3f};
    ps->startSpeed = {8, 14};
    ps->startSize = {0.6f, 1.1f};
    ps->coneAngle = 8;
    ps->startColor = {0.55f, 0.75f, 1.f, 1.f};
    ps->endColor = {1.f, 0.35f, 0.1f, 0.f};
    ps->worldSpace = false;
    flame->SetActive(false);
    return bike;
}

}  // namespace tb::models
