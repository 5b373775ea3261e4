// The city: blocks of buildings with lit windows in two rows, street lamps, and billboards
// with scrolling neon pictures; towers on the horizon.
#include <array>
#include <memory>
#include <string>

#include "platform/GameObject.h"
#include "track/SceneryProps.h"
#include "track/ThemeScenery.h"
#include "track/uvscro.h"

namespace tb::track::scenery {

namespace {

constexpr float kSignX = 40.f;

// A block with ribbon windows on the faces a rider sees (towards the road and towards -z).
void Building(MeshBuilder& b, Rng& r, float xNear, float side, float z0, float w, float d, float h,
              bool frontWindows, float floorHeight) {
    static const std::array<Vector4, 7> facades = {
        Rgb(0.55f, 0.56f, 0.6f), Rgb(0.42f, 0.47f, 0.56f), Rgb(0.62f, 0.52f, 0.44f), Rgb(0.35f, 0.38f, 0.45f),
        Rgb(0.7f, 0.68f, 0.62f), Rgb(0.47f, 0.36f, 0.34f), Rgb(0.3f, 0.42f, 0.48f)};
    const Vector4 facade = r.Pick(facades);
    const float xc = side * (xNear + d * 0.5f), zc = z0 + w * 0.5f;
    b.Box({xc, h * 0.5f, zc}, {d, h, w}, facade);
    b.Box({xc, h + 1.5f, zc}, {d * 0.5f, 3.f, w * 0.4f}, Shade(facade, 0.75f));
    if (r.Chance(0.3f)) b.Box({xc, h + 6.f, zc + w * 0.2f}, {1.f, 9.f, 1.f}, Rgb(0.3f, 0.3f, 0.3f));
    const Vector4 litGlass = Rgb(1.f, 0.82f, 0.48f), darkGlass = Rgb(0.16f, 0.2f, 0.3f);
    const float roadFace = side * xNear - side * 0.15f;  // just in front of the face towards the road
    const float frontFace = z0 - 0.15f;
    for (float y = 7.f; y + 4.f < h; y += floorHeight) {
        const bool lit = r.Chance(0.4f);
        b.SetEmission(lit ? 1.f : 0.f);
        const Vector4& g = lit ? litGlass : darkGlass;
        const float y0 = y, y1 = y + 2.6f;
        Face(b, {roadFace, y0, z0 + 2}, {roadFace, y0, z0 + w - 2}, {roadFace, y1, z0 + w - 2},
             {roadFace, y1, z0 + 2}, {-side, 0, 0}, g);
        if (!frontWindows) continue;
        const float xa = side * (xNear + 2), xb = side * (xNear + d - 2);
        Face(b, {xa, y0, frontFace}, {xb, y0, frontFace}, {xb, y1, frontFace}, {xa, y1, frontFace},
             {0, 0, -1}, g);
    }
    b.SetEmission(0);
}

void StreetLamp(MeshBuilder& b, float x, float z, float side) {
    const Vector4 pole = Rgb(0.25f, 0.27f, 0.3f);
    b.Box({x, 11.f, z}, {0.8f, 22.f, 0.8f}, pole);
    b.Box({x - side * 3.f, 22.f, z}, {6.f, 0.6f, 0.6f}, pole);
    b.SetEmission(1.f);
    b.Box({x - side * 5.5f, 21.4f, z}, {2.4f, 0.6f, 1.2f}, Rgb(1.f, 0.92f, 0.65f));
    b.SetEmission(0);
}

MeshPtr Scenery(Rng& r, int piece) {
    MeshBuilder b;
    const float zEnd = kPieceLength - kPieceBack;
    for (float s : {-1.f, 1.f}) {
        for (int row = 0; row < 2; ++row) {
            float z = -kPieceBack + r(0.f, 20.f);
            const float xNear = row == 0 ? 48.f : 112.f;
            while (z < zEnd - 30.f) {
                const float w = std::min(r(26.f, 48.f), zEnd - z);
                const float d = row == 0 ? r(24.f, 46.f) : r(40.f, 70.f);
                const float h = row == 0 ? r(36.f, 150.f) : r(90.f, 280.f);
                // The back row is mostly hidden behind the front one: fewer, taller window bands.
                Building(b, r, xNear, s, z, w, d, h, row == 0, row == 0 ? 7.f : 11.f);
                z += w + r(4.f, 16.f);
            }
        }
        for (float z = -kPieceBack + 10.f; z < zEnd; z += 60.f) StreetLamp(b, s * 36.f, z, s);
    }
    SignPoles(b, kSignX);
    return b.Build("city scenery " + std::to_string(piece));
}

// A framed screen: the frame in sub-mesh 0, the picture (uvscro on material 1) in sub-mesh 1.
MeshPtr Billboard() {
    MeshBuilder b;
    const Vector4 frame = Rgb(0.15f, 0.15f, 0.18f);
    b.Box({0, 14.f, 0.6f}, {1.5f, 28.f, 1.5f}, frame);
    b.Box({0, 36.f, 0.6f}, {34.f, 18.f, 1.f}, frame);
    b.BeginSubMesh();
    b.SetEmission(1.f);
    Face(b, {-16, 28, 0}, {16, 28, 0}, {16, 44, 0}, {-16, 44, 0}, {0, 0, -1}, {1, 1, 1, 1});
    b.SetEmission(0);
    return b.Build("billboard");
}

// Billboards whose pictures scroll. Each screen scrolls on its own (it starts when its piece is
// first placed), so each has its own copy of the picture material.
void PieceProps(Transform* piece, Rng&, Mats& m) {
    static const MeshPtr billboard = Billboard();
    for (int k = 0; k < 3; ++k) {
        const float s = (k % 2) ? -1.f : 1.f;
        auto screen = std::make_shared<Material>(*m.screen);
        m.screens.push_back(screen);
        GameObject* bb = Model("Billboard", billboard, {m.world, screen}, piece,
                               {s * 40.f, 0, -kPieceBack + 420.f + 600.f * static_cast<float>(k)});
        auto* scroll = bb->AddComponent<uvscro>();
        scroll->materialIndex = 1;
        scroll->uvAnimationRate = {0.25f, 0};
    }
}

// Towers.
float Silhouette(MeshBuilder& b, Rng& r, float x) {
    const float w = r(30.f, 80.f), h = r(80.f, 320.f);
    b.Box({x + w * 0.5f, h * 0.5f, r(0.f, 120.f)}, {w, h, 30.f}, Rgb(0.26f, 0.24f, 0.36f));
    const float step = w + r(0.f, 20.f);  // the tower and the gap after it
    return x + step;
}

}  // namespace

// Slanted bands of colour over a dark ground, with a bright frame line; scrolled sideways it
// reads as an animated advertisement.
TexturePtr NeonAdvert() {
    constexpr int kSize = 64;
    auto t = std::make_shared<Texture>(kSize, kSize);
    const std::array<Vector4, 3> bands = {Rgb(1.f, 0.2f, 0.6f), Rgb(0.2f, 0.9f, 1.f), Rgb(1.f, 0.85f, 0.2f)};
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const int d = (x + y) % kSize;
            Vector4 c = Rgb(0.06f, 0.05f, 0.12f);
            if (d % 21 < 7) c = bands[static_cast<size_t>(d / 21) % bands.size()];
            if (y < 3 || y >= kSize - 3) c = Rgb(0.95f, 0.95f, 1.f);
            t->SetPixel(x, y, c);
        }
    t->name = "neon advert";
    return t;
}

