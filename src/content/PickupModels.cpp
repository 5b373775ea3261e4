// What lies on the road to be picked up: the coin, the magnet and the nitro canister.
#include <cmath>

#include "content/ModelKit.h"
#include "content/Models.h"

namespace tb::models {

namespace {

// The three layers share a centre but grow deeper as they get narrower, 0.35, 0.45 and 0.55, so
// each stands 0.05 proud of the last on both faces and none of them lie in the same plane.
const MeshPtr& CoinMesh() {
    static const MeshPtr mesh = [] {
        MeshBuilder b;
        b.SetEmission(0.25f);
        b.Cylinder({0, 0, 0}, 1.6f, 1.6f, 0.35f, 14, kGold, true, 2);
        b.Cylinder({0, 0, 0}, 1.1f, 1.1f, 0.45f, 14, Hex(0xffde6b), true, 2);
        b.Box({0, 0, 0}, {0.35f, 1.2f, 0.55f}, Hex(0xe0a820));
        return b.Build("coin");
    }();
    return mesh;
}

const MeshPtr& MagnetMesh() {
    static const MeshPtr mesh = [] {
        MeshBuilder b;
        const Vector4 red = Hex(0xe23b3b);
        for (int i = 0; i < 7; ++i) {  // the horseshoe: an arc of blocks
            // Seven blocks 30 degrees apart run from (1.6, 1.2) over the top at (0, 2.8) to (-1.6,
            // 1.2). Each turns with its angle, and at 0.95 long they overlap along the arc's
            // middle, where the step is about 0.83.
            const float a = kPi * static_cast<float>(i) / 6.f;
            b.SetTransform(At({1.6f * std::cos(a), 1.6f * std::sin(a) + 1.2f, 0}, {0, 0, glm::degrees(a)}));
            b.Box({0, 0, 0}, {0.9f, 0.95f, 1.0f}, red);
        }
        b.ResetTransform();
        for (float s : {-1.f, 1.f}) {
            b.Box({s * 1.6f, 0.3f, 0}, {0.9f, 1.8f, 1.0f}, red);
            // The chrome tips are 0.02 larger than the legs and start 0.05 above their lower ends,
            // so they wrap the red instead of sharing its faces.
            b.Box({s * 1.6f, -0.9f, 0}, {0.92f, 0.7f, 1.02f}, kChrome);
        }
        return b.Build("magnet");
    }();
    return mesh;
}

const MeshPtr& NitroMesh() {
    static const MeshPtr mesh = [] {
        MeshBuilder b;
        b.Cylinder({0, 0, 0}, 1.0f, 1.0f, 3.2f, 10, Hex(0x2b6fe0), true, 1);
        // The band is a little wider than the tank and has no end caps, as the tank fills it.
        b.Cylinder({0, 0.2f, 0}, 1.04f, 1.04f, 0.9f, 10, kWhite, false, 1);
        b.Cylinder({0, 1.9f, 0}, 0.9f, 0.4f, 0.6f, 10, kChrome, true, 1);
        b.Cylinder({0, 2.45f, 0}, 0.25f, 0.25f, 0.5f, 6, kBlack, true, 1);
        // Set after the other shapes, so the orange label alone glows.
        b.SetEmission(0.8f);
        b.Box({0, 0.2f, 1.05f}, {0.7f, 0.5f, 0.05f}, Hex(0xff7a1a));
        return b.Build("nitro canister");
    }();
    return mesh;
}

}  // namespace

GameObject* BuildCoin(Transform* parent) {
    GameObject* g = CreateModel("Coin", CoinMesh(), {WorldMaterial()}, parent);
    // Of the three pickups built here, the coin alone is given a tag.
    g->setTag("coin");
    return g;
}

GameObject* BuildMagnet(Transform* parent) {
    return CreateModel("Magnet", MagnetMesh(), {WorldMaterial()}, parent);
}

GameObject* BuildNitroCanister(Transform* parent) {
    return CreateModel("InstantNitrous", NitroMesh(), {WorldMaterial()}, parent);
}

// Calling each getter runs its one-time build now, so the first pickup to appear finds its mesh
// ready.
void PreparePickupMeshes() {
    CoinMesh();
    MagnetMesh();
    NitroMesh();
}

}  // namespace tb::models
