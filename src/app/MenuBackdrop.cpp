/*
 * Builds the two 3D sets that stand behind the menu pages, a studio showroom and an evening
 * highway, and swaps them while the menu runs. The builders return plain structs of raw pointers
 * into the scene, which the menu's setup code copies into a StageSwitch. Its Update then polls the
 * garage's showcase group, turns one set on and the other off, and applies the matching look. The
 * looks write the global RenderSettings, so just one can hold at a time. On the highway
 * HighwayRide slides the street along while the bike stays in its lane.
 */
#include "app/MenuBackdrop.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/PlayerBike.h"
#include "bike/RiderRig.h"
#include "bike/playerBIKEControl.h"
#include "content/Models.h"
#include "frontend/UpgradePage.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/services/AppServices.h"

namespace tb::menu {

namespace {

constexpr float kPi = 3.14159265f;

Vector4 Rgb(float r, float g, float b, float a = 1) {
    return {r / 255.f, g / 255.f, b / 255.f, a};
}

Vector4 Mix(const Vector4& a, const Vector4& b, float t) {
    return a + (b - a) * std::clamp(t, 0.f, 1.f);
}

Vertex V(const Vector3& p, const Vector3& n, const Vector4& c, float emission) {
    Vertex v;
    v.position = p;
    v.normal = n;
    v.color = c;
    v.emission = emission;
    return v;
}

// --- the showroom ------------------------------------------------------------------------

// The studio backdrop: a floor disc that sweeps up in a cove into a tall curved wall behind the
// turntable, lit from low in the middle and falling off to the top and the sides.
MeshPtr Cyclorama() {
    return models::SharedMesh("showroom cyclorama", [] {
        auto m = std::make_shared<Mesh>();
        m->name = "showroom cyclorama";
        constexpr float kFloor = 34.f, kCove = 9.f, kTop = 80.f;
        // The profile from the middle of the floor out and up: (distance from the middle, height).
        std::vector<Vector2> profile = {{0, 0}, {kFloor * 0.5f, 0}, {kFloor, 0}};
        // Six steps of 15 degrees round a quarter circle of radius 9 lead from the flat floor into
        // the upright wall. Step 1 gives (36.33, 0.31) and step 6 gives (43, 9), from where the
        // wall goes straight up.
        for (int k = 1; k <= 6; ++k) {
            const float a = static_cast<float>(k) / 6.f * kPi * 0.5f;
            profile.push_back({kFloor + kCove * std::sin(a), kCove * (1 - std::cos(a))});
        }
        for (float y : {22.f, 45.f, kTop}) profile.push_back({kFloor + kCove, y});
        const Vector4 glow = Rgb(118, 126, 158), floor = Rgb(66, 72, 96), top = Rgb(16, 19, 38);
        // On the floor the colour follows the distance from the middle, above it the height. The
        // power of 0.6 darkens the lower wall sooner: at height 22 of 80 the share is about 0.46
        // instead of 0.28. Both rules give the plain floor colour where they meet, so no seam
        // shows.
        const auto colour = [&](const Vector2& p, float side) {
            Vector4 c =
                p.y <= 0 ? Mix(glow, floor, p.x / kFloor) : Mix(floor, top, std::pow(p.y / kTop, 0.6f));
            return Mix(c, top, side * 0.55f);
        };
        constexpr int kSegments = 36;
        for (int s = 0; s < kSegments; ++s) {
            const float a0 = 2 * kPi * static_cast<float>(s) / kSegments;
            const float a1 = 2 * kPi * static_cast<float>(s + 1) / kSegments;
            // Darker round the sides and front, brightest straight behind the turntable (-z).
            const auto side = [](float a) { return 0.5f - 0.5f * std::cos(a); };
            for (size_t k = 0; k + 1 < profile.size(); ++k) {
                const Vector2 p = profile[k], q = profile[k + 1];
                const auto at = [](const Vector2& pr, float a) {
                    return Vector3(pr.x * std::sin(a), pr.y, -pr.x * std::cos(a));
                };
                const Vector3 a = at(p, a0), b = at(p, a1), c = at(q, a1), d = at(q, a0);
                Vector3 n = glm::cross(b - a, d - a);
                if (glm::length(n) < 1e-6f) n = glm::cross(c - b, a - b);
                n = glm::normalize(n);
                // Wall normals have to point in toward the axis, where the turntable stands; one
                // that points outward is turned round.
                if (glm::dot(n, -Vector3(a.x, 0, a.z)) < 0 && p.y > 0) n = -n;
                // This has to come last: in the innermost ring a and b coincide at the middle, the
                // cross products vanish and the normal is undefined until straight up replaces it
                // here.
                if (p.y <= 0 && q.y <= 0) n = {0, 1, 0};
                // Corners are not shared between quads, so each facet keeps its own normal: 36
                // segments by 11 bands make 396 quads and 1584 vertices.
                const auto base = static_cast<uint32_t>(m->vertices.size());
                const float e = 0.7f;
                m->vertices.push_back(V(a, n, colour(p, side(a0)), e));
                m->vertices.push_back(V(b, n, colour(p, side(a1)), e));
                m->vertices.push_back(V(c, n, colour(q, side(a1)), e));
                m->vertices.push_back(V(d, n, colour(q, side(a0)), e));
                for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m->indices.push_back(base + i);
            }
        }
        m->RecalculateBounds();
        return m;
    });
}

MaterialPtr PoolMaterial() {
    static const MaterialPtr m = [] {
        MaterialPtr mat = MakeMaterial("Ground pool", {1, 1, 1, 1}, Shading::Unlit);
        mat->blend = BlendMode::Alpha;
        mat->renderQueue = 3000;
        mat->bend = false;
        mat->doubleSided = true;  // seen from above whichever way its triangles wind
        return mat;
    }();
    return m;
}

// --- the highway -------------------------------------------------------------------------

constexpr float kSegment = 500.f;
constexpr int kSegments = 3;
constexpr float kBikeX = 7.5f;  // the bike rides the second lane from the right

// Places everything in the piece's own coordinates, so it slides along with the road. Lamps on the
// +x side stand at z = 0, 100 and so on to 400, those opposite at 50 to 450, so the two rows
// alternate, also across the joint to the next piece.
void FillSegment(Transform* seg, int index) {
    models::BuildRoadPiece(seg, kSegment);
    const float side = models::RoadHalfWidth() + 4.f;
    for (int i = 0; i < 5; ++i) {
        const float z = kSegment * static_cast<float>(i) / 5.f;
        models::BuildStreetLamp(seg)->transform()->setLocalPosition({side, 0, z});
        GameObject* left = models::BuildStreetLamp(seg);
        left->transform()->setLocalPosition({-side, 0, z + kSegment / 10.f});
        left->transform()->setLocalEulerAngles({0, 180, 0});
    }
    for (int i = 0; i < 6; ++i) {
        // The seed depends on the piece and the slot alone, so the street comes out the same on
        // each run. For piece 0 and slot 0 it is 3, which puts the building 70 + 111 % 40 = 101
        // units from the middle. The distance stays within 70 to 109, outside the trees at 48.
        const auto seed = static_cast<uint32_t>(index * 17 + i * 5 + 3);
        const float z = kSegment * (static_cast<float>(i) + 0.3f) / 6.f;
        const float off = 70.f + static_cast<float>((seed * 37u) % 40u);
        models::BuildBuilding(seed, seg)->transform()->setLocalPosition({i % 2 == 0 ? off : -off, 0, z});
        models::BuildTree(i % 3, seg)
            ->transform()
            ->setLocalPosition({(i % 2 == 0 ? -1.f : 1.f) * 48.f, 0, z + 30});
    }
}

}  // namespace

GameObject* BuildGroundPool(const char* name, Transform* parent, float radius, Vector4 color) {
    // The colour is baked into the vertices and so belongs in the key. The radius does not,
    // because the disc is built with radius 1 and sized by the scale below. Leaving a channel out
    // would let pools of different colours ask for the same mesh.
    const std::string key = "ground pool " + std::to_string(color.x) + std::to_string(color.y) +
                            std::to_string(color.z) + std::to_string(color.w);
    const MeshPtr mesh = models::SharedMesh(key, [&] {
        auto m = std::make_shared<Mesh>();
        m->name = "ground pool";
        constexpr int kSides = 32;
        Vector4 rim = color;
        rim.w = 0;
        for (int s = 0; s < kSides; ++s) {
            const float a0 = 2 * kPi * static_cast<float>(s) / kSides;
            const float a1 = 2 * kPi * static_cast<float>(s + 1) / kSides;
            const auto base = static_cast<uint32_t>(m->vertices.size());
            m->vertices.push_back(V({0, 0, 0}, {0, 1, 0}, color, 1));
            m->vertices.push_back(V({std::sin(a1), 0, std::cos(a1)}, {0, 1, 0}, rim, 1));
            m->vertices.push_back(V({std::sin(a0), 0, std::cos(a0)}, {0, 1, 0}, rim, 1));
            for (uint32_t i : {0u, 1u, 2u}) m->indices.push_back(base + i);
        }
        m->RecalculateBounds();
        return m;
    });
    GameObject* g = models::CreateModel(name, mesh, {PoolMaterial()}, parent);
    g->transform()->setLocalScale({radius, 1, radius});
    return g;
}

// Sets the same eight global values as ApplyHighwayLook. A value set in only one of the two would
// carry over into the other set after a switch.
void ApplyShowroomLook() {
    RenderSettings::ambientLight = Rgb(150, 156, 190);
    RenderSettings::ambientGroundColor = Rgb(80, 76, 92);
    RenderSettings::fog = true;
    RenderSettings::fogMode = FogMode::Linear;
    RenderSettings::fogColor = Rgb(20, 24, 46);
    RenderSettings::fogStartDistance = 70;
    RenderSettings::fogEndDistance = 260;
    RenderSettings::skybox = nullptr;
}

ShowroomStage BuildShowroomStage() {
    ShowroomStage s;
    s.root = GameObject::Create("ShowroomStage");
    Transform* r = s.root->transform();
    // Just under the turntable's top, so the two never fight over the same depth.
    models::CreateModel("Cyclorama", Cyclorama(), {models::WorldMaterial()}, r)
        ->transform()
        ->setLocalPosition({0, -0.06f, 0});
    // The light pool the spots make on the floor round the turntable.
    BuildGroundPool("LightPool", r, 20.f, Rgb(255, 246, 232, 0.32f))
        ->transform()
        ->setLocalPosition({0, 0.03f, 0});
    GameObject* key = GameObject::Create("KeyLight", r);
    s.key = key->AddComponent<Light>();
    s.key->intensity = 1.1f;
    s.key->color = Rgb(255, 246, 232);
    // From high in front and a little to the right, so the flank the camera sees is lit.
    key->transform()->setEulerAngles({42, 200, 0});
    return s;
}

void HighwayRide::Update() {
    const float dt = Time::unscaledDeltaTime();
    t_ += dt;
    // The road slides back under the bike; a piece gone past the horizon comes round behind
    // the camera, so the street never ends.
    const float span = segmentLength * static_cast<float>(segments.size());
    // Adding the whole span, instead of setting a fixed z, keeps the overshoot and so the joints
    // between the pieces: with a span of 1500 a piece at -1352 goes to 148. One addition is enough
    // as long as a frame's slide is shorter than the span.
    for (Transform* s : segments) {
        Vector3 p = s->localPosition();
        p.z -= speed * dt;
        if (p.z < farZ) p.z += span;
        s->setLocalPosition(p);
    }
    for (Transform* w : wheels) w->Rotate({PlayerBikeTuning::wheelSpeed * -dt, 0, 0});
    if (lean) {
        // Two sines of unlike rates keep the sway from looking like a plain swing; together they
        // reach at most 7 degrees. Both setters overwrite this transform each frame, so the bike's
        // place in its lane is kept on the parent.
        lean->setLocalEulerAngles({0, 0, 5.f * std::sin(t_ * 0.7f) + 2.f * std::sin(t_ * 1.9f)});
        lean->setLocalPosition({1.2f * std::sin(t_ * 0.35f), 0, 0});
    }
}

void ApplyHighwayLook() {
    RenderSettings::ambientLight = Rgb(120, 110, 160);
    RenderSettings::ambientGroundColor = Rgb(70, 48, 56);
    RenderSettings::fog = true;
    RenderSettings::fogMode = FogMode::Linear;
    RenderSettings::fogColor = Rgb(210, 118, 98);
    RenderSettings::fogStartDistance = 380;
    RenderSettings::fogEndDistance = 1500;
    static const MaterialPtr sky =
        MakeSkyMaterial("Dusk sky", Rgb(28, 32, 82), Rgb(246, 138, 90), Rgb(60, 36, 52));
    RenderSettings::skybox = sky;
}

Highway BuildHighway() {
    Highway h;
    h.root = GameObject::Create("MenuHighway");
    // Far from the showroom, so neither set's camera ever sees the other.
    h.root->transform()->setPosition({6000, 0, 0});
    Transform* r = h.root->transform();
    models::CreateModel("Ground", models::Box({1400, 0.2f, 1800}, Rgb(34, 44, 40)), {models::WorldMaterial()},
                        r)
        ->transform()
        ->setLocalPosition({0, -0.6f, -600});
    GameObject* sunDisc = models::CreateModel("SunDisc", models::Cylinder(70, 1, 24, Rgb(255, 196, 120)),
                                              {models::GlowMaterial()}, r);
    sunDisc->transform()->setLocalPosition({-120, 45, -1050});
    sunDisc->transform()->setLocalEulerAngles({90, 0, 0});
    auto* ride = h.root->AddComponent<HighwayRide>();
    ride->segmentLength = kSegment;
    // Piece 0 starts at z = -350, piece 1 at -850 and piece 2 at -1350, so they lie end to end
    // from the horizon to 150, past the camera at 24.
    for (int i = 0; i < kSegments; ++i) {
        GameObject* seg = GameObject::Create("Stretch" + std::to_string(i), r);
        // From just behind the camera away to the horizon.
        seg->transform()->setLocalPosition(
            {0, 0, ride->farZ + kSegment * static_cast<float>(kSegments - 1 - i)});
        FillSegment(seg->transform(), i);
        ride->segments.push_back(seg->transform());
    }
    h.bike = models::BuildBikeWithRider(0, 0, r);
    h.bike->transform()->setLocalPosition({kBikeX, 0, 0});
    ride->lean = h.bike->transform()->FindDeep("BikeChild");
    for (const char* w : {"FrontWheel", "RearWheel"})
        if (Transform* wheel = h.bike->transform()->FindDeep(w)) ride->wheels.push_back(wheel);
    BuildGroundPool("BikeShadow", h.bike->transform(), 1.f, {0, 0, 0, 0.45f})
        ->transform()
        ->setLocalScale({2.6f, 1, 6.5f});
    h.ride = ride;

    GameObject* cam = GameObject::Create("MenuCamera", r);
    h.camera = cam->AddComponent<Camera>();
    h.camera->fieldOfView = 46.f;
    h.camera->nearClipPlane = 0.5f;
    h.camera->farClipPlane = 1600.f;
    h.camera->backgroundColor = Rgb(28, 32, 82);
    // Low, ahead of the bike and to its right: it comes on toward the viewer below the title,
    // the road running back into the sunset.
    cam->transform()->setLocalPosition({kBikeX + 11.f, 4.6f, 24.f});
    // LookAt is given a world position, hence TransformPoint: the target's local x of 20 is 6020
    // in the world.
    cam->transform()->LookAt(r->TransformPoint({kBikeX + 12.5f, 5.6f, -30.f}));

    GameObject* sun = GameObject::Create("Sun", r);
    h.sun = sun->AddComponent<Light>();
    h.sun->intensity = 1.0f;
    h.sun->color = Rgb(255, 196, 150);
    sun->transform()->setEulerAngles({22, 250, 0});
    return h;
}

// Dresses the highway's bike by the same paint and outfit rules as the garage's material lists, so
// the chosen bike looks alike in both. Parts are found by name and skipped when absent; for the
// speed, an index outside the table is clamped to its ends.
void RideBike(const Highway& h, int garageIndex) {
    if (!h.bike) return;
    models::ShapeBike(h.bike, models::GarageBikeKind(garageIndex));
    if (Transform* body = h.bike->transform()->FindDeep("Body"))
        if (auto* r = body->gameObject()->GetComponent<MeshRenderer>())
            r->setSharedMaterial(models::BikePaint(garageIndex));
    if (Transform* hips = h.bike->transform()->FindDeep("hips"))
        if (auto* r = hips->gameObject()->GetComponent<MeshRenderer>())
            PaintRider(*r, models::RiderOutfit(garageIndex % models::outfitCount()));
    if (h.ride) {
        const auto& speeds = playerBIKEControl::kBikeSpeeds;
        h.ride->speed =
            speeds[static_cast<size_t>(std::clamp(garageIndex, 0, static_cast<int>(speeds.size()) - 1))] *
            PlayerBikeTuning::turnSpeed;
    }
}

void StageSwitch::OnEnable() {
    AppServices::SetIdleFrameRate(kIdleFrameRate);
}

void StageSwitch::OnDisable() {
    AppServices::SetIdleFrameRate(0);
}

void StageSwitch::Update() {
    const int want = garageSet && garageSet->activeSelf() ? 1 : 0;
    // Checked before the early return, because the choice can change while the set on show does
    // not. On leaving the garage it also runs before the highway is turned on, so the bike is
    // already dressed when it appears.
    if (want == 0 && bike_ != UpgradePage::SelecetedBikeNo) {
        bike_ = UpgradePage::SelecetedBikeNo;
        RideBike(highway, bike_);
    }
    // shown_ starts at -1, which matches neither set, so the first Update applies one of them in
    // full.
    if (want == shown_) return;
    shown_ = want;
    if (showroom.root) showroom.root->SetActive(want == 1);
    // Only the camera component is switched, not its object, which also carries the menu's
    // AudioListener.
    if (showroomCamera) showroomCamera->setEnabled(want == 1);
    if (highway.root) highway.root->SetActive(want == 0);
    if (want == 1) {
        ApplyShowroomLook();
        if (onGarageOpened) onGarageOpened();
    } else {
        ApplyHighwayLook();
    }
}

}  // namespace tb::menu
