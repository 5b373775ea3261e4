/*
 * Builds the game's models in code: meshes, palette materials, rider animation clips and the
 * object trees that carry them. A typical Build function takes a mesh from a cache, pairs it with
 * materials and lets CreateModel() attach both to a new GameObject. Painted models keep white
 * geometry in the first sub-mesh for the paint material and vertex-coloured details in the second
 * for WorldMaterial(), so the material order has to match the sub-mesh order. Cached meshes,
 * materials and clips are shared by every copy, and changing one changes them all. Materials made
 * here are also recorded in a registry, through which SetWorldBend() reaches them.
 */
#include "platform/render/Meshes.h"

#include <array>
#include <cmath>
#include <map>

#include "platform/GameObject.h"
#include "platform/TextMesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"

namespace tb::models {

namespace {

constexpr float kPi = 3.14159265f;

// Takes red from the high byte, then green, then blue, and scales each to 0..1: 0xff3030 becomes
// (1, 0.188, 0.188) with the alpha given separately.
Vector4 Hex(uint32_t rgb, float a = 1.f) {
    return {static_cast<float>((rgb >> 16) & 255) / 255.f, static_cast<float>((rgb >> 8) & 255) / 255.f,
            static_cast<float>(rgb & 255) / 255.f, a};
}

// Colours shared by every model so the world reads as one palette.
const Vector4 kWhite = Hex(0xffffff), kBlack = Hex(0x1c1c22), kTyre = Hex(0x232327), kChrome = Hex(0xc9ced6),
              kSteel = Hex(0x6d7480), kGlass = Hex(0x2b3d5c), kHeadlight = Hex(0xfff3c4),
              kTail = Hex(0xff3030), kSkin = Hex(0xe0ac83), kAsphalt = Hex(0x3a3d45), kLine = Hex(0xf2f2ea),
              kYellow = Hex(0xf5c32c), kGrass = Hex(0x5c9e45), kKerbRed = Hex(0xd8372b),
              kSidewalk = Hex(0xa7a39a), kGold = Hex(0xf4c430);

// The palette sizes drive both the count functions and the wrap-around in Cached(), so adding a
// colour needs no other change here, but it alters which paint an out-of-range index lands on.
const std::array<uint32_t, 12> kBikePaints = {0xe63232, 0x1f6fe0, 0x2bb34a, 0xf28c1a, 0x111318, 0xf2f2f2,
                                              0x8e35d6, 0xf5d21f, 0x17b8c4, 0xe8368f, 0x7a8a99, 0x9b1c1c};
const std::array<uint32_t, 8> kOutfits = {0x2d2f36, 0xc0392b, 0x2e6fd1, 0x27ae60,
                                          0xf39c12, 0x8e44ad, 0xecf0f1, 0x16a085};
const std::array<uint32_t, 10> kVehiclePaints = {0xd64541, 0x3b7dd8, 0xf0f0f0, 0x2f3640, 0xf4b400,
                                                 0x44a36b, 0x9aa5b1, 0x7b4fb8, 0xe07b39, 0x2aa7b8};

// Holds a reference to each material made through Register(), so these live until the program
// ends. A material made elsewhere, such as the private copy from MeshRenderer::material(), is not
// in this list.
std::vector<MaterialPtr>& Registry() {
    static std::vector<MaterialPtr> r;
    return r;
}

MaterialPtr Register(MaterialPtr m) {
    Registry().push_back(m);
    return m;
}

// Hands out one material per palette entry, made on first request and registered for the world
// bend. The index may be any int, since it is wrapped into the palette first.
template <size_t N>
MaterialPtr Cached(std::map<int, MaterialPtr>& cache, const std::array<uint32_t, N>& palette, int i,
                   const char* what) {
    // The remainder of a negative number is negative in C++, so N is added and the remainder taken
    // again. With 12 colours, -1 gives -1, then 11, and stays 11; 14 gives 2, then 14, then 2.
    const int k = ((i % static_cast<int>(N)) + static_cast<int>(N)) % static_cast<int>(N);
    auto& slot = cache[k];
    if (!slot)
        slot = Register(
            MakeMaterial(std::string(what) + " " + std::to_string(k), Hex(palette[static_cast<size_t>(k)])));
    return slot;
}

// Meshes are built once per shape and shared by every copy.
MeshPtr Shared(const std::string& key, const std::function<MeshPtr()>& build) {
    // The key has to name everything the build function depends on: a later call with the same key
    // gets the first mesh back and its own build function is not run. The builder runs only while
    // the slot is empty.
    static std::map<std::string, MeshPtr> cache;
    auto& m = cache[key];
    if (!m) m = build();
    return m;
}

// Applied right to left: a point is scaled first, then rotated, then moved, so a part modelled
// around the origin turns about its own centre before it goes to p. Angles are in degrees, as the
// conversion in BuildMagnet() shows.
Matrix4 At(const Vector3& p, const Vector3& euler = {0, 0, 0}, const Vector3& scale = {1, 1, 1}) {
    return glm::translate(Matrix4(1.f), p) * glm::mat4_cast(EulerToQuaternion(euler)) *
           glm::scale(Matrix4(1.f), scale);
}

// Makes a node without a mesh, placed relative to its parent; it serves as a joint, a pivot or a
// mounting point.
GameObject* Part(const std::string& name, Transform* parent, const Vector3& localPos) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform()->setLocalPosition(localPos);
    return g;
}

}  // namespace

// ------------------------------------------------------------------------------ materials

MaterialPtr WorldMaterial() {
    // Created and registered on the first call, so it enters the registry once however many models
    // use it.
    static MaterialPtr m = Register(MakeMaterial("World (vertex colours)"));
    return m;
}

MaterialPtr GlowMaterial() {
    static MaterialPtr m = Register(MakeMaterial("Glow", {1, 1, 1, 1}, Shading::Unlit));
    return m;
}

int bikePaintCount() {
    return static_cast<int>(kBikePaints.size());
}
int outfitCount() {
    return static_cast<int>(kOutfits.size());
}

MaterialPtr BikePaint(int i) {
    // Each palette function needs its own cache, because the keys are bare palette indices. With
    // one common map, outfit 3 would come back as whatever paint 3 had already stored there.
    static std::map<int, MaterialPtr> cache;
    return Cached(cache, kBikePaints, i, "Bike paint");
}

MaterialPtr RiderOutfit(int i) {
    static std::map<int, MaterialPtr> cache;
    return Cached(cache, kOutfits, i, "Rider outfit");
}

MaterialPtr VehiclePaint(int i) {
    static std::map<int, MaterialPtr> cache;
    return Cached(cache, kVehiclePaints, i, "Vehicle paint");
}

// Starts from a copy of the registry, so the two extra materials are added to the result without
// entering the registry. The text material is included only while a renderer is current.
std::vector<MaterialPtr> BendingMaterials() {
    std::vector<MaterialPtr> all = Registry();
    all.push_back(ParticleSystem::DefaultMaterial());
    if (Renderer* r = Renderer::current()) all.push_back(r->textMaterial());
    return all;
}

