#include "track/SceneryKit.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "track/sideStaticObjects.h"

namespace tb::track::scenery {

void Face(MeshBuilder& b, Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, const Vector3& outward,
          const Vector4& c) {
    if (glm::dot(glm::cross(p1 - p0, p2 - p0), outward) < 0) std::swap(p1, p3);
    b.Quad(p0, p1, p2, p3, c);
}

void Ground(MeshBuilder& b, float x0, float x1, float z0, float z1, float y, const Vector4& c) {
    Face(b, {x0, y, z0}, {x0, y, z1}, {x1, y, z1}, {x1, y, z0}, {0, 1, 0}, c);
}

void LongBox(MeshBuilder& b, float x, float y, float z0, float z1, const Vector3& section, const Vector4& c) {
    for (float z = z0; z < z1 - 0.01f; z += kSeg) {
        const float e = std::min(z + kSeg, z1);
        b.Box({x, y, (z + e) * 0.5f}, {section.x, section.y, e - z}, c);
    }
}

MeshPtr Once(const std::string& key, const std::function<MeshPtr()>& make) {
    static std::map<std::string, MeshPtr> cache;
    MeshPtr& m = cache[key];
    if (!m) m = make();
    return m;
}

Chunks SplitAlongZ(const MeshPtr& whole) {
    Chunks out;
    for (int k = 0; k < kChunks; ++k) {
        out[static_cast<size_t>(k)] = std::make_shared<Mesh>();
        out[static_cast<size_t>(k)]->name = whole->name + " " + std::to_string(k);
    }
    const auto& v = whole->vertices;
    const auto& idx = whole->indices;
    for (size_t t = 0; t + 2 < idx.size(); t += 3) {
        const float zc = (v[idx[t]].position.z + v[idx[t + 1]].position.z + v[idx[t + 2]].position.z) / 3.f;
        const int k =
            std::clamp(static_cast<int>(std::floor((zc + kPieceBack) / kChunkLength)), 0, kChunks - 1);
        Mesh& m = *out[static_cast<size_t>(k)];
        for (int j = 0; j < 3; ++j) {
            m.indices.push_back(static_cast<uint32_t>(m.vertices.size()));
            m.vertices.push_back(v[idx[t + static_cast<size_t>(j)]]);
        }
    }
    for (const MeshPtr& m : out) m->RecalculateBounds();
    return out;
}

Chunks OnceChunked(const std::string& key, const std::function<MeshPtr()>& make) {
    static std::map<std::string, Chunks> cache;
    Chunks& c = cache[key];
    if (!c[0]) c = SplitAlongZ(make());
    return c;
}

GameObject* Model(const std::string& name, MeshPtr mesh, std::vector<MaterialPtr> mats, Transform* parent,
                  const Vector3& localPos) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform()->setLocalPosition(localPos);
    g->AddComponent<MeshRenderer>(std::move(mesh), std::move(mats));
    return g;
}

void ChunkModels(const std::string& name, const Chunks& chunks, const MaterialPtr& mat, Transform* parent) {
    for (int k = 0; k < kChunks; ++k) {
        GameObject* g =
            Model(name + std::to_string(k), chunks[static_cast<size_t>(k)], {mat}, parent, {0, 0, 0});
        g->AddComponent<sideStaticObjects>();
    }
}

}  // namespace tb::track::scenery
