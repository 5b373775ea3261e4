/*
 * Builds road and scenery geometry and puts it into the scene. The face and box helpers feed a
 * MeshBuilder, Once and OnceChunked keep finished meshes under a string key, and Model and
 * ChunkModels wrap meshes in objects with renderers. SplitAlongZ sits between them, turning one
 * long mesh into several that keep the original coordinates.
 */
#include "track/SceneryKit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>

#include "platform/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "track/sideStaticObjects.h"

namespace tb::track::scenery {

void Face(MeshBuilder& b, Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, const Vector3& outward,
          const Vector4& c) {
    // A negative dot product means the corners wind the other way round; swapping the two
    // neighbours of p0 reverses the winding and keeps the same quad.
    if (glm::dot(glm::cross(p1 - p0, p2 - p0), outward) < 0) std::swap(p1, p3);
    b.Quad(p0, p1, p2, p3, c);
}

void Ground(MeshBuilder& b, float x0, float x1, float z0, float z1, float y, const Vector4& c) {
    Face(b, {x0, y, z0}, {x0, y, z1}, {x1, y, z1}, {x1, y, z0}, {0, 1, 0}, c);
}

void LongBox(MeshBuilder& b, float x, float y, float z0, float z1, const Vector3& section, const Vector4& c) {
    // From 0 to 50 this gives boxes of 20, 20 and 10. The 0.01 margin stops rounding in z from
    // adding a sliver at the end. section.z is not used.
    for (float z = z0; z < z1 - 0.01f; z += kSeg) {
        const float e = std::min(z + kSeg, z1);
        b.Box({x, y, (z + e) * 0.5f}, {section.x, section.y, e - z}, c);
    }
}

MeshPtr Once(const std::string& key, const std::function<MeshPtr()>& make) {
    static std::map<std::string, MeshPtr> cache;
    // The key must name everything the geometry depends on, since later calls with it get the
    // first mesh without running make. A null result does not count as cached: the next call tries
    // again.
    MeshPtr& m = cache[key];
    if (!m) m = make();
    return m;
}

namespace {

// Normal and colour count too, so corners that meet at one position on differently facing or
// coloured faces stay separate.
bool SameVertex(const Vertex& a, const Vertex& b) {
    return a.position == b.position && a.normal == b.normal && a.color == b.color && a.uv == b.uv &&
           a.emission == b.emission;
}

}  // namespace

Chunks SplitAlongZ(const MeshPtr& whole) {
    Chunks out;
    for (int k = 0; k < kChunks; ++k) {
        out[static_cast<size_t>(k)] = std::make_shared<Mesh>();
        out[static_cast<size_t>(k)]->name = whole->name + " " + std::to_string(k);
    }
    const auto& v = whole->vertices;
    const auto& idx = whole->indices;
    // Which length each triangle goes to, so every chunk is sized once (these meshes stay for the
    // whole process: no growth slack is kept).
    std::vector<uint8_t> chunkOf(idx.size() / 3);
    std::array<size_t, kChunks> triangles{};
    for (size_t t = 0; t + 2 < idx.size(); t += 3) {
        const float zc = (v[idx[t]].position.z + v[idx[t + 1]].position.z + v[idx[t + 2]].position.z) / 3.f;
        // A centre at z = 650 gives (650 + 200) / 500 = 1.7, so chunk 1. The clamp puts triangles
        // beyond either end into the first or last chunk.
        const int k =
            std::clamp(static_cast<int>(std::floor((zc + kPieceBack) / kChunkLength)), 0, kChunks - 1);
        chunkOf[t / 3] = static_cast<uint8_t>(k);
        ++triangles[static_cast<size_t>(k)];
    }
    for (int k = 0; k < kChunks; ++k) {
        out[static_cast<size_t>(k)]->indices.reserve(triangles[static_cast<size_t>(k)] * 3);
        out[static_cast<size_t>(k)]->vertices.reserve(triangles[static_cast<size_t>(k)] * 3);
    }
    // A flat quad comes as two triangles repeating two corners: a corner equal to one of the
    // previous triangle's in the same chunk is shared instead of stored again.
    for (size_t t = 0; t + 2 < idx.size(); t += 3) {
        Mesh& m = *out[chunkOf[t / 3]];
        // Start of the chunk's last triangle; in an empty chunk it equals the size, so the search
        // finds nothing. Triangles abc and acd in a row thus store four vertices, not six.
        const size_t prev = m.indices.size() >= 3 ? m.indices.size() - 3 : m.indices.size();
        uint32_t corner[3];
        for (size_t j = 0; j < 3; ++j) {
            const Vertex& p = v[idx[t + j]];
            corner[j] = UINT32_MAX;
            for (size_t i = prev; i < m.indices.size(); ++i)
                if (SameVertex(m.vertices[m.indices[i]], p)) {
                    corner[j] = m.indices[i];
                    break;
                }
            if (corner[j] == UINT32_MAX) {
                corner[j] = static_cast<uint32_t>(m.vertices.size());
                m.vertices.push_back(p);
            }
        }
        m.indices.insert(m.indices.end(), corner, corner + 3);
    }
    for (const MeshPtr& m : out) {
        m->vertices.shrink_to_fit();
        m->RecalculateBounds();
    }
    return out;
}

Chunks OnceChunked(const std::string& key, const std::function<MeshPtr()>& make) {
    static std::map<std::string, Chunks> cache;
    Chunks& c = cache[key];
    // SplitAlongZ fills all entries together, so the first one tells whether the key is cached.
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
        // Vertices keep their place along the whole mesh, so every length sits at the parent's
        // origin.
        GameObject* g =
            Model(name + std::to_string(k), chunks[static_cast<size_t>(k)], {mat}, parent, {0, 0, 0});
        g->AddComponent<sideStaticObjects>();
    }
}

}  // namespace tb::track::scenery