// Sets the offset on the materials that exist at the time of the call. A palette colour first
// requested afterwards does not get it from this call, so the value has to be set again to reach
// it.
void SetWorldBend(const Vector4& q) {
    // Materials whose bend flag is off keep their vectors untouched.
    for (const MaterialPtr& m : BendingMaterials())
        if (m && m->bend) m->SetVector("_QOffset", q);
}

// ------------------------------------------------------------------------------ basic meshes

MeshPtr Box(const Vector3& size, const Vector4& color) {
    // Unlike Wheel() or RoadPiece(), the basic shapes are not cached: each call builds a new mesh
    // that belongs to the caller alone.
    MeshBuilder b;
    b.Box({0, 0, 0}, size, color);
    return b.Build("box");
}

MeshPtr RoundedBox(const Vector3& size, float bevel, const Vector4& color) {
    MeshBuilder b;
    b.RoundedBox({0, 0, 0}, size, bevel, color);
    return b.Build("rounded box");
}

MeshPtr Cylinder(float r, float h, int sides, const Vector4& color) {
    MeshBuilder b;
    // Axis 1 stands the cylinder upright along y; the builder's default is z.
    b.Cylinder({0, 0, 0}, r, r, h, sides, color, true, 1);
    return b.Build("cylinder");
}

MeshPtr Cone(float r, float h, int sides, const Vector4& color) {
    MeshBuilder b;
    // An end radius of 0 closes the cylinder to a point, which makes it a cone.
    b.Cylinder({0, 0, 0}, r, 0, h, sides, color, true, 1);
    return b.Build("cone");
}

MeshPtr Plane(float sx, float sz, const Vector4& color) {
    MeshBuilder b;
    b.Plane({0, 0, 0}, sx, sz, color);
    return b.Build("plane");
}

namespace {
// Three cylinders on the x axis make the tyre, the rim and the hub. Each smaller one is also wider
// (w, 1.06 w, 1.2 w), so it sticks out of the one around it instead of being hidden inside.
void AddWheel(MeshBuilder& b, const Vector3& c, float r, float w) {
    b.Cylinder(c, r, r, w, 14, kTyre, true, 0);
    b.Cylinder(c, r * 0.72f, r * 0.72f, w * 1.06f, 14, kSteel, true, 0);
    b.Cylinder(c, r * 0.22f, r * 0.22f, w * 1.2f, 8, kChrome, true, 0);
    // Five spokes, 72 degrees apart. The boxes are not rotated but stretched along y and z to suit
    // their direction: for r = 1.5 the first one points along z and measures 0.12 by 0.87. The
    // 0.12 keeps a spoke from becoming flat, and its width of 1.1 w puts it above the rim but
    // below the hub.
    for (int i = 0; i < 5; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / 5.f;
        const Vector3 dir(0, std::sin(a), std::cos(a));
        b.Box(c + dir * (r * 0.45f),
              {w * 1.1f, std::abs(dir.y) * r * 0.5f + 0.12f, std::abs(dir.z) * r * 0.5f + 0.12f}, kChrome);
    }
}
}  // namespace

MeshPtr Wheel(float r, float w) {
    // Both sizes are part of the key. std::to_string writes six decimals, so sizes that differ by
    // less than that share one mesh.
    return Shared("wheel" + std::to_string(r) + "x" + std::to_string(w), [&] {
        MeshBuilder b;
        AddWheel(b, {0, 0, 0}, r, w);
        return b.Build("wheel");
    });
}

// The road and the finish arch both take their width from here, so they stay aligned when the lane
// width changes.
float RoadHalfWidth(int lanes) {
    return kLaneWidth * static_cast<float>(lanes) * 0.5f;
}

// The piece is centred on x and runs from z = 0 to z = length, so its origin lies at the near end.
// Both arguments go into the cache key, because both shape the mesh.
MeshPtr RoadPiece(float length, int lanes) {
    return Shared("road" + std::to_string(length) + "/" + std::to_string(lanes), [&] {
        MeshBuilder b;
        const float hw = RoadHalfWidth(lanes);
        // Short segments: the world bend moves vertices, so long faces need many of them.
        const float seg = 20.f;
        // Rounds up so that no segment is longer than 20: a length of 50 gives 3 segments of about
        // 16.7. The minimum of 1 keeps the division below from dividing by zero when the length is
        // 0.
        const int n = std::max(1, static_cast<int>(std::ceil(length / seg)));
        const float step = length / static_cast<float>(n);
        // Lays a flat rectangle at height y. Quad() takes its facing from the order of the
        // corners, so x0 has to be the smaller x for a strip to face the same way as the others.
        auto strip = [&](float x0, float x1, float z0, float z1, float y, const Vector4& c) {
            b.Quad({x0, y, z0}, {x0, y, z1}, {x1, y, z1}, {x1, y, z0}, c);
        };
        for (int i = 0; i < n; ++i) {
            // The darker tones in this function multiply all four channels, alpha included, and
            // then add the lost alpha back: 0.94 + 0.06 = 1. Change the two numbers together or
            // the colour no longer ends up with an alpha of 1.
            const float z0 = step * static_cast<float>(i), z1 = z0 + step;
            // Asphalt with a faint two-tone so speed reads on the ground.
            strip(-hw, hw, z0, z1, 0, (i % 2) ? kAsphalt : kAsphalt * 0.94f + Vector4(0, 0, 0, 0.06f));
            // The lines lie 0.03 above the asphalt, since two surfaces at the same height would
            // flicker through each other. The edge lines are 0.8 wide and start 0.6 in from the
            // road's edge.
            strip(-hw + 0.6f, -hw + 1.4f, z0, z1, 0.03f, kLine);
            strip(hw - 1.4f, hw - 0.6f, z0, z1, 0.03f, kLine);
            for (int l = 1; l < lanes; ++l) {
                const float x = -hw + kLaneWidth * static_cast<float>(l);
                // Only an even lane count has a divider in the exact middle. With 4 lanes, l = 2
                // falls on x = 0 and gets the double yellow line; with 3 lanes both dividers are
                // dashed.
                if (l * 2 == lanes) {
                    strip(x - 0.9f, x - 0.3f, z0, z1, 0.03f, kYellow);
                    strip(x + 0.3f, x + 0.9f, z0, z1, 0.03f, kYellow);
                } else {
                    // One dash per segment. With a step of 20 the paint runs from 2 to 10, leaving
                    // a gap of 12 before the next dash.
                    strip(x - 0.4f, x + 0.4f, z0 + 2, z0 + std::min(10.f, step - 2), 0.03f, kLine);
                }
            }
            // Kerbs, red and white, then a sidewalk and a grass verge.
            for (int k = 0; k < 4; ++k) {
                const float kz0 = z0 + step * static_cast<float>(k) / 4.f, kz1 = kz0 + step / 4.f;
                // i * 4 + k numbers the kerb blocks through the whole piece, so the colours keep
                // alternating across segments: block 3 is red and block 4 white. Each piece starts
                // white and ends red, so pieces laid end to end alternate too.
                const Vector4& col = ((i * 4 + k) % 2) ? kKerbRed : kWhite;
                // Only the top and the face toward the road: nothing else is ever seen.
                for (float s : {-1.f, 1.f}) {
                    // s mirrors the kerb to both sides. Mirroring reverses the corner order, which
                    // is why these faces use QuadFacing() with an explicit direction; the inner
                    // face looks along -s, toward the road.
                    const float xi = s * hw, xo = s * (hw + 2.4f);
                    b.QuadFacing({xi, 0.6f, kz0}, {xi, 0.6f, kz1}, {xo, 0.6f, kz1}, {xo, 0.6f, kz0},
                                 {0, 1, 0}, col);
                    b.QuadFacing({xi, 0, kz0}, {xi, 0, kz1}, {xi, 0.6f, kz1}, {xi, 0.6f, kz0}, {-s, 0, 0},
                                 col * 0.85f + Vector4(0, 0, 0, 0.15f));
                }
            }
            for (float s : {-1.f, 1.f}) {
                const float a = s * (hw + 2.4f), c = s * (hw + 12.f), d = s * (hw + 70.f);
                // On the left side the outer edge has the smaller x, so min and max restore the
                // order that strip needs. The sidewalk lies below the kerb's top of 0.6, and the
                // grass slightly below the road.
                strip(std::min(a, c), std::max(a, c), z0, z1, 0.35f, kSidewalk);
                strip(std::min(c, d), std::max(c, d), z0, z1, -0.05f,
                      (i % 3) ? kGrass : kGrass * 0.92f + Vector4(0, 0, 0, 0.08f));
            }
        }
        return b.Build("road piece");
    });
}

