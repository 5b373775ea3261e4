// Small models of the classic screens: a diorama of each world for the world selection, and the
// phone of the tilt tutorial.
#include <cmath>
#include <string>

#include "content/ModelKit.h"
#include "content/Models.h"
#include "platform/render/MeshRenderer.h"

namespace tb::models {

namespace {

// A round slab of ground with a road across it, 10 units wide.
void Base(MeshBuilder& b, const Vector4& ground, const Vector4& side) {
    // Each layer starts a little inside the one below and ends above it: ground from -0.01 to
    // 0.05, road from 0.04 to 0.12, dashes from 0.115 to 0.145. No two top faces share a height,
    // so they do not flicker against each other. Keep that order when changing a thickness.
    b.Cylinder({0, -0.5f, 0}, 5.f, 5.2f, 1.f, 16, side, true, 1);
    b.Cylinder({0, 0.02f, 0}, 4.8f, 4.8f, 0.06f, 16, ground, true, 1);
    b.Box({0, 0.08f, 0}, {2.0f, 0.08f, 9.4f}, kAsphalt);
    for (float z = -4.f; z <= 4.f; z += 1.6f) b.Box({0, 0.13f, z}, {0.12f, 0.03f, 0.7f}, kLine);
}

// `at` is the foot of the tree, and every offset and size is multiplied by `s`, so a scaled tree
// still stands on the ground. The foliage starts at 0.4 * s, below the trunk's top at 0.6 * s,
// which leaves no gap.
void Pine(MeshBuilder& b, const Vector3& at, float s, bool snow) {
    b.Cylinder(at + Vector3{0, 0.3f * s, 0}, 0.15f * s, 0.12f * s, 0.6f * s, 5, Hex(0x5b3e26), true, 1);
    b.Cylinder(at + Vector3{0, 1.3f * s, 0}, 0.8f * s, 0.f, 1.8f * s, 6, Hex(0x1f5a36), true, 1);
    // The snow shares the foliage's tip at 2.2 * s. At its lower edge, 1.3 * s, its radius is 0.45
    // * s against the foliage's 0.4 * s, so the white lies outside the green all the way down.
    if (snow) b.Cylinder(at + Vector3{0, 1.75f * s, 0}, 0.45f * s, 0.f, 0.9f * s, 6, kWhite, true, 1);
}

void Leafy(MeshBuilder& b, const Vector3& at, float s) {
    b.Cylinder(at + Vector3{0, 0.5f * s, 0}, 0.16f * s, 0.13f * s, 1.f * s, 5, Hex(0x6b4a2c), true, 1);
    b.Sphere(at + Vector3{0, 1.4f * s, 0}, 0.75f * s, 3, 6, Hex(0x4e9a32));
}

void Cactus(MeshBuilder& b, const Vector3& at, float s) {
    const Vector4 g = Hex(0x3f8a3a);
    b.Cylinder(at + Vector3{0, 0.8f * s, 0}, 0.22f * s, 0.2f * s, 1.6f * s, 6, g, true, 1);
    b.Cylinder(at + Vector3{0.35f * s, 0.9f * s, 0}, 0.12f * s, 0.12f * s, 0.6f * s, 5, g, true, 1);
    b.Cylinder(at + Vector3{-0.3f * s, 1.1f * s, 0}, 0.12f * s, 0.12f * s, 0.7f * s, 5, g, true, 1);
}

// Themes 0 to 2 have their own case; any other number, negative ones included, gets the snowy
// pass.
MeshPtr Diorama(int theme) {
    MeshBuilder b;
    switch (theme) {
        case 0: {  // city: towers with lit windows along the road
            Base(b, Hex(0x5b5e66), Hex(0x3a3c44));
            const Vector4 facades[3] = {Hex(0x8a8f9c), Hex(0x6b7a8f), Hex(0x9c8470)};
            for (int i = 0; i < 6; ++i) {
                // Odd `i` stands right of the road, even `i` left. `i / 2` must stay an integer
                // division: it puts both towers of a pair in one row, at z = -3, -0.4 and 2.2.
                const float s = (i % 2) ? 1.f : -1.f, z = -3.f + 1.3f * static_cast<float>(i / 2) * 2.f;
                // A fixed scramble instead of random numbers, so the skyline is the same on each
                // build: 1.5, 2.9, 4.3, 2.2, 3.6 and 1.5 high.
                const float h = 1.5f + static_cast<float>((i * 7) % 5) * 0.7f;
                b.Box({s * 2.6f, h * 0.5f, z}, {1.6f, h, 1.6f}, facades[i % 3]);
                // Emission is a state of the builder and applies to the parts added after it. It
                // has to go back to 0 after the windows, or the next tower's walls would glow too.
                b.SetEmission(1.f);
                // Rows stop 0.2 short of the roof, so that no window pokes out above it: a tower
                // 1.5 high gets rows at 0.5 and 1.1. The panes lie against the wall facing the
                // road, at 1.8 from the middle.
                for (float y = 0.5f; y < h - 0.2f; y += 0.6f)
                    b.Box({s * 1.78f, y, z}, {0.04f, 0.22f, 1.2f}, Hex(0xffd27a));
                b.SetEmission(0.f);
            }
            break;
        }
        case 1: {  // desert: sand, a red mesa, cacti
            Base(b, Hex(0xe2b774), Hex(0xb98a4e));
            b.Cylinder({-3.f, 1.2f, -1.5f}, 1.5f, 1.2f, 2.4f, 7, Hex(0xc0633a), true, 1);
            b.Cylinder({-3.f, 2.5f, -1.5f}, 1.25f, 1.25f, 0.2f, 7, Hex(0xd27a4a), true, 1);
            b.Cylinder({3.1f, 0.7f, 2.f}, 1.f, 0.7f, 1.4f, 6, Hex(0xb45a34), true, 1);
            Cactus(b, {2.6f, 0, -2.2f}, 1.f);
            Cactus(b, {-2.5f, 0, 2.6f}, 0.8f);
            Cactus(b, {3.3f, 0, -0.2f}, 0.7f);
            break;
        }
        case 2: {  // meadow: grass, a river, a fence, round trees
            Base(b, Hex(0x5ea546), Hex(0x3f7a30));
            b.Box({3.f, 0.1f, 0}, {1.1f, 0.06f, 8.6f}, Hex(0x5a9bd8));
            for (float z = -3.8f; z <= 3.8f; z += 0.95f)
                b.Box({-1.4f, 0.3f, z}, {0.1f, 0.6f, 0.1f}, Hex(0x8a6238));
            b.Box({-1.4f, 0.45f, 0}, {0.06f, 0.1f, 7.8f}, Hex(0x8a6238));
            Leafy(b, {-3.f, 0, -2.f}, 1.1f);
            Leafy(b, {-2.7f, 0, 1.8f}, 0.9f);
            Pine(b, {-3.5f, 0, 0.2f}, 0.9f, false);
            Leafy(b, {4.1f, 0, 2.6f}, 0.7f);
            break;
        }
        default: {  // the snowy pass: snow, snow-laden pines, a white peak
            Base(b, Hex(0xeef3fa), Hex(0xc5d0e0));
            b.Cylinder({-2.9f, 1.7f, -2.2f}, 1.8f, 0.f, 3.4f, 5, Hex(0x8390a6), true, 1);
            // The white cap has the rock's tip and its five sides, so the facets line up. At its
            // lower edge it is 0.85 wide in radius where the rock is about 0.79, which keeps the
            // rock from showing through.
            b.Cylinder({-2.9f, 2.65f, -2.2f}, 0.85f, 0.f, 1.5f, 5, kWhite, true, 1);
            Pine(b, {2.6f, 0, -2.5f}, 1.1f, true);
            Pine(b, {3.3f, 0, -0.6f}, 0.9f, true);
            Pine(b, {2.4f, 0, 1.6f}, 1.2f, true);
            Pine(b, {-2.6f, 0, 2.2f}, 1.f, true);
            for (float z = -4.f; z <= 4.f; z += 2.f) {
                b.Box({-1.25f, 0.35f, z}, {0.08f, 0.7f, 0.08f}, Hex(0xd8372b));
                b.Box({1.25f, 0.35f, z}, {0.08f, 0.7f, 0.08f}, Hex(0xd8372b));
            }
            break;
        }
    }
    return b.Build("world preview " + std::to_string(theme));
}

MeshPtr Phone() {
    MeshBuilder b;
    // The front of the case is at z = -0.15. Screen, road and bike each reach further toward -z,
    // to -0.17, -0.19 and -0.20, so each one shows in front of the last.
    b.RoundedBox({0, 0, 0}, {4.4f, 2.2f, 0.3f}, 0.25f, kBlack);
    b.SetEmission(1.f);
    b.Box({0, 0, -0.16f}, {3.7f, 1.8f, 0.02f}, Hex(0x3f7fd8));
    b.Box({0, -0.35f, -0.18f}, {2.6f, 0.3f, 0.02f}, Hex(0x6a6f7a));   // the road on its screen
    b.Box({0, -0.1f, -0.19f}, {0.25f, 0.45f, 0.02f}, Hex(0xff8c1a));  // and the bike on it
    b.SetEmission(0.f);
    return b.Build("phone");
}

}  // namespace

GameObject* BuildWorldPreview(int theme, Transform* parent) {
    // The theme is part of the key, since a key common to all would give every world the same
    // mesh.
    const MeshPtr mesh =
        SharedMesh("world preview " + std::to_string(theme), [theme] { return Diorama(theme); });
    return CreateModel("WorldPreview", mesh, {WorldMaterial()}, parent);
}

GameObject* BuildPhone(Transform* parent) {
    return CreateModel("Phone", SharedMesh("phone", Phone), {WorldMaterial()}, parent);
}

}  // namespace tb::models
