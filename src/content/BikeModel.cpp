// The ten garage bikes: one body per kind, built from bevelled boxes and tubes in the game's
// low-poly style, two wheels, a seat for the rider and the nitro flame at the exhaust. Every kind
// seats its rider at the same place, so the rider's reach (and so a ride) is the same on all of
// them; they differ in wheelbase, wheels, bodywork, bars, engine and pipes.
#include <array>
#include <cmath>
#include <cstdio>
#include <glm/gtx/quaternion.hpp>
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
    // The key as "wheel" + to_string(r) + "x" + to_string(w) spells it, without building strings.
    char key[96];
    std::snprintf(key, sizeof key, "wheel%fx%f", static_cast<double>(r), static_cast<double>(w));
    return SharedMesh(key, [&] {
        MeshBuilder b;
        AddWheel(b, {0, 0, 0}, r, w);
        return b.Build("wheel");
    });
}

namespace {

constexpr Vector4 kLeather = Hex(0x5a3a26), kNeon = Hex(0x36e0ff), kPlate = Hex(0xf2f2f2),
                  kDark = Hex(0x2a2c33);

// A closed wheel (the electric bike's aero covers): tyre, a flat disc and a hub.
MeshPtr DiscWheel(float r, float w) {
    char key[96];  // spelt as "disc wheel" + to_string(r) + "x" + to_string(w), off the heap
    std::snprintf(key, sizeof key, "disc wheel%fx%f", static_cast<double>(r), static_cast<double>(w));
    return SharedMesh(key, [&] {
        MeshBuilder b;
        b.Cylinder({0, 0, 0}, r, r, w, 14, kTyre, true, 0);
        b.Cylinder({0, 0, 0}, r * 0.76f, r * 0.76f, w * 1.08f, 14, kDark, true, 0);
        b.Cylinder({0, 0, 0}, r * 0.3f, r * 0.3f, w * 1.16f, 8, kNeon, true, 0);
        return b.Build("disc wheel");
    });
}

// A wheel in one kind's style: `spokes` cast spokes (or thin wire ones) in `spokeColor`.
MeshPtr StyledWheel(float r, float w, int spokes, const Vector4& spokeColor, bool wire) {
    // Spelt as to_string would spell each number, in a stack buffer: a repaint builds no strings.
    char key[192];
    std::snprintf(key, sizeof key, "styled wheel%fx%f/%d%s%f%f%f", static_cast<double>(r),
                  static_cast<double>(w), spokes, wire ? "w" : "c", static_cast<double>(spokeColor.x),
                  static_cast<double>(spokeColor.y), static_cast<double>(spokeColor.z));
    // Handed on by one reference, the builder fits the function's own room: no heap block.
    const auto build = [&] {
        MeshBuilder b;
        b.Cylinder({0, 0, 0}, r, r, w, 14, kTyre, true, 0);
        b.Cylinder({0, 0, 0}, r * 0.72f, r * 0.72f, w * 1.06f, 14, wire ? kChrome : kSteel, true, 0);
        b.Cylinder({0, 0, 0}, r * 0.22f, r * 0.22f, w * 1.2f, 8, kChrome, true, 0);
        const float thick = wire ? 0.07f : 0.2f;
        for (int i = 0; i < spokes; ++i) {
            const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(spokes);
            b.SetTransform(
                At({0, std::sin(a) * r * 0.45f, std::cos(a) * r * 0.45f}, {-a * 180.f / kPi, 0, 0}));
            b.Box({0, 0, 0}, {w * 1.1f, thick, r * 0.56f}, spokeColor);
            b.ResetTransform();
        }
        return b.Build("styled wheel");
    };
    return SharedMesh(key, [&build] { return build(); });
}

// Part builders on top of MeshBuilder: a bevelled box turned by `euler`, a plain box, and a tube
// from one point to another.
void RBox(MeshBuilder& b, const Vector3& at, const Vector3& size, float bevel, const Vector4& c,
          const Vector3& euler = {0, 0, 0}) {
    b.SetTransform(At(at, euler));
    b.RoundedBox({0, 0, 0}, size, bevel, c);
    b.ResetTransform();
}

void BoxAt(MeshBuilder& b, const Vector3& at, const Vector3& size, const Vector4& c,
           const Vector3& euler = {0, 0, 0}) {
    b.SetTransform(At(at, euler));
    b.Box({0, 0, 0}, size, c);
    b.ResetTransform();
}

void Tube(MeshBuilder& b, const Vector3& from, const Vector3& to, float r, const Vector4& c, int sides = 6,
          float rEnd = -1) {
    const Vector3 d = to - from;
    const float len = glm::length(d);
    if (len <= 1e-4f) return;
    b.SetTransform(glm::translate(Matrix4(1.f), (from + to) * 0.5f) *
                   glm::mat4_cast(glm::rotation(Vector3(0, 0, 1), d / len)));
    b.Cylinder({0, 0, 0}, r, rEnd < 0 ? r : rEnd, len, sides, c, true, 2);
    b.ResetTransform();
}

// Both fork legs, from the yoke to the front axle.
void Forks(MeshBuilder& b, float spread, const Vector3& top, const Vector3& axle, const Vector4& c = kChrome,
           float r = 0.14f) {
    for (float s : {-spread, spread}) Tube(b, {s, top.y, top.z}, {s, axle.y, axle.z}, r, c);
}

void Lamp(MeshBuilder& b, const Vector3& at, float r) {
    b.Cylinder(at - Vector3(0, 0, 0.12f), r * 1.12f, r * 1.12f, 0.3f, 10, kChrome, true, 2);
    b.SetEmission(1.f);
    b.Cylinder(at + Vector3(0, 0, 0.06f), r, r, 0.12f, 10, kHeadlight, true, 2);
    b.SetEmission(0.f);
}

void Glow(MeshBuilder& b, const Vector3& at, const Vector3& size, const Vector4& c) {
    b.SetEmission(1.f);
    b.Box(at, size, c);
    b.SetEmission(0.f);
}

// The shared mechanicals: swing arm to the rear axle, and a seat under the rider.
void SwingArm(MeshBuilder& b, float rearZ, float rearR) {
    Tube(b, {0, 2.2f, -0.4f}, {0, rearR, rearZ}, 0.24f, kBlack);
}

void Seat(MeshBuilder& b, const Vector4& c = kBlack, float length = 2.0f, float width = 1.4f) {
    RBox(b, {0, 4.05f, -1.0f}, {width, 0.35f, length}, 0.15f, c, {-4, 0, 0});
}

// --- the ten bodies (sub-mesh 0 is painted, sub-mesh 1 carries its own colours) -------------

MeshPtr SportBody() {
    MeshBuilder b;
    RBox(b, {0, 4.0f, 2.3f}, {2.2f, 1.6f, 2.6f}, 0.45f, kWhite, {-28, 0, 0});  // front fairing
    RBox(b, {0, 4.1f, 0.6f}, {1.9f, 1.1f, 2.2f}, 0.4f, kWhite, {-6, 0, 0});    // tank
    RBox(b, {0, 3.9f, -2.4f}, {1.5f, 0.8f, 2.6f}, 0.3f, kWhite, {14, 0, 0});   // tail
    RBox(b, {0, 2.8f, 1.0f}, {2.3f, 1.2f, 3.0f}, 0.35f, kWhite);               // belly pan
    b.BeginSubMesh();
    b.Box({0, 2.4f, 0.1f}, {1.3f, 1.4f, 2.2f}, kSteel);                    // engine
    b.Cylinder({0, 2.2f, -1.8f}, 0.25f, 0.25f, 3.6f, 6, kBlack, true, 2);  // swing arm
    b.SetTransform(At({0, 3.1f, 3.0f}, {-25, 0, 0}));
    b.Cylinder({0.55f, 0, 0}, 0.14f, 0.14f, 3.0f, 6, kChrome, true, 1);  // forks
    b.Cylinder({-0.55f, 0, 0}, 0.14f, 0.14f, 3.0f, 6, kChrome, true, 1);
    b.ResetTransform();
    RBox(b, {0, 4.05f, -1.0f}, {1.4f, 0.35f, 2.0f}, 0.15f, kBlack, {-4, 0, 0});  // seat
    b.Box({0, 4.45f, 1.9f}, {2.4f, 0.16f, 0.2f}, kBlack);                        // handlebar
    BoxAt(b, {0, 5.0f, 2.9f}, {1.7f, 0.08f, 1.2f}, kGlass, {-55, 0, 0});         // windscreen
    b.Cylinder({0.7f, 2.9f, -2.6f}, 0.32f, 0.38f, 2.2f, 8, kChrome, true, 2);    // exhaust
    Glow(b, {0, 3.75f, 3.55f}, {0.9f, 0.45f, 0.1f}, kHeadlight);
    Glow(b, {0, 4.05f, -3.72f}, {0.8f, 0.25f, 0.1f}, kTail);
    return b.Build("sport body");
}

// A streetfighter: no fairing, a big angular tank, the engine and a trellis frame on show, a
// round lamp and wide flat bars.
MeshPtr NakedBody() {
    MeshBuilder b;
    RBox(b, {0, 4.3f, 0.9f}, {2.4f, 1.7f, 2.7f}, 0.3f, kWhite, {-9, 0, 0});      // tank
    RBox(b, {0, 4.3f, -2.5f}, {1.3f, 0.7f, 2.3f}, 0.2f, kWhite, {24, 0, 0});     // short upswept tail
    RBox(b, {0, 3.45f, -0.9f}, {1.7f, 1.1f, 1.6f}, 0.25f, kWhite);               // side covers
    RBox(b, {0, 3.25f, 3.7f}, {0.85f, 0.22f, 1.8f}, 0.1f, kWhite, {-12, 0, 0});  // front fender
    b.BeginSubMesh();
    b.Box({0, 2.5f, 0.4f}, {1.7f, 1.6f, 2.0f}, kSteel);  // engine
    for (int i = 0; i < 4; ++i)
        b.Box({0, 3.0f + 0.22f * static_cast<float>(i), 0.9f}, {1.9f, 0.08f, 0.9f}, kChrome);
    for (float s : {-0.75f, 0.75f}) {  // trellis frame
        Tube(b, {s, 4.1f, 2.1f}, {s, 2.6f, -1.1f}, 0.12f, kKerbRed);
        Tube(b, {s, 3.9f, 2.0f}, {s, 2.1f, 1.2f}, 0.12f, kKerbRed);
    }
    SwingArm(b, -3.3f, 1.55f);
    Forks(b, 0.55f, {0, 4.4f, 2.5f}, {0, 1.5f, 3.6f}, Hex(0xd4a017), 0.16f);
    Lamp(b, {0, 4.05f, 3.3f}, 0.65f);
    b.Box({0, 4.95f, 2.25f}, {3.0f, 0.14f, 0.18f}, kBlack);  // wide flat bars
    Tube(b, {0, 4.4f, 2.5f}, {0, 4.95f, 2.3f}, 0.12f, kBlack);
    b.Cylinder({0.78f, 2.1f, -1.7f}, 0.34f, 0.42f, 1.5f, 8, kChrome, true, 2);  // stubby exhaust
    Seat(b, kBlack, 2.1f, 1.3f);
    Glow(b, {0, 4.35f, -3.45f}, {0.6f, 0.22f, 0.1f}, kTail);
    return b.Build("naked body");
}

// Long and low: raked forks, a teardrop tank, deep fenders over both wheels, a V-twin with
// twin pipes, pulled-back bars, floorboards and a stepped seat.
MeshPtr CruiserBody() {
    MeshBuilder b;
    RBox(b, {0, 4.35f, 1.4f}, {2.3f, 1.5f, 3.3f}, 0.55f, kWhite, {-4, 0, 0});  // teardrop tank
    RBox(b, {0, 2.75f, 4.45f}, {1.3f, 0.9f, 3.0f}, 0.3f, kWhite);              // front fender
    RBox(b, {0, 2.95f, -3.5f}, {2.0f, 1.0f, 3.5f}, 0.35f, kWhite, {6, 0, 0});  // rear fender
    RBox(b, {0, 3.35f, -1.2f}, {1.7f, 1.1f, 1.4f}, 0.3f, kWhite);              // side covers
    b.BeginSubMesh();
    b.Box({0, 2.2f, 0.3f}, {1.4f, 1.0f, 1.9f}, kSteel);  // crankcase
    for (float a : {-32.f, 32.f}) {                      // the V of two cylinders
        RBox(b, {0, 3.0f, 0.3f + (a < 0 ? 0.55f : -0.55f)}, {1.2f, 1.5f, 0.85f}, 0.2f, kChrome, {a, 0, 0});
    }
    SwingArm(b, -3.6f, 1.5f);
    Forks(b, 0.55f, {0, 4.7f, 2.7f}, {0, 1.45f, 4.4f}, kChrome, 0.17f);
    Lamp(b, {0, 4.1f, 3.55f}, 0.6f);
    Tube(b, {0, 4.7f, 2.7f}, {0, 5.35f, 2.35f}, 0.13f, kChrome);  // risers
    b.Box({0, 5.35f, 2.1f}, {3.1f, 0.14f, 0.16f}, kChrome);       // pulled-back bars
    for (float s : {-1.5f, 1.5f}) b.Box({s, 5.35f, 1.7f}, {0.16f, 0.14f, 0.9f}, kBlack);
    for (float y : {1.75f, 2.3f})  // twin long pipes
        b.Cylinder({0.82f, y, -1.6f}, 0.22f, 0.26f, 4.8f, 8, kChrome, true, 2);
    for (float s : {-1.15f, 1.15f}) b.Box({s, 1.9f, 2.2f}, {0.75f, 0.1f, 1.3f}, kBlack);  // floorboards
    Seat(b, kLeather, 2.0f, 1.7f);
    RBox(b, {0, 4.25f, -2.7f}, {1.3f, 0.35f, 1.3f}, 0.15f, kLeather, {-6, 0, 0});  // passenger step
    Glow(b, {0, 3.5f, -5.05f}, {0.6f, 0.25f, 0.1f}, kTail);
    return b.Build("cruiser body");
}

// Stretched forks far ahead to a tall thin front wheel, a small peanut tank up high, ape-hanger
// bars, a fat rear tyre under a tight fender, straight pipes and a sissy bar.
MeshPtr ChopperBody() {
    MeshBuilder b;
    RBox(b, {0, 4.75f, 1.5f}, {1.3f, 1.0f, 2.0f}, 0.4f, kWhite, {-12, 0, 0});    // peanut tank
    RBox(b, {0, 3.1f, -3.45f}, {1.85f, 0.3f, 2.5f}, 0.12f, kWhite, {12, 0, 0});  // rear fender
    b.BeginSubMesh();
    Tube(b, {0, 5.0f, 2.5f}, {0, 3.9f, -2.0f}, 0.17f, kBlack);  // backbone
    Tube(b, {0, 4.8f, 2.6f}, {0, 1.9f, 0.8f}, 0.17f, kBlack);   // down tube
    Tube(b, {0, 1.9f, 0.8f}, {0, 2.0f, -1.6f}, 0.17f, kBlack);
    b.Box({0, 2.3f, 0.1f}, {1.3f, 1.0f, 1.6f}, kSteel);
    for (float a : {-30.f, 30.f})
        RBox(b, {0, 3.05f, 0.1f + (a < 0 ? 0.5f : -0.5f)}, {1.1f, 1.4f, 0.8f}, 0.2f, kChrome, {a, 0, 0});
    SwingArm(b, -3.5f, 1.55f);
    Forks(b, 0.45f, {0, 5.3f, 2.6f}, {0, 1.6f, 6.0f}, kChrome, 0.13f);
    Lamp(b, {0, 4.7f, 3.45f}, 0.38f);
    for (float s : {-1.f, 1.f}) {  // ape hangers
        Tube(b, {s * 0.45f, 5.3f, 2.5f}, {s * 1.05f, 7.3f, 2.2f}, 0.1f, kChrome);
        b.Box({s * 1.25f, 7.3f, 2.0f}, {0.5f, 0.14f, 0.5f}, kBlack);
        Tube(b, {s * 0.5f, 4.2f, -2.2f}, {s * 0.5f, 6.9f, -2.8f}, 0.09f, kChrome);  // sissy bar
    }
    Tube(b, {-0.5f, 6.9f, -2.8f}, {0.5f, 6.9f, -2.8f}, 0.09f, kChrome);
    RBox(b, {0, 5.9f, -2.6f}, {1.0f, 1.2f, 0.25f}, 0.1f, kLeather, {-10, 0, 0});  // backrest
    for (float y : {2.2f, 2.6f}) Tube(b, {0.8f, y, 0.2f}, {0.85f, y + 1.1f, -4.4f}, 0.19f, kChrome, 8);
    Seat(b, kLeather, 1.9f, 1.2f);
    Glow(b, {0, 3.6f, -4.7f}, {0.5f, 0.22f, 0.1f}, kTail);
    return b.Build("chopper body");
}

// Tall and slim on big thin wheels: a beak fender, a front number plate, a long flat seat, long
// suspension and a high pipe.
MeshPtr SupermotoBody() {
    MeshBuilder b;
    RBox(b, {0, 4.4f, 1.0f}, {2.2f, 1.4f, 2.2f}, 0.3f, kWhite, {-10, 0, 0});   // tank shrouds
    RBox(b, {0, 3.9f, -1.7f}, {1.7f, 1.3f, 1.9f}, 0.25f, kWhite, {8, 0, 0});   // side panels
    RBox(b, {0, 3.95f, 4.2f}, {1.0f, 0.3f, 3.0f}, 0.1f, kWhite, {-10, 0, 0});  // beak fender
    RBox(b, {0, 4.3f, -3.4f}, {1.1f, 0.3f, 3.2f}, 0.1f, kWhite, {16, 0, 0});   // long rear fender
    b.BeginSubMesh();
    BoxAt(b, {0, 4.8f, 3.05f}, {1.7f, 1.5f, 0.2f}, kPlate, {-22, 0, 0});  // number plate
    BoxAt(b, {0, 4.82f, 3.12f}, {0.55f, 0.8f, 0.2f}, kBlack, {-22, 0, 0});
    b.Box({0, 2.5f, 0.2f}, {1.2f, 1.3f, 1.6f}, kSteel);
    b.Box({0, 1.75f, 0.4f}, {1.2f, 0.2f, 1.7f}, kSteel);  // skid plate
    SwingArm(b, -3.5f, 1.7f);
    Forks(b, 0.5f, {0, 4.9f, 2.7f}, {0, 1.7f, 3.9f}, Hex(0xd4a017), 0.18f);
    b.Box({0, 5.4f, 2.3f}, {2.9f, 0.12f, 0.14f}, kBlack);  // high wide bars
    Tube(b, {0, 4.9f, 2.7f}, {0, 5.4f, 2.35f}, 0.11f, kBlack);
    Tube(b, {0.65f, 2.8f, 0.4f}, {0.72f, 3.7f, -2.3f}, 0.15f, kChrome);  // high pipe
    b.Cylinder({0.75f, 3.85f, -3.0f}, 0.3f, 0.3f, 1.6f, 8, kSteel, true, 2);
    Seat(b, kBlack, 3.2f, 1.1f);
    Glow(b, {0, 4.75f, -4.94f}, {0.45f, 0.18f, 0.1f}, kTail);
    return b.Build("supermoto body");
}

// Built for distance: a wide fairing with a tall screen and mirrors, twin lamps, hard side cases,
// a top box and a two-up seat with a backrest.
MeshPtr TourerBody() {
    MeshBuilder b;
    RBox(b, {0, 4.25f, 2.6f}, {3.0f, 2.2f, 2.2f}, 0.6f, kWhite, {-20, 0, 0});  // fairing
    RBox(b, {0, 4.25f, 0.6f}, {2.2f, 1.2f, 2.0f}, 0.4f, kWhite, {-6, 0, 0});   // tank
    RBox(b, {0, 2.9f, 1.1f}, {2.6f, 1.3f, 2.8f}, 0.4f, kWhite);                // lower fairing
    for (float s : {-1.4f, 1.4f}) RBox(b, {s, 3.1f, -2.7f}, {0.95f, 1.5f, 2.3f}, 0.3f, kWhite);  // cases
    RBox(b, {0, 5.0f, -3.55f}, {1.8f, 1.2f, 1.5f}, 0.3f, kWhite);                                // top box
    b.BeginSubMesh();
    BoxAt(b, {0, 6.0f, 3.0f}, {2.3f, 0.1f, 1.7f}, kGlass, {-62, 0, 0});                      // tall screen
    for (float s : {-1.55f, 1.55f}) b.Box({s, 5.25f, 2.6f}, {0.55f, 0.32f, 0.12f}, kBlack);  // mirrors
    for (float s : {-0.45f, 0.45f}) Glow(b, {s, 4.0f, 3.75f}, {0.6f, 0.35f, 0.1f}, kHeadlight);
    b.Box({0, 2.3f, 0.1f}, {1.5f, 1.2f, 2.0f}, kSteel);
    SwingArm(b, -3.6f, 1.55f);
    Forks(b, 0.6f, {0, 3.8f, 3.1f}, {0, 1.5f, 3.9f}, kChrome, 0.17f);
    b.Box({0, 4.85f, 1.7f}, {2.6f, 0.16f, 0.2f}, kBlack);
    b.Cylinder({0.95f, 2.3f, -2.3f}, 0.3f, 0.36f, 2.2f, 8, kChrome, true, 2);
    Seat(b, kBlack, 2.2f, 1.7f);
    RBox(b, {0, 4.4f, -2.5f}, {1.6f, 0.45f, 1.3f}, 0.15f, kBlack, {-6, 0, 0});   // passenger seat
    RBox(b, {0, 5.2f, -2.95f}, {1.3f, 0.9f, 0.3f}, 0.12f, kBlack, {-12, 0, 0});  // backrest
    for (float s : {-1.4f, 1.4f}) Glow(b, {s, 3.3f, -3.88f}, {0.5f, 0.2f, 0.1f}, kTail);
    return b.Build("tourer body");
}

// Sixties racing style: a long flat tank, a humped single-seat cowl, clip-on bars low on the
// forks, a round lamp, a finned twin and megaphone pipes.
MeshPtr CafeRacerBody() {
    MeshBuilder b;
    RBox(b, {0, 4.25f, 0.9f}, {2.0f, 1.3f, 3.5f}, 0.45f, kWhite, {-3, 0, 0});  // long tank
    RBox(b, {0, 4.55f, -2.45f}, {1.6f, 1.3f, 1.5f}, 0.45f, kWhite);            // seat cowl
    RBox(b, {0, 3.3f, 3.6f}, {0.8f, 0.2f, 1.4f}, 0.08f, kWhite, {-8, 0, 0});   // front fender
    b.BeginSubMesh();
    b.Box({0, 2.55f, 0.5f}, {1.4f, 1.5f, 1.6f}, kSteel);
    for (int i = 0; i < 5; ++i)
        b.Box({0, 2.2f + 0.25f * static_cast<float>(i), 0.5f}, {1.7f, 0.07f, 1.7f}, kChrome);
    for (float s : {-0.6f, 0.6f}) Tube(b, {s, 4.0f, 2.1f}, {s, 3.6f, -2.6f}, 0.1f, kBlack);  // frame rails
    SwingArm(b, -3.3f, 1.55f);
    Forks(b, 0.55f, {0, 4.3f, 2.55f}, {0, 1.55f, 3.6f}, kChrome, 0.14f);
    Lamp(b, {0, 4.15f, 3.2f}, 0.62f);
    for (float s : {-0.85f, 0.85f}) b.Box({s, 4.15f, 2.35f}, {0.8f, 0.12f, 0.14f}, kBlack);  // clip-ons
    for (float s : {-0.75f, 0.75f})
        Tube(b, {s * 1.07f, 2.2f, -0.8f}, {s * 1.07f, 2.7f, -4.0f}, 0.22f, kChrome, 8, 0.5f);
    Seat(b, kLeather, 1.9f, 1.2f);
    Glow(b, {0, 4.5f, -3.18f}, {0.45f, 0.25f, 0.1f}, kTail);
    return b.Build("cafe racer body");
}

// Off-road looks on the street: high twin pipes with a heat shield, a flat bench seat, a lamp
// with a grille, braced high bars, short high fenders, fork gaiters and a skid plate.
MeshPtr ScramblerBody() {
    MeshBuilder b;
    RBox(b, {0, 4.3f, 0.8f}, {2.1f, 1.45f, 2.4f}, 0.45f, kWhite, {-5, 0, 0});   // tank
    RBox(b, {0, 3.75f, 3.75f}, {1.1f, 0.3f, 2.0f}, 0.1f, kWhite, {-6, 0, 0});   // front fender
    RBox(b, {0, 4.05f, -3.25f}, {1.2f, 0.3f, 2.2f}, 0.1f, kWhite, {10, 0, 0});  // rear fender
    RBox(b, {0, 3.45f, -1.0f}, {1.5f, 0.8f, 1.3f}, 0.3f, kWhite);               // side panel
    b.BeginSubMesh();
    b.Box({0, 2.5f, 0.4f}, {1.5f, 1.5f, 1.8f}, kSteel);
    b.Box({0, 1.75f, 0.5f}, {1.3f, 0.2f, 1.8f}, kSteel);  // skid plate
    SwingArm(b, -3.3f, 1.6f);
    Forks(b, 0.55f, {0, 4.4f, 2.6f}, {0, 1.6f, 3.7f}, kChrome, 0.14f);
    for (float s : {-0.55f, 0.55f}) Tube(b, {s, 2.4f, 3.3f}, {s, 1.7f, 3.62f}, 0.24f, kBlack);  // gaiters
    Lamp(b, {0, 4.25f, 3.1f}, 0.66f);
    b.Box({0, 4.25f, 3.32f}, {1.3f, 0.1f, 0.08f}, kBlack);  // grille
    b.Box({0, 4.25f, 3.32f}, {0.1f, 1.3f, 0.08f}, kBlack);
    b.Box({0, 5.25f, 2.2f}, {2.8f, 0.14f, 0.16f}, kBlack);  // high bars and their brace
    b.Box({0, 5.0f, 2.25f}, {1.3f, 0.1f, 0.1f}, kBlack);
    Tube(b, {0, 4.4f, 2.6f}, {0, 5.25f, 2.25f}, 0.11f, kBlack);
    for (float y : {3.55f, 3.85f}) {  // high twin pipes
        Tube(b, {0.8f, 2.6f, 1.0f}, {0.95f, y, -0.8f}, 0.2f, kChrome);
        b.Cylinder({0.97f, y, -2.1f}, 0.22f, 0.22f, 2.6f, 8, kChrome, true, 2);
    }
    b.Box({1.22f, 3.7f, -1.8f}, {0.1f, 0.9f, 2.0f}, kBlack);  // heat shield
    Seat(b, kLeather, 2.8f, 1.3f);
    Glow(b, {0, 4.25f, -4.3f}, {0.5f, 0.22f, 0.1f}, kTail);
    return b.Build("scrambler body");
}

// The racer: a long sharp fairing with winglets and a low bubble, a high tapered tail with a
// race number, a fat rear tyre and the pipe tucked under the tail.
MeshPtr SuperbikeBody() {
    MeshBuilder b;
    RBox(b, {0, 3.95f, 2.5f}, {2.4f, 2.0f, 3.3f}, 0.45f, kWhite, {-32, 0, 0});  // fairing
    RBox(b, {0, 3.35f, 3.85f}, {1.6f, 0.9f, 1.1f}, 0.3f, kWhite, {-40, 0, 0});  // nose
    RBox(b, {0, 4.2f, 0.5f}, {1.9f, 1.1f, 2.0f}, 0.4f, kWhite, {-6, 0, 0});     // tank
    RBox(b, {0, 4.5f, -2.7f}, {1.5f, 0.9f, 3.0f}, 0.25f, kWhite, {22, 0, 0});   // high tail
    RBox(b, {0, 2.6f, 1.0f}, {2.5f, 1.4f, 3.6f}, 0.35f, kWhite);                // belly pan
    for (float s : {-1.25f, 1.25f}) BoxAt(b, {s, 3.65f, 2.7f}, {0.55f, 0.1f, 0.95f}, kWhite, {0, 0, s * 6});
    b.BeginSubMesh();
    BoxAt(b, {0, 4.8f, 3.1f}, {1.5f, 0.08f, 1.4f}, kGlass, {-66, 0, 0});  // low bubble
    for (float s : {-0.42f, 0.42f}) Glow(b, {s, 3.62f, 4.35f}, {0.5f, 0.18f, 0.1f}, kHeadlight);
    b.Box({0, 2.4f, 0.1f}, {1.3f, 1.4f, 2.2f}, kSteel);
    SwingArm(b, -3.3f, 1.55f);
    Forks(b, 0.55f, {0, 4.2f, 2.55f}, {0, 1.5f, 3.7f}, Hex(0xd4a017), 0.16f);
    for (float s : {-0.85f, 0.85f}) b.Box({s, 4.3f, 2.15f}, {0.8f, 0.12f, 0.14f}, kBlack);  // clip-ons
    b.Box({0, 3.95f, -3.7f}, {0.8f, 0.45f, 0.7f}, kChrome);  // pipe under the tail
    for (float s : {-0.22f, 0.22f}) b.Cylinder({s, 3.95f, -4.15f}, 0.16f, 0.16f, 0.4f, 8, kSteel, true, 2);
    for (float s : {-0.67f, 0.67f}) b.Cylinder({s, 4.45f, -2.7f}, 0.36f, 0.36f, 0.05f, 10, kPlate, true, 0);
    Seat(b, kBlack, 1.6f, 1.2f);
    Glow(b, {0, 4.55f, -3.99f}, {0.7f, 0.18f, 0.1f}, kTail);
    return b.Build("superbike body");
}

// One smooth shell over a battery: no tank, no pipes; neon strips, a light bar, a glowing rear
// vent and closed wheels.
MeshPtr ElectricBody() {
    MeshBuilder b;
    RBox(b, {0, 3.7f, 0.6f}, {2.0f, 2.1f, 4.8f}, 0.7f, kWhite, {-6, 0, 0});      // shell
    RBox(b, {0, 4.2f, -2.6f}, {1.2f, 0.6f, 2.3f}, 0.25f, kWhite, {14, 0, 0});    // tail spike
    RBox(b, {0, 3.55f, 3.25f}, {1.6f, 1.4f, 1.3f}, 0.45f, kWhite, {-30, 0, 0});  // nose
    b.BeginSubMesh();
    for (float s : {-1.03f, 1.03f}) Glow(b, {s, 3.55f, 0.7f}, {0.06f, 0.16f, 4.0f}, kNeon);
    Glow(b, {0, 3.9f, 3.92f}, {1.2f, 0.16f, 0.1f}, kNeon);   // light bar
    Glow(b, {0, 3.45f, -3.55f}, {0.9f, 0.3f, 0.1f}, kNeon);  // rear vent
    b.Box({0, 2.25f, 0.3f}, {1.5f, 1.3f, 2.6f}, kDark);      // battery
    SwingArm(b, -3.4f, 1.6f);
    b.Cylinder({0, 1.6f, -3.4f}, 0.7f, 0.7f, 1.35f, 10, kDark, true, 0);  // hub motor
    Forks(b, 0.55f, {0, 4.3f, 2.6f}, {0, 1.55f, 3.7f}, kDark, 0.16f);
    b.Box({0, 4.6f, 2.0f}, {2.3f, 0.14f, 0.18f}, kBlack);
    BoxAt(b, {0, 4.85f, 2.75f}, {1.4f, 0.08f, 1.0f}, kGlass, {-58, 0, 0});
    Seat(b, kDark, 2.0f, 1.3f);
    Glow(b, {0, 4.45f, -3.75f}, {0.8f, 0.12f, 0.1f}, kTail);
    return b.Build("electric body");
}

struct Shape {
    const char* name;
    MeshPtr (*body)();
    float frontR, frontW, frontZ;
    float rearR, rearW, rearZ;
    Vector3 flame;  // where the nitro flame leaves the bike
    // The wheels' look: 0 spokes for the plain five-spoke wheel, -1 for closed discs.
    int spokes = 0;
    Vector4 spokeColor = kChrome;
    bool wire = false;
};

const std::array<Shape, kBikeKinds>& Shapes() {
    static const std::array<Shape, kBikeKinds> s = {{
        {"SPORT", SportBody, 1.5f, 0.9f, 3.6f, 1.55f, 1.1f, -3.3f, {0.7f, 2.9f, -3.8f}},
        {"NAKED", NakedBody, 1.5f, 0.9f, 3.6f, 1.55f, 1.15f, -3.3f, {0.78f, 2.1f, -2.5f}, 3, Hex(0xd4a017)},
        {"CRUISER",
         CruiserBody,
         1.45f,
         0.95f,
         4.4f,
         1.5f,
         1.45f,
         -3.6f,
         {0.82f, 1.75f, -4.1f},
         12,
         kChrome,
         true},
        {"CHOPPER",
         ChopperBody,
         1.6f,
         0.5f,
         6.0f,
         1.55f,
         1.6f,
         -3.5f,
         {0.85f, 3.5f, -4.5f},
         14,
         kChrome,
         true},
        {"SUPERMOTO",
         SupermotoBody,
         1.7f,
         0.6f,
         3.9f,
         1.7f,
         0.8f,
         -3.5f,
         {0.75f, 3.85f, -3.85f},
         10,
         kBlack,
         true},
        {"TOURER", TourerBody, 1.5f, 1.0f, 3.9f, 1.55f, 1.2f, -3.6f, {0.95f, 2.3f, -3.45f}, 6, kBlack},
        {"CAFE RACER",
         CafeRacerBody,
         1.55f,
         0.75f,
         3.6f,
         1.55f,
         0.9f,
         -3.3f,
         {0.75f, 2.6f, -3.9f},
         12,
         kChrome,
         true},
        {"SCRAMBLER",
         ScramblerBody,
         1.6f,
         0.9f,
         3.7f,
         1.6f,
         1.1f,
         -3.3f,
         {0.92f, 3.7f, -3.45f},
         10,
         kBlack,
         true},
        {"SUPERBIKE",
         SuperbikeBody,
         1.5f,
         0.9f,
         3.7f,
         1.55f,
         1.35f,
         -3.3f,
         {0, 3.95f, -4.4f},
         3,
         Hex(0xd4a017)},
        {"ELECTRIC", ElectricBody, 1.55f, 0.9f, 3.7f, 1.6f, 1.2f, -3.4f, {0, 3.45f, -3.7f}, -1},
    }};
    return s;
}

// Where each kind's brake lamp faces back: just behind its tail lamp (the tourer's on its top box).
constexpr std::array<Vector3, kBikeKinds> kTailLamps = {{{0, 4.05f, -3.78f},
                                                         {0, 4.35f, -3.51f},
                                                         {0, 3.5f, -5.11f},
                                                         {0, 3.6f, -4.76f},
                                                         {0, 4.75f, -5.0f},
                                                         {0, 4.95f, -4.36f},
                                                         {0, 4.5f, -3.24f},
                                                         {0, 4.25f, -4.36f},
                                                         {0, 4.55f, -4.05f},
                                                         {0, 4.45f, -3.81f}}};

const Shape& ShapeOf(BikeKind kind) {
    const int i = static_cast<int>(kind);
    return Shapes()[static_cast<size_t>(i >= 0 && i < kBikeKinds ? i : 0)];
}

MeshPtr BodyOf(BikeKind kind) {
    const Shape& s = ShapeOf(kind);
    char key[64];  // "bike body " + the kind's name, without a string on the heap
    std::snprintf(key, sizeof key, "bike body %s", s.name);
    return SharedMesh(key, [&s] { return s.body(); });
}

MeshPtr WheelOf(const Shape& s, bool front) {
    const float r = front ? s.frontR : s.rearR, w = front ? s.frontW : s.rearW;
    if (s.spokes < 0) return DiscWheel(r, w);
    return s.spokes == 0 ? Wheel(r, w) : StyledWheel(r, w, s.spokes, s.spokeColor, s.wire);
}

}  // namespace

