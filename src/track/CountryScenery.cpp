// The countryside: rolling hills, wooden fences along both verges, a river on the right whose
// water flows, pines and leafy trees; snow-capped mountains on the horizon.
#include <array>
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "track/SceneryProps.h"
#include "track/ThemeScenery.h"
#include "track/scrollUv.h"

namespace tb::track::scenery {

namespace {

// Shared by SignPoles and the theme's signX, so that the poles and the reported sign position stay
// together.
constexpr float kSignX = 44.f;
constexpr float kRiverNear = 85.f, kRiverFar = 135.f;  // on the right of the road

// Adds one tree with its foot at the origin of `at`: an even variant gives a pine, an odd one a
// leafy tree. The builder's transform is reset at the end, or whatever is added next would be
// displaced too.
void TreeInto(MeshBuilder& b, int variant, const Matrix4& at) {
    b.SetTransform(at);
    const Vector4 bark = Rgb(0.42f, 0.3f, 0.2f);
    if (variant % 2 == 0) {  // pine
        b.Cylinder({0, 3.f, 0}, 1.1f, 0.9f, 6.f, 6, bark, true, 1);
        const Vector4 needles = Rgb(0.16f, 0.4f, 0.22f);
        // The three cones overlap so that no gap shows between them: they span heights 4.5 to
        // 17.5, 12.5 to 23.5 and 20 to 28, and the lowest starts below the trunk's top at 6.
        b.Cylinder({0, 11.f, 0}, 8.f, 0.f, 13.f, 7, needles, true, 1);
        b.Cylinder({0, 18.f, 0}, 6.f, 0.f, 11.f, 7, Shade(needles, 1.1f), true, 1);
        b.Cylinder({0, 24.f, 0}, 4.f, 0.f, 8.f, 7, Shade(needles, 1.2f), true, 1);
    } else {  // round leafy tree
        b.Cylinder({0, 5.f, 0}, 1.3f, 1.f, 10.f, 6, bark, true, 1);
        b.Sphere({0, 15.f, 0}, 7.5f, 4, 7, Rgb(0.3f, 0.55f, 0.2f));
        b.Sphere({3.f, 12.f, 2.f}, 4.5f, 3, 6, Rgb(0.35f, 0.6f, 0.22f));
    }
    b.ResetTransform();
}

// The random choices all come from `r`, so adding, dropping or moving a draw changes everything
// placed after it.
MeshPtr Scenery(Rng& r, int piece) {
    MeshBuilder b;
    const float zEnd = kPieceLength - kPieceBack;
    static const std::array<Vector4, 3> hills = {Rgb(0.32f, 0.55f, 0.26f), Rgb(0.27f, 0.5f, 0.3f),
                                                 Rgb(0.4f, 0.6f, 0.3f)};
    for (float s : {-1.f, 1.f})
        for (float z = -kPieceBack + r(0.f, 100.f); z < zEnd; z += r(120.f, 260.f)) {
            const float radius = r(70.f, 190.f), h = r(25.f, 80.f);
            // The centre is lowered by 2 to sink the foot of the hill into the ground: a height of
            // 40 reaches from -2 to 38.
            b.Cylinder({s * r(230.f, 480.f), h * 0.5f - 2.f, z}, radius, radius * 0.25f, h, 7, r.Pick(hills),
                       false, 1);
        }
    // Wooden fences along both verges, and the river's banks.
    const Vector4 wood = Rgb(0.5f, 0.36f, 0.22f);
    for (float s : {-1.f, 1.f}) {
        const float x = s * 40.f;
        for (float z = -kPieceBack; z < zEnd; z += 10.f) b.Box({x, 2.f, z}, {0.7f, 4.f, 0.7f}, wood);
        LongBox(b, x, 3.2f, -kPieceBack, zEnd, {0.4f, 0.6f, 0}, wood);
        LongBox(b, x, 1.6f, -kPieceBack, zEnd, {0.4f, 0.6f, 0}, wood);
    }
    // The count is rounded down, so the strips reach the end of the piece only if kPieceLength is
    // a multiple of kSeg.
    for (int i = 0; i < static_cast<int>(kPieceLength / kSeg); ++i) {
        const float z0 = -kPieceBack + kSeg * static_cast<float>(i), z1 = z0 + kSeg;
        // The bank runs beneath the water as well, from x 79 to 141 at height 0.05; RiverMesh lies
        // at 0.15, which leaves 6 units of bank showing on each side.
        Ground(b, kRiverNear - 6.f, kRiverFar + 6.f, z0, z1, 0.05f, Rgb(0.52f, 0.45f, 0.32f));
    }
    for (float s : {-1.f, 1.f})
        for (float z = -kPieceBack + r(0.f, 20.f); z < zEnd; z += r(25.f, 70.f)) {
            float x = s * r(48.f, 210.f);
            // A tree that would stand in the river or within 10 units of it moves 75 units
            // outwards: x 100 becomes 175. Trees on the left have a negative x and never meet the
            // test.
            if (x > kRiverNear - 10.f && x < kRiverFar + 10.f) x += kRiverFar - kRiverNear + 25.f;
            const int v = r.Int(0, 1);
            TreeInto(b, v, PropAt(r, x, z, r(0.8f, 1.5f)));
        }
    SignPoles(b, kSignX);
    return b.Build("country scenery " + std::to_string(piece));
}

// Uses the same strip lengths as the banks in Scenery, so the two surfaces line up along the
// piece.
MeshPtr RiverMesh() {
    MeshBuilder b;
    for (int i = 0; i < static_cast<int>(kPieceLength / kSeg); ++i) {
        const float z0 = -kPieceBack + kSeg * static_cast<float>(i), z1 = z0 + kSeg;
        Ground(b, kRiverNear, kRiverFar, z0, z1, 0.15f, {1, 1, 1, 1});
    }
    return b.Build("river");
}

// The identity matrix leaves the tree at the origin, ready to be placed as a separate object. The
// name follows the same even and odd test as TreeInto.
MeshPtr TreeMesh(int variant) {
    MeshBuilder b;
    TreeInto(b, variant, Matrix4(1.f));
    return b.Build(variant % 2 == 0 ? "pine" : "leafy tree");
}

void PieceProps(Transform* piece, Rng& r, Mats& m) {
    // Both statics are built on the first call and shared by all later pieces; only the objects
    // that show them are made anew.
    static const std::vector<MeshPtr> trees = {TreeMesh(0), TreeMesh(1)};
    static const Chunks river = SplitAlongZ(RiverMesh());
    AddLooseProps(piece, r, m.world, "Tree", trees);
    for (const MeshPtr& part : river) Model("River", part, {m.water}, piece, {0, 0, 0});
}

// One driver for the shared water: every length of river, in whichever piece, flows alike.
void ThemeProps(Transform* root, Mats& m) {
    auto* flow = GameObject::Create("RiverFlow", root)->AddComponent<scrollUv>();
    // This must be the same material that PieceProps gives the river models, or the visible water
    // would not scroll.
    flow->mat = m.water;
    flow->uvAnimationRate = {0.05f, -0.35f};
}

// Mountains with snow on their peaks.
float Silhouette(MeshBuilder& b, Rng& r, float x) {
    const float w = r(220.f, 420.f), h = r(140.f, 300.f);
    const float cx = x + w * 0.5f, cz = r(0.f, 150.f);
    b.Cylinder({cx, h * 0.5f, cz}, w * 0.5f, 0.f, h, 6, Rgb(0.36f, 0.46f, 0.58f), false, 1);
    // The snow cap shares the mountain's tip and starts at 0.72 of its height. There the
    // mountain's radius has shrunk to 0.28 of its foot, so 0.29 keeps the snow just outside the
    // rock: for w 300 it is 43.5 against 42.
    b.Cylinder({cx, h * 0.86f, cz}, w * 0.5f * 0.29f, 0.f, h * 0.28f, 6, Rgb(0.92f, 0.94f, 0.98f), false, 1);
    // Advancing by less than the full width makes neighbours overlap: a mountain 300 wide moves
    // the next start by 180.
    return x + w * 0.6f;
}

}  // namespace

const ThemeScenery& CountryScenery() {
    // Built once, on the first call, so the returned reference stays valid afterwards. The named
    // fields must keep the order in which ThemeScenery declares them.
    static const ThemeScenery t{
        .look = {"Country", Rgb(0.26f, 0.27f, 0.29f), Rgb(0.95f, 0.95f, 0.95f), Rgb(0.98f, 0.85f, 0.2f),
                 Rgb(0.2f, 0.42f, 0.85f), Rgb(0.95f, 0.95f, 0.95f), Rgb(0.55f, 0.5f, 0.4f),
                 Rgb(0.36f, 0.62f, 0.27f), Rgb(0.3f, 0.55f, 0.25f), 5.f, 0.05f, Rgb(0.2f, 0.45f, 0.9f),
                 Rgb(0.76f, 0.88f, 0.98f), Rgb(0.38f, 0.55f, 0.33f), Rgb(0.74f, 0.85f, 0.93f)},
        .stripe = Rgb(1.f, 0.95f, 0.4f),
        .steel = Rgb(0.45f, 0.35f, 0.25f),
        .flag = Rgb(0.95f, 0.85f, 0.2f),
        .signX = kSignX,
        .showBikeX = -52.f,
        .scenery = Scenery,
        .silhouette = Silhouette,
        .pieceProps = PieceProps,
        .themeProps = ThemeProps,
    };
    return t;
}

}  // namespace tb::track::scenery