// The materials are matched to the sub-meshes by position, and the last one repeats when there are
// more sub-meshes than materials.
GameObject* CreateModel(const std::string& name, MeshPtr mesh, std::vector<MaterialPtr> materials,
                        Transform* parent) {
    GameObject* g = GameObject::Create(name, parent);
    g->AddComponent<MeshRenderer>(std::move(mesh), std::move(materials));
    return g;
}

GameObject* BuildRoadPiece(Transform* parent, float length, int lanes) {
    return CreateModel("RoadPiece", RoadPiece(length, lanes), {WorldMaterial()}, parent);
}

// ------------------------------------------------------------------------------ bike

namespace {
// The sub-mesh order here is tied to the material list in BuildBike(): paint first, then
// WorldMaterial(). Tilted parts are modelled at the origin and placed through the transform, so
// that they turn about their own centre.
MeshPtr BikeBody() {
    return Shared("bike body", [] {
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
        // The engine and swing arm below are given in bike coordinates, so the transform of the
        // last painted part has to be cleared first.
        b.ResetTransform();
        // Details (sub-mesh 1: vertex colours).
        b.BeginSubMesh();
        b.Box({0, 2.4f, 0.1f}, {1.3f, 1.4f, 2.2f}, kSteel);                    // engine
        b.Cylinder({0, 2.2f, -1.8f}, 0.25f, 0.25f, 3.6f, 6, kBlack, true, 2);  // swing arm
        // Both fork legs share this transform and differ only in x, so they tilt together and stay
        // parallel.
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
        // From here on the vertices glow, so the headlight and tail light stay bright whatever the
        // lighting.
        b.SetEmission(1.f);
        b.Box({0, 3.75f, 3.55f}, {0.9f, 0.45f, 0.1f}, kHeadlight);
        b.Box({0, 4.05f, -3.72f}, {0.8f, 0.25f, 0.1f}, kTail);
        b.SetEmission(0.f);
        return b.Build("bike body");
    });
}
}  // namespace

// The visible parts hang under BikeChild rather than the root, so the bike can lean by turning
// that one node while the root keeps its own heading and position. The lean pivot is at ground
// level, between the wheels.
GameObject* BuildBike(int paint, Transform* parent) {
    GameObject* bike = GameObject::Create("Bike", parent);
    GameObject* lean = Part("BikeChild", bike->transform(), {0, 0, 0});
    CreateModel("Body", BikeBody(), {BikePaint(paint), WorldMaterial()}, lean->transform());
    GameObject* fw = CreateModel("FrontWheel", Wheel(1.5f, 0.9f), {WorldMaterial()}, lean->transform());
    // Each wheel's height equals its radius, which puts the bottom of the tyre at y = 0. Changing
    // a radius means changing this height with it.
    fw->transform()->setLocalPosition({0, 1.5f, 3.6f});
    GameObject* rw = CreateModel("RearWheel", Wheel(1.55f, 1.1f), {WorldMaterial()}, lean->transform());
    rw->transform()->setLocalPosition({0, 1.55f, -3.3f});
    // An empty node that marks where the rider sits; BuildBikeWithRider() looks it up by this
    // name.
    Part("Seat", lean->transform(), {0, 4.3f, -1.1f});
    // Sits just behind the exhaust, whose pipe is centred at z = -2.6 with a length of 2.2 and so
    // ends at -3.7. The half turn points the node's forward axis to the rear.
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
    // The flame starts switched off, so it has to be activated before any of it shows.
    flame->SetActive(false);
    return bike;
}

// ------------------------------------------------------------------------------ rider

namespace {
// One mesh per kind of joint; the limb meshes serve both the left and the right side. Each is
// modelled around its joint's pivot, so rotating the joint swings the part from the correct end.
struct RiderMeshes {
    MeshPtr pelvis, torso, head, upperArm, lowerArm, hand, upperLeg, lowerLeg;
};

// Built on the first call and then shared by every rider. One builder makes all the parts in turn,
// which relies on Build() leaving it empty for the next part, and on the transform being reset
// after the visor.
const RiderMeshes& RiderParts() {
    static RiderMeshes m = [] {
        RiderMeshes r;
        MeshBuilder b;
        b.RoundedBox({0, 0, 0}, {1.7f, 0.9f, 1.1f}, 0.25f, kWhite);
        r.pelvis = b.Build("rider pelvis");
        b.RoundedBox({0, 1.15f, 0}, {1.9f, 2.3f, 1.15f}, 0.35f, kWhite);
        b.BeginSubMesh();
        b.Box({0, 1.4f, 0.6f}, {0.5f, 1.6f, 0.05f}, kWhite);                                   // chest stripe
        b.Box({0, 1.6f, -0.6f}, {1.2f, 1.0f, 0.05f}, kWhite * 0.9f + Vector4(0, 0, 0, 0.1f));  // number panel
        r.torso = b.Build("rider torso");
        b.Sphere({0, 0.8f, 0}, 0.8f, 5, 8, kWhite);  // helmet in the outfit's colour
        b.BeginSubMesh();
        b.SetTransform(At({0, 0.85f, 0.52f}, {-10, 0, 0}));
        b.RoundedBox({0, 0, 0}, {1.2f, 0.45f, 0.4f}, 0.12f, kGlass);  // visor
        b.ResetTransform();
        b.Cylinder({0, 0.05f, 0}, 0.3f, 0.3f, 0.4f, 6, kSkin, false, 1);  // neck
        r.head = b.Build("rider head");
        // Limbs hang down from their pivot. This box is centred at -0.65 and 1.4 tall, so it
        // reaches from 0.05 to -1.35, exactly where BuildRider() puts the elbow. Lengthening a
        // limb means moving the next joint as well.
        b.RoundedBox({0, -0.65f, 0}, {0.55f, 1.4f, 0.55f}, 0.15f, kWhite);
        r.upperArm = b.Build("rider upper arm");
        b.RoundedBox({0, -0.6f, 0}, {0.48f, 1.25f, 0.48f}, 0.14f, kWhite);
        r.lowerArm = b.Build("rider lower arm");
        // The glove goes into the second sub-mesh so that it takes WorldMaterial() and stays black
        // instead of taking the outfit's colour.
        b.BeginSubMesh();
        b.RoundedBox({0, -0.2f, 0}, {0.5f, 0.45f, 0.55f}, 0.12f, kBlack);  // glove
        r.hand = b.Build("rider glove");
        b.RoundedBox({0, -0.95f, 0}, {0.75f, 1.95f, 0.8f}, 0.2f, kWhite);
        r.upperLeg = b.Build("rider upper leg");
        b.RoundedBox({0, -0.85f, 0}, {0.62f, 1.7f, 0.66f}, 0.18f, kWhite);
        b.BeginSubMesh();
        b.RoundedBox({0, -1.85f, 0.18f}, {0.7f, 0.5f, 1.1f}, 0.14f, kBlack);  // boot
        r.lowerLeg = b.Build("rider lower leg");
        return r;
    }();
    return m;
}
}  // namespace

