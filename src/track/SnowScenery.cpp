// The snowy pass: the road cleared between snow banks and guard rails, red-and-white marker
// poles, snow-laden pines, wooden chalets with lit windows and rock outcrops under snow; high
// white peaks on the horizon.
#include <array>
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "track/SceneryProps.h"
#include "track/ThemeScenery.h"

namespace tb::track::scenery {

namespace {

// Shared by the baked poles and by signX below, so the signs stay over their poles.
constexpr float kSignX = 46.f;
const Vector4 kSnow = Rgb(0.93f, 0.95f, 0.99f);
const Vector4 kSnowShade = Rgb(0.8f, 0.85f, 0.93f);

// A pine with snow lying on each tier.
void PineInto(MeshBuilder& b, const Matrix4& at) {
    b.SetTransform(at);
    b.Cylinder({0, 2.5f, 0}, 1.f, 0.8f, 5.f, 6, Rgb(0.36f, 0.26f, 0.18f), true, 1);
    const Vector4 needles = Rgb(0.12f, 0.3f, 0.22f);
    // Each row is centre height, radius and height. The tiers overlap: they span 3 to 15, 11 to 21
    // and 18 to 26.
    const float tiers[3][3] = {{9.f, 7.5f, 12.f}, {16.f, 5.6f, 10.f}, {22.f, 3.8f, 8.f}};
    for (const auto& t : tiers) {
        b.Cylinder({0, t[0], 0}, t[1], 0.f, t[2], 7, needles, true, 1);
        // On the first tier the snow's rim lies at 7.44 with radius 5.4, where the needles have
        // narrowed to about 4.7, so it shows outside them; its tip stops just below theirs.
        b.Cylinder({0, t[0] + t[2] * 0.18f, 0}, t[1] * 0.72f, 0.f, t[2] * 0.62f, 7, kSnow, false, 1);
    }
    b.ResetTransform();
}

void ChaletInto(MeshBuilder& b, Rng& r, const Matrix4& at) {
    b.SetTransform(at);
    const Vector4 wood = r.Chance(0.5f) ? Rgb(0.5f, 0.32f, 0.2f) : Rgb(0.42f, 0.28f, 0.2f);
    b.Box({0, 6.f, 0}, {22.f, 12.f, 16.f}, wood);
    // A steep roof under snow, overhanging the walls.
    b.Triangle({-13.f, 12.f, -9.f}, {0, 22.f, -9.f}, {13.f, 12.f, -9.f}, Shade(wood, 0.8f));
    b.Triangle({13.f, 12.f, 9.f}, {0, 22.f, 9.f}, {-13.f, 12.f, 9.f}, Shade(wood, 0.8f));
    b.Quad({-13.f, 12.f, -9.f}, {-13.f, 12.f, 9.f}, {0, 22.f, 9.f}, {0, 22.f, -9.f}, kSnow);
    b.Quad({13.f, 12.f, 9.f}, {13.f, 12.f, -9.f}, {0, 22.f, -9.f}, {0, 22.f, 9.f}, kSnowShade);
    b.Box({6.f, 21.f, 0}, {2.5f, 6.f, 2.5f}, Rgb(0.45f, 0.42f, 0.4f));  // chimney
    b.SetEmission(1.f);
    for (float x : {-6.f, 0.f, 6.f})
        for (float z : {-8.05f, 8.05f}) b.Box({x, 6.5f, z}, {3.f, 3.f, 0.2f}, Rgb(1.f, 0.8f, 0.45f));
    // The caller's builder goes on to take other shapes, which would glow too if emission stayed
    // on.
    b.SetEmission(0.f);
    b.ResetTransform();
}

void RockInto(MeshBuilder& b, Rng& r, const Matrix4& at) {
    b.SetTransform(at);
    const Vector4 stone = Rgb(0.45f, 0.47f, 0.52f);
    b.Sphere({0, 3.f, 0}, r(5.f, 9.f), 3, 6, stone);
    b.Sphere({4.f, 2.f, 3.f}, r(3.f, 5.f), 2, 5, Shade(stone, 0.9f));
    b.Cylinder({0, 6.5f, 0}, 5.5f, 1.f, 3.f, 6, kSnow, true, 1);
    b.ResetTransform();
}

// piece only goes into the mesh name; what sets pieces apart is r, and an added or removed draw
// shifts everything drawn after it.
MeshPtr Scenery(Rng& r, int piece) {
    MeshBuilder b;
    const float zEnd = kPieceLength - kPieceBack;
    for (float s : {-1.f, 1.f}) {
        // Banks of cleared snow just past the shoulder, and the guard rail in front of them.
        for (float z = -kPieceBack; z < zEnd - 0.01f; z += kSeg) {
            // The height swings between 1.3 and 3.1, and s shifts the phase so the sides differ:
            // at z = 0 it is about 3.0 on the right and 1.4 on the left. The 0.01 in the loop's
            // limit keeps rounding from adding a segment past the end.
            const float h = 2.2f + 0.9f * std::sin(z * 0.021f + s * 2.f);
            b.Box({s * 43.f, h * 0.5f, z + kSeg * 0.5f}, {6.f, h, kSeg}, kSnow);
            b.Box({s * 46.5f, h * 0.35f, z + kSeg * 0.5f}, {4.f, h * 0.7f, kSeg}, kSnowShade);
        }
        for (float z = -kPieceBack; z < zEnd; z += 8.f)
            b.Box({s * 39.f, 1.4f, z}, {0.4f, 2.8f, 0.4f}, Rgb(0.5f, 0.52f, 0.56f));
        LongBox(b, s * 39.f, 2.4f, -kPieceBack, zEnd, {0.3f, 0.8f, 0}, Rgb(0.72f, 0.75f, 0.8f));
        // Marker poles, red with white tops, so the road shows in a white-out.
        for (float z = -kPieceBack + 5.f; z < zEnd; z += 25.f) {
            b.Box({s * 36.f, 2.5f, z}, {0.35f, 5.f, 0.35f}, Rgb(0.85f, 0.12f, 0.1f));
            b.Box({s * 36.f, 5.4f, z}, {0.38f, 0.8f, 0.38f}, kSnow);
        }
        // Pines in clumps, chalets now and then, rocks under snow.
        for (float z = -kPieceBack + r(0.f, 30.f); z < zEnd; z += r(30.f, 80.f)) {
            const float x = s * r(58.f, 240.f);
            // A chalet needs both a pick under 0.08 and more than 80 of distance; a pick of 0.05
            // at x = 70 falls through to a rock. Pines shift only outwards from x, so no trunk
            // comes nearer the road's centre than 58.
            const float pick = r(0.f, 1.f);
            if (pick < 0.08f && std::abs(x) > 80.f)
                ChaletInto(b, r, PropAt(r, x, z, r(0.9f, 1.2f)));
            else if (pick < 0.22f)
                RockInto(b, r, PropAt(r, x, z, r(0.7f, 1.4f)));
            else
                for (int k = 0; k < r.Int(1, 3); ++k)
                    PineInto(b, PropAt(r, x + s * r(0.f, 18.f), z + r(-10.f, 10.f), r(0.8f, 1.6f)));
        }
        // Snow drifts rolling away from the road.
        for (float z = -kPieceBack + r(0.f, 100.f); z < zEnd; z += r(140.f, 280.f)) {
            // The base is sunk 2 below zero height: with h = 20 the drift runs from -2 to 18.
            const float radius = r(60.f, 160.f), h = r(12.f, 40.f);
            b.Cylinder({s * r(260.f, 480.f), h * 0.5f - 2.f, z}, radius, radius * 0.3f, h, 7,
                       r.Chance(0.5f) ? kSnow : kSnowShade, false, 1);
        }
    }
    // Handles both sides itself, so it belongs outside the loop over s.
    SignPoles(b, kSignX);
    return b.Build("snow scenery " + std::to_string(piece));
}

MeshPtr PineMesh() {
    MeshBuilder b;
    PineInto(b, Matrix4(1.f));
    return b.Build("snowy pine");
}

MeshPtr BoulderMesh() {
    MeshBuilder b;
    // A fixed seed gives the same boulder each run and takes no draw from a piece's generator.
    Rng r(91);
    RockInto(b, r, Matrix4(1.f));
    return b.Build("snowy boulder");
}

void PieceProps(Transform* piece, Rng& r, Mats& m) {
    // Built on the first call and shared by later pieces. Two pines to one boulder make a pine
    // come up two times in three.
    static const std::vector<MeshPtr> props = {PineMesh(), PineMesh(), BoulderMesh()};
    AddLooseProps(piece, r, m.world, "SnowyPine", props);
}

// High peaks, grey rock under white caps.
float Silhouette(MeshBuilder& b, Rng& r, float x) {
    const float w = r(260.f, 480.f), h = r(220.f, 420.f);
    const float cx = x + w * 0.5f, cz = r(0.f, 160.f);
    b.Cylinder({cx, h * 0.5f, cz}, w * 0.5f, 0.f, h, 5, Rgb(0.5f, 0.56f, 0.66f), false, 1);
    // With h = 400 the cap spans 222 to 402 and the rock ends at 400; the cap's rim is slightly
    // wider than the rock there, so white covers the grey.
    b.Cylinder({cx, h * 0.78f, cz}, w * 0.5f * 0.45f, 0.f, h * 0.45f, 5, Rgb(0.96f, 0.97f, 1.f), false, 1);
    // Moves on by 0.55 of the width, so neighbouring peaks overlap; w is at least 260, so each
    // step is 143 or more and the loop in BackdropMesh gets ahead.
    return x + w * 0.55f;
}

}  // namespace

// Made on the first call and kept until the program ends, so callers may hold the reference.
// themeProps is null here and has to be tested before it is called.
const ThemeScenery& SnowScenery() {
    static const ThemeScenery t{
        .look = {"Snow", Rgb(0.27f, 0.28f, 0.31f), Rgb(0.96f, 0.96f, 0.96f), Rgb(0.98f, 0.8f, 0.15f),
                 Rgb(0.85f, 0.15f, 0.12f), Rgb(0.95f, 0.95f, 0.97f), Rgb(0.82f, 0.85f, 0.9f),
                 Rgb(0.9f, 0.93f, 0.98f), Rgb(0.84f, 0.88f, 0.95f), 4.f, 0.25f, Rgb(0.32f, 0.52f, 0.84f),
                 Rgb(0.86f, 0.9f, 0.97f), Rgb(0.82f, 0.86f, 0.93f), Rgb(0.84f, 0.88f, 0.95f)},
        .stripe = Rgb(1.f, 0.35f, 0.25f),
        .steel = Rgb(0.62f, 0.66f, 0.72f),
        .flag = Rgb(0.95f, 0.2f, 0.2f),
        .signX = kSignX,
        .showBikeX = -56.f,
        .scenery = Scenery,
        .silhouette = Silhouette,
        .pieceProps = PieceProps,
        .themeProps = nullptr,
    };
    return t;
}

}  // namespace tb::track::scenery