BikeKind GarageBikeKind(int garageIndex) {
    return static_cast<BikeKind>(((garageIndex % kBikeKinds) + kBikeKinds) % kBikeKinds);
}

const char* BikeKindName(BikeKind kind) {
    return ShapeOf(kind).name;
}

void ShapeBike(GameObject* bike, BikeKind kind) {
    if (!bike) return;
    const Shape& s = ShapeOf(kind);
    Transform* t = bike->transform();
    if (Transform* body = t->FindDeep("Body"))
        if (auto* r = body->gameObject()->GetComponent<MeshRenderer>()) r->mesh = BodyOf(kind);
    for (bool front : {true, false}) {
        Transform* w = t->FindDeep(front ? "FrontWheel" : "RearWheel");
        if (!w) continue;
        if (auto* r = w->gameObject()->GetComponent<MeshRenderer>()) r->mesh = WheelOf(s, front);
        w->setLocalPosition({0, front ? s.frontR : s.rearR, front ? s.frontZ : s.rearZ});
    }
    if (Transform* flame = t->FindDeep("NitroEffect")) flame->setLocalPosition(s.flame);
    if (Transform* tail = t->FindDeep("TailLamp"))
        tail->setLocalPosition(kTailLamps[static_cast<size_t>(&s - Shapes().data())]);
}