GameObject* BuildRider(int outfit, Transform* parent, const std::string& name) {
    const RiderMeshes& m = RiderParts();
    const std::vector<MaterialPtr> mats = {RiderOutfit(outfit), WorldMaterial()};
    GameObject* root = GameObject::Create(name, parent);
    // Creates one joint and its renderer, then returns the transform so that the next joint can
    // hang from it. The names are what the clips use to address the joints, so renaming one here
    // means renaming it in the poses too.
    auto joint = [&](const char* n, Transform* p, const Vector3& at, const MeshPtr& mesh) {
        GameObject* j = Part(n, p, at);
        if (mesh) j->AddComponent<MeshRenderer>(mesh, mats);
        return j->transform();
    };
    Transform* hips = joint("hips", root->transform(), {0, 0, 0}, m.pelvis);
    Transform* torso = joint("torso", hips, {0, 0.3f, 0}, m.torso);
    joint("head", torso, {0, 2.35f, 0}, m.head);
    // Side -1 is left and lies at negative x; the same offsets, mirrored, build the right side.
    for (int side : {-1, 1}) {
        const std::string s = side < 0 ? "_L" : "_R";
        Transform* ua =
            joint(("upperArm" + s).c_str(), torso, {1.15f * static_cast<float>(side), 2.0f, 0}, m.upperArm);
        Transform* la = joint(("lowerArm" + s).c_str(), ua, {0, -1.35f, 0}, m.lowerArm);
        joint(("hand" + s).c_str(), la, {0, -1.2f, 0}, m.hand);
        Transform* ul =
            joint(("upperLeg" + s).c_str(), hips, {0.5f * static_cast<float>(side), -0.2f, 0}, m.upperLeg);
        joint(("lowerLeg" + s).c_str(), ul, {0, -1.9f, 0}, m.lowerLeg);
    }
    auto* anim = root->AddComponent<Animation>();
    AddRiderClips(*anim);
    // Has to be the name of one of the clips added just above.
    anim->clip = "ride";
    return root;
}

GameObject* BuildBikeWithRider(int paint, int outfit, Transform* parent) {
    GameObject* bike = BuildBike(paint, parent);
    // The seat is under BikeChild, so the rider leans along with the bike. The caller gets the
    // bike back, not the rider.
    Transform* seat = bike->transform()->FindDeep("Seat");
    BuildRider(outfit, seat);
    return bike;
}

// ------------------------------------------------------------------------------ rider clips

namespace {
using Pose = std::vector<std::pair<const char*, Vector3>>;

// The crouch on the bike that most clips start from and return to.
Pose RidePose() {
    // Rotations in degrees, one entry for each of the 13 joints that BuildRider() creates. Clips
    // built on this pose therefore key the whole body, and no joint is left as an earlier clip had
    // it. Left and right entries mirror each other by the sign of z.
    return {{"torso", {42, 0, 0}},         {"head", {-32, 0, 0}},        {"upperArm_L", {-62, 0, 8}},
            {"upperArm_R", {-62, 0, -8}},  {"lowerArm_L", {-34, 0, 0}},  {"lowerArm_R", {-34, 0, 0}},
            {"upperLeg_L", {-72, 0, -12}}, {"upperLeg_R", {-72, 0, 12}}, {"lowerLeg_L", {105, 0, 0}},
            {"lowerLeg_R", {105, 0, 0}},   {"hips", {0, 0, 0}},          {"hand_L", {0, 0, 0}},
            {"hand_R", {0, 0, 0}}};
}

// Returns a changed copy and leaves the base pose as it was. A change replaces the joint's whole
// rotation rather than adding to it: torso {45, 0, 0} takes the place of {42, 0, 0}. A joint that
// the base lacks is appended.
Pose With(Pose p, const Pose& changes) {
    for (const auto& [j, e] : changes) {
        bool found = false;
        // The names are C strings, so they are compared through string_view; comparing the bare
        // pointers would compare addresses instead of text.
        for (auto& [k, v] : p)
            if (std::string_view(k) == j) v = e, found = true;
        if (!found) p.emplace_back(j, e);
    }
    return p;
}

void Key(AnimationClip& c, float t, const Pose& p) {
    for (const auto& [j, e] : p) c.Rotate(j, t, e);
}

// Turns a list of times and poses into a clip. The looping clips in this file begin and end on the
// same pose, so there is no jump where they wrap.
ClipPtr Clip(const char* name, float length, WrapMode w, const std::vector<std::pair<float, Pose>>& keys) {
    auto c = std::make_shared<AnimationClip>(name, length, w);
    for (const auto& [t, p] : keys) Key(*c, t, p);
    return c;
}

// An attack: strike out, hold, come back; 1.75 s long so at the game's speed of 1.75 it takes 1 s.
ClipPtr Attack(const char* name, const Pose& strike) {
    // The strike lists only the joints that differ from the ride pose. The blow takes 0.3 s to go
    // out, is held for 0.9 s between two equal keys, and takes 0.55 s to return.
    const Pose ride = RidePose(), hit = With(ride, strike);
    return Clip(name, 1.75f, WrapMode::Once, {{0, ride}, {0.3f, hit}, {1.2f, hit}, {1.75f, ride}});
}
}  // namespace

namespace {
// Declared ahead of its definition because RiderClips() below already calls it.
std::vector<ClipPtr> BuildRiderClips(bool rightHandedPunch);
}

std::vector<ClipPtr> RiderClips(bool rightHandedPunch) {
    // Clips are data: every rider shares one set (its playing state, speed and weights are its own).
    static const std::vector<ClipPtr> sets[2] = {BuildRiderClips(false), BuildRiderClips(true)};
    // The returned vector is a copy, but its entries point to the shared clips, so editing a clip
    // through it changes that clip for every rider.
    return sets[rightHandedPunch ? 1 : 0];
}

