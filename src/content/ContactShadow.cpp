// The soft dark patch on the road under everything that rides or lies on it.
#include <cmath>

#include "content/ModelKit.h"
#include "content/Models.h"
#include "platform/GameObject.h"

namespace tb::models {

namespace {

// A unit disc, darkest in the middle and fading out to nothing at its rim.
MeshPtr ShadowDisc() {
    return SharedMesh("contact shadow", [] {
        constexpr int kSides = 18;
        // Rings from the middle out: radius and darkness.
        constexpr float kRings[][2] = {{0.f, 0.72f}, {0.5f, 0.62f}, {0.78f, 0.36f}, {1.f, 0.f}};
        constexpr int kRingCount = 4;
        auto mesh = std::make_shared<Mesh>();
        mesh->name = "contact shadow";
        mesh->vertices.push_back({{0, 0, 0}, {0, 1, 0}, {0, 0, 0, kRings[0][1]}, {0.5f, 0.5f}, 0});
        for (int r = 1; r < kRingCount; ++r)
            for (int i = 0; i < kSides; ++i) {
                const float a = 2 * kPi * static_cast<float>(i) / kSides;
                const float rad = kRings[r][0];
                mesh->vertices.push_back({{rad * std::cos(a), 0, rad * std::sin(a)},
                                          {0, 1, 0},
                                          {0, 0, 0, kRings[r][1]},
                                          {0, 0},
                                          0});
            }
        const auto ring = [](int r, int i) {
            return static_cast<uint32_t>(1 + (r - 1) * kSides + i % kSides);
        };
        for (int i = 0; i < kSides; ++i) {
            mesh->indices.insert(mesh->indices.end(), {0u, ring(1, i + 1), ring(1, i)});
            for (int r = 1; r + 1 < kRingCount; ++r)
                mesh->indices.insert(mesh->indices.end(), {ring(r, i), ring(r, i + 1), ring(r + 1, i + 1),
                                                           ring(r, i), ring(r + 1, i + 1), ring(r + 1, i)});
        }
        mesh->RecalculateBounds();
        return mesh;
    });
}

}  // namespace

MaterialPtr ShadowMaterial() {
    static MaterialPtr m = [] {
        MaterialPtr s = MakeMaterial("Contact shadow", {1, 1, 1, 1}, Shading::Unlit);
        s->blend = BlendMode::Alpha;
        s->doubleSided = true;
        // Before every other see-through thing: shadows lie on the road, under all of it.
        s->renderQueue = 2900;
        return RegisterBendingMaterial(s);
    }();
    return m;
}

GameObject* BuildContactShadow(Transform* parent, float halfWidth, float halfLength, float height) {
    GameObject* g = CreateModel("ContactShadow", ShadowDisc(), {ShadowMaterial()}, parent);
    g->transform()->setLocalPosition({0, height, 0});
    g->transform()->setLocalScale({halfWidth, 1, halfLength});
    return g;
}

}  // namespace tb::models
