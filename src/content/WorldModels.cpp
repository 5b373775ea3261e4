// The road, buildings with lit windows, trees, rocks, street lamps and the finish arch.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "content/ModelKit.h"
#include "content/Models.h"
#include "platform/TextMesh.h"

namespace tb::models {

float RoadHalfWidth(int lanes) {
    return kLaneWidth * static_cast<float>(lanes) * 0.5f;
}

MeshPtr RoadPiece(float length, int lanes) {
    // Both inputs are in the key, since another length or lane count needs another mesh.
    return SharedMesh("road" + std::to_string(length) + "/" + std::to_string(lanes), [&] {
        MeshBuilder b;
        const float hw = RoadHalfWidth(lanes);
        // Short segments: the world bend moves vertices, so long faces need many of them.
        const float seg = 20.f;
        // Rounding up keeps a segment at 20 or less and leaves no remainder: length 50 gives 3
        // segments of 16.7. At least one is made, so `step` never divides by zero.
        const int n = std::max(1, static_cast<int>(std::ceil(length / seg)));
        const float step = length / static_cast<float>(n);
        // Callers pass x0 below x1; swapped, the corners would run the other way round and the
        // quad would face down.
        auto strip = [&](float x0, float x1, float z0, float z1, float y, const Vector4& c) {
            b.Quad({x0, y, z0}, {x0, y, z1}, {x1, y, z1}, {x1, y, z0}, c);
        };
        for (int i = 0; i < n; ++i) {
            const float z0 = step * static_cast<float>(i), z1 = z0 + step;
            // Asphalt with a faint two-tone so speed reads on the ground.
            strip(-hw, hw, z0, z1, 0, (i % 2) ? kAsphalt : kAsphalt * 0.94f + Vector4(0, 0, 0, 0.06f));
            // Lines lie 0.03 above the asphalt so the two surfaces do not flicker through each
            // other.
            strip(-hw + 0.6f, -hw + 1.4f, z0, z1, 0.03f, kLine);
            strip(hw - 1.4f, hw - 0.6f, z0, z1, 0.03f, kLine);
            for (int l = 1; l < lanes; ++l) {
                const float x = -hw + kLaneWidth * static_cast<float>(l);
                // True only at the middle of an even number of lanes: with 4 lanes, l = 2 gets the
                // double yellow line. With 3 lanes no l fits and both dividers are dashed.
                if (l * 2 == lanes) {
                    strip(x - 0.9f, x - 0.3f, z0, z1, 0.03f, kYellow);
                    strip(x + 0.3f, x + 0.9f, z0, z1, 0.03f, kYellow);
                } else {
                    // One dash per segment: a step of 20 gives a dash of 8 and a gap of 12. In
                    // shorter segments it ends 2 before the end.
                    strip(x - 0.4f, x + 0.4f, z0 + 2, z0 + std::min(10.f, step - 2), 0.03f, kLine);
                }
            }
            // Kerbs, red and white, then a sidewalk and a grass verge.
            for (int k = 0; k < 4; ++k) {
                const float kz0 = z0 + step * static_cast<float>(k) / 4.f, kz1 = kz0 + step / 4.f;
                // The count runs on across segments so the colours keep alternating. With four
                // blocks in each, a piece starts white and ends red, and pieces laid end to end
                // match.
                const Vector4& col = ((i * 4 + k) % 2) ? kKerbRed : kWhite;
                // Only the top and the face toward the road: nothing else is ever seen.
                for (float s : {-1.f, 1.f}) {
                    const float xi = s * hw, xo = s * (hw + 2.4f);
                    // The wanted normal is passed along because the corners run the opposite way
                    // on the mirrored side.
                    b.QuadFacing({xi, 0.6f, kz0}, {xi, 0.6f, kz1}, {xo, 0.6f, kz1}, {xo, 0.6f, kz0},
                                 {0, 1, 0}, col);
                    // Darkening by a factor also scales alpha, so the missing 0.15 is added back
                    // to keep the colour opaque.
                    b.QuadFacing({xi, 0, kz0}, {xi, 0, kz1}, {xi, 0.6f, kz1}, {xi, 0.6f, kz0}, {-s, 0, 0},
                                 col * 0.85f + Vector4(0, 0, 0, 0.15f));
                }
            }
            for (float s : {-1.f, 1.f}) {
                const float a = s * (hw + 2.4f), c = s * (hw + 12.f), d = s * (hw + 70.f);
                // On the left side a is greater than c, so min and max restore the rising order
                // that `strip` needs.
                strip(std::min(a, c), std::max(a, c), z0, z1, 0.35f, kSidewalk);
                strip(std::min(c, d), std::max(c, d), z0, z1, -0.05f,
                      (i % 3) ? kGrass : kGrass * 0.92f + Vector4(0, 0, 0, 0.08f));
            }
        }
        return b.Build("road piece");
    });
}

GameObject* BuildRoadPiece(Transform* parent, float length, int lanes) {
    return CreateModel("RoadPiece", RoadPiece(length, lanes), {WorldMaterial()}, parent);
}

namespace {
constexpr int kBuildingVariants = 6;
// One wall colour per variant; the modulo where it is read keeps the index in range if the counts
// ever differ.
const std::array<uint32_t, 6> kFacades = {0xc8b8a2, 0x8aa0b8, 0xd9d2c5, 0x9b7f6a, 0x6f7d8c, 0xb5c4b1};

MeshPtr BuildingMesh(int v) {
    return SharedMesh("building" + std::to_string(v), [v] {
        // The v + 1 keeps the seed from being zero, from which the xorshift below would never get
        // away. A variant looks the same on each run.
        uint32_t s = 2654435761u * static_cast<uint32_t>(v + 1);
        auto rnd = [&s](float lo, float hi) {
            // Each call moves the state on, so adding, removing or reordering calls changes all
            // sizes and lit windows after that point. The result can equal lo but stays below hi.
            s ^= s << 13, s ^= s >> 17, s ^= s << 5;
            return lo + (hi - lo) * static_cast<float>(s % 10000) / 10000.f;
        };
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
        // The panes leave room at the roof and corners: a height of 45 gives 6 rows centred from
        // 9.5 to 39.5, and a width of 30 gives 5 columns from x = -10 to 10.
        const int rows = static_cast<int>((h - 9.f) / rowH), colsX = static_cast<int>(w / colW) - 1,
                  colsZ = static_cast<int>(d / colW) - 1;
        for (int r = 0; r < rows; ++r) {
            const float y = 8.f + rowH * static_cast<float>(r) + 1.5f;
            // One outward quad per pane, just proud of the wall: windows are most of a city's
            // triangles, so they get the fewest.
            auto pane = [&](const Vector3& c, const Vector3& n) {
                // Draws one number per pane, so about 45 in 100 windows are lit.
                const bool lit = rnd(0, 1) < 0.45f;
                b.SetEmission(lit ? 0.9f : 0.f);
                const Vector4 col = lit ? Hex(0xffd27a) : Hex(0x3c4a61);
                // Crossing the wall's normal with the vertical gives the direction along the wall,
                // so one lambda serves all four sides. These are half sizes: a pane is 2.6 wide
                // and 3.2 high.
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
        b.SetEmission(0);
        return b.Build("building");
    });
}

MeshPtr TreeMesh(int v) {
    return SharedMesh("tree" + std::to_string(v), [v] {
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
                // A top radius of 0 makes a cone. The three overlap in height, 4.5 to 13.5, then
                // 10 to 18, then 15.5 to 21.5, so no trunk shows between them.
                b.Cylinder({0, 9, 0}, 6.f, 0, 9, 7, Hex(0x2f7d4a), true, 1);
                b.Cylinder({0, 14, 0}, 4.6f, 0, 8, 7, Hex(0x37905a), true, 1);
                b.Cylinder({0, 18.5f, 0}, 3.f, 0, 6, 7, Hex(0x40a366), true, 1);
                break;
            default: {
                for (int i = 0; i < 6; ++i) {
                    const float y = 2.f + 3.f * static_cast<float>(i);
                    // Each piece is shifted 0.25 sideways, which makes the trunk lean, and is 3.1
                    // high at a spacing of 3, so the pieces overlap by 0.1.
                    b.Cylinder({0.25f * static_cast<float>(i), y, 0}, 0.8f - 0.06f * static_cast<float>(i),
                               0.75f - 0.06f * static_cast<float>(i), 3.1f, 6,
                               trunk * (i % 2 ? 1.f : 0.85f) + Vector4(0, 0, 0, i % 2 ? 0.f : 0.15f), true,
                               1);
                }
                for (int i = 0; i < 7; ++i) {
                    const float a = 360.f * static_cast<float>(i) / 7.f;
                    // Seven leaves spread evenly around the trunk's top, about 51 degrees apart.
                    // Each is 9 long with its centre 4.5 out, so its inner end meets the turning
                    // point.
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
    // There are two rocks; the key and the choice below both use v % 2, so they agree for larger
    // numbers.
    return SharedMesh("rock" + std::to_string(v % 2), [v] {
        MeshBuilder b;
        if (v % 2 == 0) {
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
    // The modulo comes before the cast, so a large seed cannot turn into a negative variant.
    return CreateModel("Building", BuildingMesh(static_cast<int>(seed % kBuildingVariants)),
                       {WorldMaterial()}, parent);
}

GameObject* BuildTree(int variant, Transform* parent) {
    // A remainder in C++ keeps the sign of its left side, so 3 is added and the modulo taken
    // again: -1 gives 2.
    return CreateModel("Tree", TreeMesh(((variant % 3) + 3) % 3), {WorldMaterial()}, parent);
}

GameObject* BuildRock(int variant, Transform* parent) {
    return CreateModel("Rock", RockMesh(std::abs(variant)), {WorldMaterial()}, parent);
}

GameObject* BuildStreetLamp(Transform* parent) {
    // Takes no parameters, so a local static built at the first call serves all lamps and no key
    // is needed. The arm and light reach toward negative x.
    static MeshPtr mesh = [] {
        MeshBuilder b;
        b.Cylinder({0, 9, 0}, 0.45f, 0.3f, 18, 6, kSteel, true, 1);
        b.Box({-2.5f, 18, 0}, {5.5f, 0.4f, 0.5f}, kSteel);
        b.SetEmission(1.f);
        b.Box({-4.6f, 17.6f, 0}, {1.8f, 0.4f, 0.9f}, kHeadlight);
        return b.Build("street lamp");
    }();
    return CreateModel("StreetLamp", mesh, {WorldMaterial()}, parent);
}

GameObject* BuildFinishArch(Transform* parent, int lanes) {
    // Sets the posts back from the road: 3 wide and centred 4 past the edge, they begin 2.5 out,
    // just behind the kerb's 2.4.
    const float hw = RoadHalfWidth(lanes) + 4.f;
    // The width follows from the lane count alone, so the count is enough as the key.
    MeshPtr mesh = SharedMesh("arch" + std::to_string(lanes), [hw] {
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
    // The text is a child of its own, not part of the shared mesh. The beam's face is at z = -1.6,
    // so -1.75 puts the letters just in front of it, on the banner's side.
    GameObject* label = Part("FinishText", arch->transform(), {0, 23, -1.75f});
    auto* t = label->AddComponent<TextMesh>();
    t->text = "FINISH";
    t->characterSize = 2.6f;
    t->color = {1, 0.85f, 0.2f, 1};
    return arch;
}

}  // namespace tb::models