namespace {
std::vector<ClipPtr> BuildRiderClips(bool rightHandedPunch) {
    const Pose ride = RidePose();
    std::vector<ClipPtr> clips;
    Pose stand;
    // Takes the joint names from the ride pose and sets every rotation to zero, so standing keys
    // the same joints as riding; only the arms are then moved slightly away from the body.
    for (const auto& [j, e] : ride) stand.emplace_back(j, Vector3(0));
    stand = With(stand, {{"upperArm_L", {0, 0, 6}}, {"upperArm_R", {0, 0, -6}}});
    clips.push_back(Clip("stand", 2.f, WrapMode::Loop,
                         {{0, stand}, {1, With(stand, {{"torso", {2, 0, 0}}})}, {2, stand}}));
    clips.push_back(
        Clip("ride", 1.f, WrapMode::Loop,
             {{0, ride}, {0.5f, With(ride, {{"torso", {45, 0, 0}}, {"head", {-34, 0, 0}}})}, {1, ride}}));
    // Offers the same motion under a second name. It copies whatever was added last, so it has to
    // come directly after the "ride" clip.
    auto rideCopy = std::make_shared<AnimationClip>(*clips.back());
    rideCopy->name = "Ride";
    clips.push_back(rideCopy);
    // The left and right leans mirror each other: the signs of z flip and the other leg swings
    // out. Two equal keys per clip hold the pose for as long as it loops.
    const Pose left =
        With(ride, {{"torso", {40, 0, 18}}, {"head", {-30, 0, -12}}, {"upperLeg_L", {-60, 0, -22}}});
    const Pose right =
        With(ride, {{"torso", {40, 0, -18}}, {"head", {-30, 0, 12}}, {"upperLeg_R", {-60, 0, 22}}});
    clips.push_back(Clip("left", 1.f, WrapMode::Loop, {{0, left}, {1, left}}));
    clips.push_back(Clip("right", 1.f, WrapMode::Loop, {{0, right}, {1, right}}));
    const Pose back =
        With(ride, {{"torso", {22, 35, 0}}, {"head", {-10, 110, 0}}, {"upperArm_R", {-40, 0, -20}}});
    clips.push_back(Clip("back", 1.f, WrapMode::Loop, {{0, back}, {1, back}}));
    clips.push_back(
        Attack("Kick", {{"upperLeg_L", {-15, 0, -78}}, {"lowerLeg_L", {8, 0, 0}}, {"torso", {38, 0, -12}}}));
    clips.push_back(Attack(
        "KickRight", {{"upperLeg_R", {-15, 0, 78}}, {"lowerLeg_R", {8, 0, 0}}, {"torso", {38, 0, 12}}}));
    const Pose punchL = {{"upperArm_L", {-20, 0, -92}}, {"lowerArm_L", {0, 0, 0}}, {"torso", {35, -22, 10}}};
    const Pose punchR = {{"upperArm_R", {-20, 0, 92}}, {"lowerArm_R", {0, 0, 0}}, {"torso", {35, 22, -10}}};
    // "Punch" exists in both sets, so a caller can play that name without knowing the hand. By
    // default it is the left arm and the right one is "PunchRight"; with rightHandedPunch it is
    // the right arm and the left one is "PunchLeft".
    clips.push_back(Attack(rightHandedPunch ? "PunchLeft" : "Punch", punchL));
    clips.push_back(Attack(rightHandedPunch ? "Punch" : "PunchRight", punchR));
    const Pose tuck = With(ride, {{"torso", {62, 0, 0}},
                                  {"head", {-55, 0, 0}},
                                  {"upperArm_L", {-75, 0, 14}},
                                  {"upperArm_R", {-75, 0, -14}},
                                  {"lowerArm_L", {-55, 0, 0}},
                                  {"lowerArm_R", {-55, 0, 0}}});
    // A small tremble: the torso moves 1.5 degrees and back every 0.2 s.
    clips.push_back(Clip("Nos", 0.2f, WrapMode::Loop,
                         {{0, tuck}, {0.1f, With(tuck, {{"torso", {63.5f, 0, 0}}})}, {0.2f, tuck}}));
    // The fall from the bike. It plays once and does not return to the ride pose; limbs not listed
    // in a key keep their riding rotation there.
    auto fall = Clip("jump", 1.2f, WrapMode::Once,
                     {{0, ride},
                      {0.45f, With(ride, {{"hips", {-50, 0, 25}},
                                          {"upperArm_L", {0, 0, -150}},
                                          {"upperArm_R", {0, 0, 150}},
                                          {"upperLeg_L", {-20, 0, -40}},
                                          {"upperLeg_R", {-30, 0, 40}}})},
                      {1.2f, With(ride, {{"hips", {-95, 0, 80}},
                                         {"torso", {10, 0, 0}},
                                         {"upperArm_L", {0, 0, -120}},
                                         {"upperArm_R", {0, 0, 100}},
                                         {"upperLeg_L", {-10, 0, -30}},
                                         {"lowerLeg_L", {20, 0, 0}},
                                         {"upperLeg_R", {-20, 0, 30}}})}});
    // The hips carry the whole body, so moving them throws the rider: up 3 and back 3 by 0.45 s,
    // then down to -3.2 and back 7 by 1.2 s. The times match the rotation keys above, so flight
    // and tumble stay in step.
    fall->Move("hips", 0, {0, 0, 0})
        .Move("hips", 0.45f, {0.8f, 3.f, -3.f})
        .Move("hips", 1.2f, {2.5f, -3.2f, -7.f});
    clips.push_back(fall);
    const Pose cheer = With(ride, {{"torso", {5, 0, 0}},
                                   {"head", {-15, 0, 0}},
                                   {"upperArm_L", {0, 0, -165}},
                                   {"upperArm_R", {0, 0, 165}},
                                   {"lowerArm_L", {0, 0, -10}},
                                   {"lowerArm_R", {0, 0, 10}}});
    // The upper arms stay raised while the forearms and head move out and back once a second.
    clips.push_back(Clip(
        "Action", 1.f, WrapMode::Loop,
        {{0, cheer},
         {0.5f,
          With(cheer, {{"lowerArm_L", {-60, 0, 0}}, {"lowerArm_R", {-60, 0, 0}}, {"head", {-30, 0, 0}}})},
         {1, cheer}}));
    return clips;
}

}  // namespace

void AddRiderClips(Animation& anim, bool rightHandedPunch) {
    // Every Animation gets handles to the same clips; nothing is copied per rider except the list.
    for (ClipPtr& c : RiderClips(rightHandedPunch)) anim.AddClip(c);
}

// ------------------------------------------------------------------------------ traffic

