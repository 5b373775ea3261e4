/*
 * Builds the scenery that themes share, either as meshes baked by a MeshBuilder or as objects
 * placed under a parent transform. Emission and submesh are builder state, so a shape takes
 * whatever was set before it was added. Pieces are laid out along z from -kPieceBack, with x
 * measured from the road's centre and s as -1 for the left side and 1 for the right. Random
 * choices come from the caller's Rng, so adding or reordering a draw changes what later draws
 * give.
 */
#include "track/SceneryProps.h"

#include <cmath>
#include <string>

#include "content/Models.h"
#include "platform/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "track/BikeAnimations.h"
#include "track/rockRotate.h"
#include "track/sideStaticObjects.h"

namespace tb::track::scenery {

namespace {
constexpr int kLooseProps = 6;  // rocks or trees per piece with a rockRotate of their own
}  // namespace

MeshPtr RoadMesh(const Look& L) {
    MeshBuilder b;
    const float hw = kRoadHalfWidth;
    const int n = static_cast<int>(kPieceLength / kSeg);
    for (int i = 0; i < n; ++i) {
        const float z0 = -kPieceBack + kSeg * static_cast<float>(i), z1 = z0 + kSeg;
        Ground(b, -hw, hw, z0, z1, 0, (i % 2) ? L.asphalt : Shade(L.asphalt, 0.93f));
        for (float s : {-1.f, 1.f}) {
            Ground(b, s * (hw - 1.6f), s * (hw - 0.8f), z0, z1, 0.03f, L.edgeLine);
            // Dashed lane lines: 12 painted, 28 open.
            if (i % 2 == 0)
                Ground(b, s * models::kLaneWidth - 0.4f, s * models::kLaneWidth + 0.4f, z0 + 2, z0 + 14,
                       0.03f, L.edgeLine);
            Ground(b, s * 0.3f, s * 0.9f, z0, z1, 0.03f, L.centreLine);
            // Kerb blocks alternate colour every half segment; only their top and the face towards
            // the road can ever be seen.
            for (int k = 0; k < 2; ++k) {
                const float kz0 = z0 + kSeg * 0.5f * static_cast<float>(k), kz1 = kz0 + kSeg * 0.5f;
                // i * 2 is even, so k alone decides: kerbB comes first in each segment and kerbA
                // second, which keeps the blocks alternating across segment joints.
                const Vector4& c = ((i * 2 + k) % 2) ? L.kerbA : L.kerbB;
                Ground(b, s * hw, s * (hw + kKerb), kz0, kz1, 0.6f, c);
                const float x = s * hw;
                Face(b, {x, 0, kz0}, {x, 0, kz1}, {x, 0.6f, kz1}, {x, 0.6f, kz0}, {-s, 0, 0},
                     Shade(c, 0.85f));
            }
            const float a = hw + kKerb, c = a + L.shoulderWidth, mid = 150.f;
            Ground(b, s * a, s * c, z0, z1, L.shoulderHeight, L.shoulder);
            const Vector4 g = ((i / 3) % 2) ? L.ground : Shade(L.ground, 0.95f);
            Ground(b, s * c, s * mid, z0, z1, -0.05f, g);
            Ground(b, s * mid, s * kGroundEdge, z0, z1, -0.05f, L.groundFar);
        }
    }
    return b.Build(std::string("road ") + L.name);
}

Matrix4 PropAt(Rng& r, float x, float z, float scale) {
    // The matrices apply from right to left: scale, then turn, then move, so neither scale nor
    // heading shifts the prop away from x and z. A draw of 9 gives 90 degrees.
    const float heading = glm::radians(10.f * static_cast<float>(r.Int(0, 35)));
    return glm::scale(glm::rotate(glm::translate(Matrix4(1.f), {x, 0, z}), heading, {0, 1, 0}),
                      {scale, scale, scale});
}

// Even k goes left and odd k right: SignSpot(46, 1) gives x = 46, 750 past the piece's back end.
Vector3 SignSpot(float x, int k) {
    const float s = (k % 2) ? 1.f : -1.f;
    return {s * x, 0, -kPieceBack + 250.f + 500.f * static_cast<float>(k)};
}
void SignPoles(MeshBuilder& b, float x) {
    for (int k = 0; k < kSignsPerPiece; ++k) {
        const Vector3 p = SignSpot(x, k);
        // Centre 15 and height 30 put the foot on the ground and the top at 30, where a 7-high
        // sign centred at kSignHeight, 33.5, begins.
        b.Box({p.x, 15.f, p.z}, {1.2f, 30.f, 1.2f}, Rgb(0.3f, 0.3f, 0.33f));
    }
}

// Built around its own origin so that it turns about its middle. The stripes are 0.2 thick and
// centred 0.05 outside the panel's faces, so they stand 0.15 proud.
MeshPtr TotemSign(const Vector4& panel, const Vector4& stripe) {
    MeshBuilder b;
    b.Box({0, 0, 0}, {10.f, 7.f, 10.f}, panel);
    b.SetEmission(1.f);
    for (float s : {-1.f, 1.f}) {
        b.Box({0, 0, s * 5.05f}, {8.f, 2.f, 0.2f}, stripe);
        b.Box({s * 5.05f, 0, 0}, {0.2f, 2.f, 8.f}, stripe);
    }
    b.SetEmission(0);
    return b.Build("spinning sign");
}

void AddLooseProps(Transform* piece, Rng& r, const MaterialPtr& world, const char* name,
                   const std::vector<MeshPtr>& meshes) {
    for (int k = 0; k < kLooseProps; ++k) {
        const float s = (k % 2) ? 1.f : -1.f;
        // One prop per sixth of the piece, kept to the middle 60 percent of its slot: k = 2 lands
        // between 2.2 and 2.8 slots, so neighbours stay at least 0.4 of a slot apart.
        const float z = -kPieceBack + (kPieceLength / kLooseProps) * (static_cast<float>(k) + r(0.2f, 0.8f));
        // meshes must not be empty, since the index is drawn from 0 to size - 1. A mesh listed
        // twice is twice as likely.
        const MeshPtr& mesh = meshes[static_cast<size_t>(r.Int(0, static_cast<int>(meshes.size()) - 1))];
        GameObject* prop = Model(name, mesh, {world}, piece, {s * r(44.f, 70.f), 0, z});
        const float scale = r(0.8f, 1.4f);
        prop->transform()->setLocalScale({scale, scale, scale});
        prop->AddComponent<rockRotate>();
    }
}

MeshPtr BackdropMesh(Rng& r, const std::function<float(MeshBuilder&, Rng&, float)>& silhouette) {
    MeshBuilder b;
    for (float x = -1500.f; x < 1500.f;) {
        if (std::abs(x) < 70.f) {  // keep the road's vanishing point open
            x += 60.f;
            continue;
        }
        // The returned x must be larger than the one passed in, or the loop never ends.
        x = silhouette(b, r, x);
    }
    return b.Build("backdrop");
}

MeshPtr FinishArch(const Vector4& pillar) {
    MeshBuilder b;
    const float x = kRoadHalfWidth + 6.f;
    for (float s : {-1.f, 1.f}) b.Box({s * x, 24.f, 0}, {4.f, 48.f, 4.f}, pillar);
    b.Box({0, 46.f, 0}, {2 * x + 4.f, 8.f, 3.f}, pillar);
    // The banner and the strip on the road form a second submesh, so they can take a different
    // material from the pillars. The banner sits 0.1 in front of the beam, facing riders who come
    // along +z.
    b.BeginSubMesh();
    Face(b, {-x, 42.5f, -1.6f}, {x, 42.5f, -1.6f}, {x, 49.5f, -1.6f}, {-x, 49.5f, -1.6f}, {0, 0, -1},
         {1, 1, 1, 1});
    Ground(b, -kRoadHalfWidth, kRoadHalfWidth, -3.f, 3.f, 0.06f, {1, 1, 1, 1});
    return b.Build("finish arch");
}

MeshPtr FinishGantry(const Vector4& steel, const Vector4& flag) {
    MeshBuilder b;
    const float x = kRoadHalfWidth + 8.f;
    for (float s : {-1.f, 1.f}) {
        for (float dz : {-3.f, 3.f})
            for (float dx : {-3.f, 3.f}) b.Box({s * x + dx, 32.f, dz}, {1.2f, 64.f, 1.2f}, steel);
        for (float y = 6.f; y < 64.f; y += 8.f) b.Box({s * x, y, 0}, {7.f, 0.8f, 7.f}, steel);
        b.Cylinder({s * x, 70.f, 0}, 0.4f, 0.4f, 12.f, 4, steel, true, 1);
        // Each flag is two triangles with opposite winding, so it shows from both sides.
        b.Triangle({s * x, 76.f, 0}, {s * x + s * 9.f, 73.f, 0}, {s * x, 70.f, 0}, flag);
        b.Triangle({s * x, 70.f, 0}, {s * x + s * 9.f, 73.f, 0}, {s * x, 76.f, 0}, flag);
    }
    b.Box({0, 58.f, 0}, {2 * x + 7.f, 3.f, 7.f}, steel);
    b.Box({0, 40.f, 0}, {2 * x + 7.f, 3.f, 7.f}, steel);
    b.SetEmission(1.f);
    for (float lx = -x + 6.f; lx < x - 4.f; lx += 6.f)
        b.Box({lx, 38.f, -3.8f}, {2.f, 1.2f, 0.6f}, Rgb(1.f, 0.95f, 0.75f));
    b.SetEmission(0);
    b.BeginSubMesh();
    Face(b, {-x + 4, 43.f, -3.6f}, {x - 4, 43.f, -3.6f}, {x - 4, 55.f, -3.6f}, {-x + 4, 55.f, -3.6f},
         {0, 0, -1}, {1, 1, 1, 1});
    Ground(b, -kRoadHalfWidth, kRoadHalfWidth, -4.f, 4.f, 0.06f, {1, 1, 1, 1});
    return b.Build("finish gantry");
}

void BuildShowBike(int theme, float x, const Vector4& stripe, Transform* root, const Mats& m) {
    GameObject* stand = GameObject::Create("BikeStand", root);
    stand->transform()->setLocalPosition({x, 0, 150.f});
    stand->transform()->setLocalEulerAngles({0, 35.f, 0});
    // The stripe colour is baked into the mesh, so the key includes the theme.
    const MeshPtr podium = Once("stand " + std::to_string(theme), [&] {
        MeshBuilder b;
        b.Box({0, 0.75f, 0}, {9.f, 1.5f, 15.f}, Rgb(0.2f, 0.2f, 0.24f));
        b.SetEmission(1.f);
        b.Box({0, 1.55f, 0}, {9.2f, 0.15f, 15.2f}, stripe);
        b.SetEmission(0);
        return b.Build("bike stand");
    });
    stand->AddComponent<MeshRenderer>(podium, m.world);
    stand->AddComponent<sideStaticObjects>();
    GameObject* bike = models::BuildBikeWithRider(theme + 1, theme + 2, stand->transform());
    bike->setName("ShowBike");
    bike->transform()->setLocalPosition({0, 1.6f, 0});
    auto* show = bike->AddComponent<BikeAnimations>();
    // Without that child, nitro keeps its default.
    if (Transform* flame = bike->transform()->FindDeep("NitroEffect")) show->nitro = flame->gameObject();
}

}  // namespace tb::track::scenery