const ThemeScenery& CityScenery() {
    static const ThemeScenery t{
        .look = {"City", Rgb(0.23f, 0.24f, 0.27f), Rgb(0.92f, 0.92f, 0.9f), Rgb(0.95f, 0.95f, 0.93f),
                 Rgb(0.82f, 0.16f, 0.14f), Rgb(0.93f, 0.93f, 0.93f), Rgb(0.62f, 0.6f, 0.58f),
                 Rgb(0.36f, 0.36f, 0.38f), Rgb(0.3f, 0.31f, 0.34f), 12.f, 0.35f, Rgb(0.09f, 0.11f, 0.3f),
                 Rgb(0.93f, 0.58f, 0.45f), Rgb(0.2f, 0.2f, 0.26f), Rgb(0.6f, 0.47f, 0.5f)},
        .stripe = Rgb(0.3f, 0.9f, 1.f),
        .steel = Rgb(0.55f, 0.58f, 0.64f),
        .flag = Rgb(0.2f, 0.8f, 1.f),
        .signX = kSignX,
        .showBikeX = -38.5f,
        .scenery = Scenery,
        .silhouette = Silhouette,
        .pieceProps = PieceProps,
        .themeProps = nullptr,
    };
    return t;
}

}  // namespace tb::track::scenery