namespace {
constexpr float kPivotHeight = 4.2f;  // traffic stands with its pivot this high above the road

// Adds a left and a right wheel for each z. Subtracting the pivot height puts the tyre on the
// road: with r = 1.6 the centre is at -2.6 and the bottom at -4.2.
void Wheels(MeshBuilder& b, float halfTrack, const std::vector<float>& zs, float r) {
    for (float z : zs)
        for (float s : {-1.f, 1.f}) AddWheel(b, {s * halfTrack, r - kPivotHeight, z}, r, 1.1f);
}

// Adds two headlights and two tail lights, each centred 0.9 in from the half width hw. Emission
// goes back to 0 at the end so that parts added afterwards are lit normally.
void Lights(MeshBuilder& b, float hw, float y, float front, float back) {
    b.SetEmission(1.f);
    for (float s : {-1.f, 1.f}) {
        b.Box({s * (hw - 0.9f), y, front}, {1.2f, 0.6f, 0.12f}, kHeadlight);
        b.Box({s * (hw - 0.9f), y, back}, {1.2f, 0.5f, 0.12f}, kTail);
    }
    b.SetEmission(0.f);
}

// In each case, what comes before BeginSubMesh() takes the vehicle's paint and what follows keeps
// its own vertex colours. Heights are written as g plus the height above the road, since the
// origin is at the pivot.
MeshPtr VehicleMesh(Vehicle kind) {
    return Shared("vehicle" + std::to_string(static_cast<int>(kind)), [kind] {
        MeshBuilder b;
        const float g = -kPivotHeight;  // ground
        switch (kind) {
            case Vehicle::Car: {
                b.RoundedBox({0, g + 2.9f, 0}, {8.f, 2.8f, 18.f}, 0.7f, kWhite);
                b.RoundedBox({0, g + 5.4f, -1.2f}, {7.0f, 2.4f, 9.5f}, 0.8f, kWhite);
                b.BeginSubMesh();
                // One box passes right through the cabin and makes the windows on both sides: at
                // 7.1 wide against 7.0 it shows by 0.05 on each side. The van, bus and truck use
                // the same trick, so widening a body means widening its glass.
                b.Box({0, g + 5.5f, -1.2f}, {7.1f, 1.5f, 8.4f}, kGlass);
                b.Box({0, g + 1.6f, 9.0f}, {8.2f, 0.8f, 0.6f}, kSteel);
                b.Box({0, g + 1.6f, -9.0f}, {8.2f, 0.8f, 0.6f}, kSteel);
                Wheels(b, 3.6f, {5.6f, -5.6f}, 1.6f);
                Lights(b, 4.f, g + 3.3f, 9.05f, -9.05f);
                break;
            }
            case Vehicle::Van: {
                b.RoundedBox({0, g + 5.0f, -1.0f}, {8.4f, 7.6f, 16.f}, 0.6f, kWhite);
                b.RoundedBox({0, g + 3.6f, 8.0f}, {8.2f, 4.6f, 4.5f}, 0.9f, kWhite);
                b.BeginSubMesh();
                // The windscreen is tilted by itself; the reset after it matters, because the side
                // windows and bumper are given in vehicle coordinates.
                b.SetTransform(At({0, g + 6.4f, 7.2f}, {-20, 0, 0}));
                b.Box({0, 0, 0}, {7.4f, 2.2f, 2.6f}, kGlass);
                b.ResetTransform();
                b.Box({0, g + 5.8f, -1.0f}, {8.5f, 1.3f, 12.f}, kGlass);
                b.Box({0, g + 1.5f, 10.3f}, {8.4f, 0.8f, 0.5f}, kSteel);
                Wheels(b, 3.7f, {6.8f, -6.0f}, 1.7f);
                Lights(b, 4.1f, g + 3.4f, 10.35f, -9.05f);
                break;
            }
            case Vehicle::Bus: {
                b.RoundedBox({0, g + 6.6f, 0}, {9.f, 10.4f, 40.f}, 0.8f, kWhite);
                b.BeginSubMesh();
                b.Box({0, g + 8.0f, -0.5f}, {9.1f, 3.0f, 36.f}, kGlass);
                b.Box({0, g + 7.2f, 20.0f}, {7.6f, 5.0f, 0.1f}, kGlass);
                b.Box({0, g + 4.3f, 0}, {9.12f, 0.5f, 39.f}, kWhite);
                b.Box({0, g + 12.0f, 0}, {7.f, 0.6f, 30.f}, kSteel);
                Wheels(b, 4.0f, {13.f, -11.f}, 1.9f);
                Lights(b, 4.5f, g + 3.0f, 20.05f, -20.05f);
                break;
            }
            case Vehicle::Truck: {
                // Only the cab is painted; the trailer, its stripe and the chassis have fixed
                // colours and look the same on every truck.
                b.RoundedBox({0, g + 5.4f, 14.0f}, {8.8f, 8.0f, 8.f}, 0.8f, kWhite);  // cab
                b.BeginSubMesh();
                b.Box({0, g + 7.7f, 13.8f}, {8.9f, 2.2f, 6.f}, kGlass);
                b.Box({0, g + 7.6f, -4.5f}, {9.2f, 11.f, 28.f}, Hex(0xe8e6df));   // box trailer
                b.Box({0, g + 7.6f, -4.5f}, {9.25f, 1.2f, 24.f}, Hex(0xd64541));  // stripe
                b.Box({0, g + 2.4f, 0}, {6.f, 1.0f, 36.f}, kBlack);               // chassis
                Wheels(b, 3.9f, {14.5f, 2.0f, -13.f, -16.5f}, 1.9f);
                Lights(b, 4.4f, g + 3.0f, 18.05f, -18.55f);
                break;
            }
        }
        return b.Build("vehicle");
    });
}
}  // namespace

GameObject* BuildVehicle(Vehicle kind, int paint, Transform* parent) {
    // Indexed by the enum's value, so this list has to follow the order of Vehicle and grow with
    // it.
    static const char* names[] = {"Car", "Van", "Bus", "Truck"};
    return CreateModel(names[static_cast<int>(kind)], VehicleMesh(kind),
                       {VehiclePaint(paint), WorldMaterial()}, parent);
}

// ------------------------------------------------------------------------------ scenery