void PrepareBikeMeshes(BikeKind kind) {
    const Shape& s = ShapeOf(kind);
    BodyOf(kind);
    WheelOf(s, true);
    WheelOf(s, false);
}

GameObject* BuildBike(int paint, Transform* parent, BikeKind kind) {
    GameObject* bike = GameObject::Create("Bike", parent);
    GameObject* lean = Part("BikeChild", bike->transform(), {0, 0, 0});
    CreateModel("Body", BodyOf(kind), {BikePaint(paint), WorldMaterial()}, lean->transform());
    CreateModel("FrontWheel", Wheel(1.5f, 0.9f), {WorldMaterial()}, lean->transform());
    CreateModel("RearWheel", Wheel(1.55f, 1.1f), {WorldMaterial()}, lean->transform());
    Part("Seat", lean->transform(), {0, 4.3f, -1.1f});
    Part("TailLamp", lean->transform(), {0, 4.05f, -3.78f});
    AddNitroFlame(lean->transform(), {0.7f, 2.9f, -3.8f});
    ShapeBike(bike, kind);
    return bike;
}

GameObject* AddNitroFlame(Transform* parent, const Vector3& at) {
    GameObject* flame = Part("NitroEffect", parent, at);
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
    return flame;
}

}  // namespace tb::models
