/*
 * Makes the shared materials and simple meshes that models are assembled from, and writes the
 * world bend onto those materials. The world and glow materials are created and registered on
 * first use, and SetWorldBend then goes through that registry plus the particle and text
 * materials. The shape functions build a new mesh at every call, so a caller that wants one mesh
 * for many objects wraps them in SharedMesh.
 */
#include "platform/render/Primitives.h"

#include <map>

#include "platform/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"

namespace tb::models {

namespace {

std::vector<MaterialPtr>& Registry() {
    static std::vector<MaterialPtr> r;
    return r;
}

}  // namespace

MaterialPtr RegisterBendingMaterial(MaterialPtr m) {
    Registry().push_back(m);
    return m;
}

MaterialPtr WorldMaterial() {
    static MaterialPtr m = RegisterBendingMaterial(MakeMaterial("World (vertex colours)"));
    return m;
}

MaterialPtr GlowMaterial() {
    static MaterialPtr m = RegisterBendingMaterial(MakeMaterial("Glow", {1, 1, 1, 1}, Shading::Unlit));
    return m;
}

std::vector<MaterialPtr> BendingMaterials() {
    std::vector<MaterialPtr> all = Registry();
    // These two are not in the registry. The text material belongs to the current renderer, so it
    // is looked up at each call and left out while there is none.
    all.push_back(ParticleSystem::DefaultMaterial());
    if (Renderer* r = Renderer::current()) all.push_back(r->textMaterial());
    return all;
}

// Reaches only the materials that exist at this moment: one registered later keeps its own vector
// until the next call.
void SetWorldBend(const Vector4& q) {
    for (const MaterialPtr& m : BendingMaterials())
        if (m && m->bend) m->SetVector("_QOffset", q);
}

MeshPtr SharedMesh(std::string_view key, const std::function<MeshPtr()>& build) {
    static std::map<std::string, MeshPtr, std::less<>> cache;
    auto it = cache.find(key);  // a key seen before makes no copy of it
    if (it == cache.end()) it = cache.emplace(std::string(key), nullptr).first;
    // A build that returns null leaves the entry empty, so the next call with that key tries
    // again. The map keeps its iterators valid on insertion, so build may itself call SharedMesh
    // with another key.
    if (!it->second) it->second = build();
    return it->second;
}

MeshPtr Box(const Vector3& size, const Vector4& color) {
    MeshBuilder b;
    b.Box({0, 0, 0}, size, color);
    return b.Build("box");
}

MeshPtr RoundedBox(const Vector3& size, float bevel, const Vector4& color) {
    MeshBuilder b;
    b.RoundedBox({0, 0, 0}, size, bevel, color);
    return b.Build("rounded box");
}

MeshPtr Cylinder(float r, float h, int sides, const Vector4& color) {
    MeshBuilder b;
    b.Cylinder({0, 0, 0}, r, r, h, sides, color, true, 1);
    return b.Build("cylinder");
}

MeshPtr Cone(float r, float h, int sides, const Vector4& color) {
    MeshBuilder b;
    // A cone is a cylinder whose second radius is zero.
    b.Cylinder({0, 0, 0}, r, 0, h, sides, color, true, 1);
    return b.Build("cone");
}

MeshPtr Plane(float sx, float sz, const Vector4& color) {
    MeshBuilder b;
    b.Plane({0, 0, 0}, sx, sz, color);
    return b.Build("plane");
}

GameObject* CreateModel(const std::string& name, MeshPtr mesh, MaterialList materials, Transform* parent) {
    GameObject* g = GameObject::Create(name, parent);
    g->AddComponent<MeshRenderer>(std::move(mesh), std::move(materials));
    return g;
}

}  // namespace tb::models