namespace {
constexpr int kBuildingVariants = 6;
const std::array<uint32_t, 6> kFacades = {0xc8b8a2, 0x8aa0b8, 0xd9d2c5, 0x9b7f6a, 0x6f7d8c, 0xb5c4b1};

MeshPtr BuildingMesh(int v) {
    return Shared("building" + std::to_string(v), [v] {
        // The variant number is the only source of variation, so a given variant looks the same on
        // every run. Using v + 1 keeps the seed from being 0, a state the shifts below could not
        // leave.
        uint32_t s = 2654435761u * static_cast<uint32_t>(v + 1);
        auto rnd = [&s](float lo, float hi) {
            // Advances the state, then maps its last four decimal digits into the range. The
            // result can equal lo but stays below hi: a remainder of 5000 with 30 and 48 gives 39.
            s ^= s << 13, s ^= s >> 17, s ^= s << 5;
            return lo + (hi - lo) * static_cast<float>(s % 10000) / 10000.f;
        };
        // Width, depth and height are drawn in this order, and the windows go on drawing from the
        // same sequence. Adding, removing or reordering a draw changes every building that follows
        // from it.
        const float w = rnd(30, 48), d = rnd(30, 46), h = rnd(45, 130);
        const Vector4 facade = Hex(kFacades[static_cast<size_t>(v) % kFacades.size()]);
        MeshBuilder b;
        b.Box({0, h / 2, 0}, {w, h, d}, facade);
        b.Box({0, h + 1.2f, 0}, {w * 0.6f, 2.4f, d * 0.5f},
              facade * 0.8f + Vector4(0, 0, 0, 0.2f));  // roof block
        b.Box({0, 2.5f, 0}, {w + 0.6f, 5.f, d + 0.6f},
              facade * 0.7f + Vector4(0, 0, 0, 0.3f));  // ground floor band
        // Windows on every side: rows of panes, some lit from within.
        const float rowH = 6.f, colW = 5.f;
        // The 9 leaves room for the ground floor and the roof edge: a height of 60 gives 8 rows.
        // Taking one column off keeps panes away from the corners: a width of 40 gives 7, from x =
        // -15 to 15.
        const int rows = static_cast<int>((h - 9.f) / rowH), colsX = static_cast<int>(w / colW) - 1,
                  colsZ = static_cast<int>(d / colW) - 1;
        for (int r = 0; r < rows; ++r) {
            const float y = 8.f + rowH * static_cast<float>(r) + 1.5f;
            // One outward quad per pane, just proud of the wall: windows are most of a city's
            // triangles, so they get the fewest.
            auto pane = [&](const Vector3& c, const Vector3& n) {
                // About 45 in 100 panes are lit. Emission is set for every pane, lit or not,
                // because the builder keeps the last value.
                const bool lit = rnd(0, 1) < 0.45f;
                b.SetEmission(lit ? 0.9f : 0.f);
                const Vector4 col = lit ? Hex(0xffd27a) : Hex(0x3c4a61);
                // The cross product with the up axis gives a direction along the wall for
                // whichever way it faces, so one function serves all four sides. The panes come
                // out 2.6 wide and 3.2 high.
                const Vector3 up(0, 1.6f, 0), side = glm::cross(n, Vector3(0, 1, 0)) * 1.3f;
                b.QuadFacing(c - side - up, c - side + up, c + side + up, c + side - up, n, col);
            };
            for (int c = 0; c < colsX; ++c) {
                const float x = -w / 2 + colW * (static_cast<float>(c) + 1.f);
                pane({x, y, -d / 2 - 0.05f}, {0, 0, -1});
                pane({x, y, d / 2 + 0.05f}, {0, 0, 1});
            }
            for (int c = 0; c < colsZ; ++c) {
                const float z = -d / 2 + colW * (static_cast<float>(c) + 1.f);
                pane({-w / 2 - 0.05f, y, z}, {-1, 0, 0});
                pane({w / 2 + 0.05f, y, z}, {1, 0, 0});
            }
        }
        // The last pane may have left emission switched on.
        b.SetEmission(0);
        return b.Build("building");
    });
}

// Three shapes: a round crown of overlapping spheres, a conifer of stacked cones, and a palm for
// any other number. BuildTree() wraps its argument to 0..2 first.
MeshPtr TreeMesh(int v) {
    return Shared("tree" + std::to_string(v), [v] {
        MeshBuilder b;
        const Vector4 trunk = Hex(0x7a5436);
        switch (v) {
            case 0:
                b.Cylinder({0, 4, 0}, 0.9f, 0.7f, 8, 6, trunk, true, 1);
                b.Sphere({0, 12, 0}, 6.f, 4, 7, Hex(0x4f9a3c));
                b.Sphere({2.5f, 15, 1}, 4.f, 3, 6, Hex(0x61ad47));
                b.Sphere({-2.5f, 10.5f, -1.5f}, 4.2f, 3, 6, Hex(0x3f8733));
                break;
            case 1:
                b.Cylinder({0, 3, 0}, 0.8f, 0.6f, 6, 6, trunk, true, 1);
                // The cones overlap so that no trunk shows between them: they span 4.5 to 13.5, 10
                // to 18 and 15.5 to 21.5.
                b.Cylinder({0, 9, 0}, 6.f, 0, 9, 7, Hex(0x2f7d4a), true, 1);
                b.Cylinder({0, 14, 0}, 4.6f, 0, 8, 7, Hex(0x37905a), true, 1);
                b.Cylinder({0, 18.5f, 0}, 3.f, 0, 6, 7, Hex(0x40a366), true, 1);
                break;
            default: {
                // The trunk's pieces are 3.1 long but 3 apart, so they overlap by 0.1. Each one
                // shifts 0.25 along x and gets thinner, which bends and tapers the trunk, and
                // alternating shades mark the rings.
                for (int i = 0; i < 6; ++i) {
                    const float y = 2.f + 3.f * static_cast<float>(i);
                    b.Cylinder({0.25f * static_cast<float>(i), y, 0}, 0.8f - 0.06f * static_cast<float>(i),
                               0.75f - 0.06f * static_cast<float>(i), 3.1f, 6,
                               trunk * (i % 2 ? 1.f : 0.85f) + Vector4(0, 0, 0, i % 2 ? 0.f : 0.15f), true,
                               1);
                }
                // Seven leaves about 51 degrees apart around the top of the trunk. Each is 9 long
                // and centred 4.5 out, so its inner end sits on the pivot and the transform swings
                // it like a hand on a clock.
                for (int i = 0; i < 7; ++i) {
                    const float a = 360.f * static_cast<float>(i) / 7.f;
                    b.SetTransform(At({1.5f, 19.5f, 0}, {18, a, 0}));
                    b.RoundedBox({0, 0, 4.5f}, {2.4f, 0.3f, 9.f}, 0.1f, Hex(0x4c9a3a));
                }
                b.ResetTransform();
                break;
            }
        }
        return b.Build("tree");
    });
}

MeshPtr RockMesh(int v) {
    // The key uses the same v % 2 as the build function, so all even variants share one rock and
    // all odd ones the other.
    return Shared("rock" + std::to_string(v % 2), [v] {
        MeshBuilder b;
        if (v % 2 == 0) {
            // Uneven scaling turns a coarse sphere into a boulder. Its centre is lower than its
            // half height, so the bottom sinks into the ground and no gap shows underneath.
            b.SetTransform(At({0, 1.6f, 0}, {8, 20, 5}, {1.4f, 0.8f, 1.1f}));
            b.Sphere({0, 0, 0}, 3.f, 3, 5, Hex(0x8a8580));
            b.SetTransform(At({2.4f, 1.f, 1.f}, {0, 50, 10}, {0.9f, 0.7f, 0.8f}));
            b.Sphere({0, 0, 0}, 2.f, 3, 5, Hex(0x9a948c));
        } else {
            b.SetTransform(At({0, 2.2f, 0}, {0, 0, 12}, {1.f, 1.3f, 0.9f}));
            b.Sphere({0, 0, 0}, 3.f, 3, 6, Hex(0x7c766f));
        }
        return b.Build("rock");
    });
}
}  // namespace

GameObject* BuildBuilding(uint32_t seed, Transform* parent) {
    // Equal seeds give equal buildings, and only six meshes are ever built, however many buildings
    // stand in the city.
    return CreateModel("Building", BuildingMesh(static_cast<int>(seed % kBuildingVariants)),
                       {WorldMaterial()}, parent);
}

