// The desert: mesas far off, cacti and boulders by the road, telegraph poles along the right;
// a few loose rocks near the road and a ridge of mesas on the horizon.
#include <array>
#include <string>
#include <vector>

#include "track/SceneryProps.h"
#include "track/ThemeScenery.h"

namespace tb::track::scenery {

namespace {

// Goes both to SignPoles and to the theme's signX; the two must agree.
constexpr float kSignX = 44.f;

// A boulder of one of three shapes, standing on the ground at `at`.
void RockInto(MeshBuilder& b, int variant, const Matrix4& at) {
    static const std::array<Vector4, 3> col = {Rgb(0.66f, 0.42f, 0.3f), Rgb(0.55f, 0.45f, 0.38f),
                                               Rgb(0.74f, 0.5f, 0.34f)};
    // These act as half sizes, because they stretch a sphere of radius 1.
    static const std::array<Vector3, 3> scale = {Vector3(9, 5, 7), Vector3(5, 7, 5), Vector3(12, 4, 9)};
    // The remainder keeps the index within the three shapes whatever the variant; 4 gives shape 1.
    const size_t v = static_cast<size_t>(variant) % 3;
    // Read from the right: the sphere is stretched, lifted, then placed by `at`. Lifting by only
    // 0.6 of the half height sinks the underside: shape 0 spans heights -2 to 8.
    b.SetTransform(at * glm::scale(glm::translate(Matrix4(1.f), {0, scale[v].y * 0.6f, 0}), scale[v]));
    b.Sphere({0, 0, 0}, 1.f, 3, 5 + static_cast<int>(v), col[v]);
    // A second stone at 0.45 of the size leans against the first, again starting from `at`; for
    // shape 0 its centre is 5.4 to the side and 1.5 up.
    b.SetTransform(at * glm::scale(glm::translate(Matrix4(1.f), {scale[v].x * 0.6f, scale[v].y * 0.3f, 1.f}),
                                   scale[v] * 0.45f));
    b.Sphere({0, 0, 0}, 1.f, 3, 5, Shade(col[v], 0.9f));
    b.ResetTransform();
}

void Mesa(MeshBuilder& b, Rng& r, float x, float z) {
    static const std::array<Vector4, 4> rock = {Rgb(0.72f, 0.36f, 0.2f), Rgb(0.8f, 0.45f, 0.26f),
                                                Rgb(0.66f, 0.32f, 0.22f), Rgb(0.85f, 0.55f, 0.33f)};
    const float radius = r(40.f, 95.f), h = r(40.f, 130.f);
    const int sides = r.Int(5, 7);
    const Vector4 c = r.Pick(rock);
    // The foot sits 1 below the ground, so a height of 100 spans -1 to 99.
    b.Cylinder({x, h * 0.5f - 1.f, z}, radius, radius * r(0.7f, 0.85f), h, sides, c, true, 1);
    if (r.Chance(0.6f)) {
        const float h2 = h * r(0.25f, 0.5f);
        // The upper tier starts exactly where the lower one ends: with h 100 and h2 40 it spans 99
        // to 139. It reuses `sides` so that both tiers have the same outline.
        b.Cylinder({x + r(-8.f, 8.f), h + h2 * 0.5f - 1.f, z + r(-8.f, 8.f)}, radius * 0.5f, radius * 0.38f,
                   h2, sides, Shade(c, 1.08f), true, 1);
    }
}

void Cactus(MeshBuilder& b, Rng& r, float x, float z) {
    const Vector4 green = Rgb(0.3f, 0.5f, 0.26f);
    const float h = r(14.f, 26.f);
    b.Cylinder({x, h * 0.5f, z}, 1.6f, 1.3f, h, 6, green, true, 1);
    for (float s : {-1.f, 1.f}) {
        // Each arm is decided separately, so a cactus may have none, one or two. A skipped arm
        // also skips its three draws, which shifts the random values used by everything after it.
        if (!r.Chance(0.7f)) continue;
        const float y = h * r(0.4f, 0.6f), len = r(3.f, 5.f), up = r(4.f, 8.f);
        // The arm runs from the stem's centre out to `len`, and the upright part rises from there:
        // y 10 and up 6 give a tip at 16.
        b.Box({x + s * len * 0.5f, y, z}, {len, 1.8f, 1.8f}, green);
        b.Cylinder({x + s * len, y + up * 0.5f, z}, 1.1f, 0.9f, up, 6, green, true, 1);
    }
}

MeshPtr Scenery(Rng& r, int piece) {
    MeshBuilder b;
    const float zEnd = kPieceLength - kPieceBack;
    for (float s : {-1.f, 1.f}) {
        // Mesas start at 230 from the road's centre line and cacti end at 130, so their centres
        // never share the same band.
        for (float z = -kPieceBack + r(0.f, 80.f); z < zEnd; z += r(150.f, 320.f))
            Mesa(b, r, s * r(230.f, 500.f), z);
        for (float z = -kPieceBack + r(0.f, 30.f); z < zEnd; z += r(30.f, 70.f))
            Cactus(b, r, s * r(46.f, 130.f), z);
    }
    for (float s : {-1.f, 1.f})
        for (float z = -kPieceBack + r(0.f, 60.f); z < zEnd; z += r(70.f, 160.f)) {
            // The shape is drawn before the position and the scale; changing that order would
            // change the layout for the same random sequence.
            const int v = r.Int(0, 2);
            const float x = s * r(42.f, 160.f);
            RockInto(b, v, PropAt(r, x, z, r(0.7f, 1.6f)));
        }
    SignPoles(b, kSignX);
    // Telegraph poles along the right of the road.
    for (float z = -kPieceBack + 40.f; z < zEnd; z += 100.f) {
        b.Box({48.f, 14.f, z}, {1.f, 28.f, 1.f}, Rgb(0.42f, 0.3f, 0.2f));
        // The crossbar spans x 43.5 to 52.5, 2 units below the pole's top.
        b.Box({48.f, 26.f, z}, {9.f, 0.8f, 0.8f}, Rgb(0.42f, 0.3f, 0.2f));
    }
    return b.Build("desert scenery " + std::to_string(piece));
}

MeshPtr RockMesh(int variant) {
    MeshBuilder b;
    // Left at the origin, since each loose rock gets its place from its own object.
    RockInto(b, variant, Matrix4(1.f));
    return b.Build("rock " + std::to_string(variant));
}

void PieceProps(Transform* piece, Rng& r, Mats& m) {
    // Made once and reused for every piece.
    static const std::vector<MeshPtr> rocks = {RockMesh(0), RockMesh(1), RockMesh(2)};
    AddLooseProps(piece, r, m.world, "Rock", rocks);
}

// Mesas.
float Silhouette(MeshBuilder& b, Rng& r, float x) {
    const float w = r(90.f, 240.f), h = r(35.f, 140.f);
    b.Cylinder({x + w * 0.5f, h * 0.5f, r(0.f, 150.f)}, w * 0.5f, w * 0.4f, h, 6,
               r.Chance(0.5f) ? Rgb(0.55f, 0.25f, 0.18f) : Rgb(0.62f, 0.34f, 0.22f), true, 1);
    // The step may be shorter or longer than the mesa, so the ridge has both overlaps and gaps: a
    // width of 100 moves the next start by 70 to 130.
    return x + w * r(0.7f, 1.3f);
}

}  // namespace

const ThemeScenery& DesertScenery() {
    // Created on the first call and kept. themeProps is null because this theme has no shared
    // material to animate.
    static const ThemeScenery t{
        .look = {"Desert", Rgb(0.3f, 0.28f, 0.27f), Rgb(0.95f, 0.93f, 0.86f), Rgb(0.98f, 0.78f, 0.15f),
                 Rgb(0.85f, 0.33f, 0.12f), Rgb(0.95f, 0.9f, 0.8f), Rgb(0.72f, 0.58f, 0.42f),
                 Rgb(0.88f, 0.7f, 0.47f), Rgb(0.84f, 0.63f, 0.42f), 6.f, 0.05f, Rgb(0.23f, 0.47f, 0.85f),
                 Rgb(0.99f, 0.84f, 0.62f), Rgb(0.82f, 0.62f, 0.42f), Rgb(0.96f, 0.8f, 0.62f)},
        .stripe = Rgb(1.f, 0.55f, 0.1f),
        .steel = Rgb(0.6f, 0.42f, 0.3f),
        .flag = Rgb(0.95f, 0.3f, 0.1f),
        .signX = kSignX,
        .showBikeX = -52.f,
        .scenery = Scenery,
        .silhouette = Silhouette,
        .pieceProps = PieceProps,
        .themeProps = nullptr,
    };
    return t;
}

}  // namespace tb::track::scenery