GameObject* BuildTree(int variant, Transform* parent) {
    // Wraps negative numbers as Cached() does: -1 becomes variant 2.
    return CreateModel("Tree", TreeMesh(((variant % 3) + 3) % 3), {WorldMaterial()}, parent);
}

GameObject* BuildRock(int variant, Transform* parent) {
    return CreateModel("Rock", RockMesh(std::abs(variant)), {WorldMaterial()}, parent);
}

GameObject* BuildStreetLamp(Transform* parent) {
    // The mesh takes no parameters, so a static local does the job of the keyed cache; the magnet,
    // coin and canister do the same.
    static MeshPtr mesh = [] {
        MeshBuilder b;
        b.Cylinder({0, 9, 0}, 0.45f, 0.3f, 18, 6, kSteel, true, 1);
        // The arm reaches out toward negative x only, so a lamp on the other side of a road has to
        // be turned around by whoever places it.
        b.Box({-2.5f, 18, 0}, {5.5f, 0.4f, 0.5f}, kSteel);
        b.SetEmission(1.f);
        b.Box({-4.6f, 17.6f, 0}, {1.8f, 0.4f, 0.9f}, kHeadlight);
        return b.Build("street lamp");
    }();
    return CreateModel("StreetLamp", mesh, {WorldMaterial()}, parent);
}

GameObject* BuildCoin(Transform* parent) {
    static MeshPtr mesh = [] {
        MeshBuilder b;
        // A partial glow for the whole coin, so it stays easy to see in dim light without losing
        // its shading.
        b.SetEmission(0.25f);
        b.Cylinder({0, 0, 0}, 1.6f, 1.6f, 0.35f, 14, kGold, true, 2);
        // The inner disc is smaller but thicker than the rim (0.45 against 0.35), and the bar is
        // thicker again, so each stands out on both faces.
        b.Cylinder({0, 0, 0}, 1.1f, 1.1f, 0.45f, 14, Hex(0xffde6b), true, 2);
        b.Box({0, 0, 0}, {0.35f, 1.2f, 0.55f}, Hex(0xe0a820));
        return b.Build("coin");
    }();
    GameObject* g = CreateModel("Coin", mesh, {WorldMaterial()}, parent);
    // Of the models built here, only the coin carries a tag.
    g->setTag("coin");
    return g;
}

GameObject* BuildMagnet(Transform* parent) {
    static MeshPtr mesh = [] {
        MeshBuilder b;
        const Vector4 red = Hex(0xe23b3b);
        for (int i = 0; i < 7; ++i) {  // the horseshoe: an arc of blocks
            // Seven blocks at 30 degree steps from 0 to 180 form the upper half circle, each
            // turned to follow the curve. The arc ends at x = 1.6 and -1.6 at height 1.2, where
            // the straight legs begin.
            const float a = kPi * static_cast<float>(i) / 6.f;
            b.SetTransform(At({1.6f * std::cos(a), 1.6f * std::sin(a) + 1.2f, 0}, {0, 0, glm::degrees(a)}));
            b.Box({0, 0, 0}, {0.9f, 0.95f, 1.0f}, red);
        }
        b.ResetTransform();
        for (float s : {-1.f, 1.f}) {
            b.Box({s * 1.6f, 0.3f, 0}, {0.9f, 1.8f, 1.0f}, red);
            // The tips are slightly thicker than the legs they overlap (0.92 against 0.9), so
            // their faces do not coincide and flicker.
            b.Box({s * 1.6f, -0.9f, 0}, {0.92f, 0.7f, 1.02f}, kChrome);
        }
        return b.Build("magnet");
    }();
    return CreateModel("Magnet", mesh, {WorldMaterial()}, parent);
}

GameObject* BuildNitroCanister(Transform* parent) {
    static MeshPtr mesh = [] {
        MeshBuilder b;
        b.Cylinder({0, 0, 0}, 1.0f, 1.0f, 3.2f, 10, Hex(0x2b6fe0), true, 1);
        // A label band just outside the body's surface, without end caps. The shoulder and the
        // valve above it are stacked edge to edge, at heights 1.6 and 2.2.
        b.Cylinder({0, 0.2f, 0}, 1.04f, 1.04f, 0.9f, 10, kWhite, false, 1);
        b.Cylinder({0, 1.9f, 0}, 0.9f, 0.4f, 0.6f, 10, kChrome, true, 1);
        b.Cylinder({0, 2.45f, 0}, 0.25f, 0.25f, 0.5f, 6, kBlack, true, 1);
        b.SetEmission(0.8f);
        b.Box({0, 0.2f, 1.05f}, {0.7f, 0.5f, 0.05f}, Hex(0xff7a1a));
        return b.Build("nitro canister");
    }();
    return CreateModel("InstantNitrous", mesh, {WorldMaterial()}, parent);
}

GameObject* BuildFinishArch(Transform* parent, int lanes) {
    // The pillars stand 4 outside the road's edge, which leaves them clear of the 2.4 wide kerb.
    // The build function uses only this value, and it follows from the lane count, so the lane
    // count is enough as a key.
    const float hw = RoadHalfWidth(lanes) + 4.f;
    MeshPtr mesh = Shared("arch" + std::to_string(lanes), [hw] {
        MeshBuilder b;
        for (float s : {-1.f, 1.f}) {
            b.RoundedBox({s * hw, 11, 0}, {3.f, 22, 3.f}, 0.5f, Hex(0x2c2f38));
            b.Box({s * hw, 0.6f, 0}, {4.5f, 1.2f, 4.5f}, kSteel);
        }
        b.RoundedBox({0, 23, 0}, {hw * 2 + 4, 3.f, 3.2f}, 0.4f, Hex(0x2c2f38));
        // The chequered banner, two rows of squares.
        const int n = static_cast<int>(hw * 2 / 2.f);
        for (int i = 0; i < n; ++i)
            for (int r = 0; r < 2; ++r)
                b.Box({-hw + 1.f + 2.f * static_cast<float>(i), 19.f + 2.f * static_cast<float>(r), -1.7f},
                      {2.f, 2.f, 0.3f}, ((i + r) % 2) ? kBlack : kWhite);
        b.SetEmission(1.f);
        for (float s : {-1.f, 1.f}) b.Box({s * hw, 21.f, -1.7f}, {1.2f, 1.2f, 0.3f}, Hex(0x5cff7a));
        return b.Build("finish arch");
    });
    GameObject* arch = CreateModel("FinishArch", mesh, {WorldMaterial()}, parent);
    // The beam is 3.2 deep, so its face is at z = -1.6; placing the text at -1.75 keeps it in
    // front. Both the banner and the text are on the side that a bike riding toward +z sees first.
    GameObject* label = Part("FinishText", arch->transform(), {0, 23, -1.75f});
    auto* t = label->AddComponent<TextMesh>();
    t->text = "FINISH";
    t->characterSize = 2.6f;
    t->color = {1, 0.85f, 0.2f, 1};
    return arch;
}

}  // namespace tb::models
