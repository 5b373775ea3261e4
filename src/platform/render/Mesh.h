#pragma once
// Triangle meshes built in code. Vertices carry their own colour, so one material can draw a
// whole multi-coloured model; `emission` makes a vertex ignore light and fog (lit windows,
// lamps, tail lights). Sub-meshes split the indices so each range can take its own material.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Hash.h"
#include "platform/Math.h"

namespace tb {

struct Vertex {
    Vector3 position{0, 0, 0};
    Vector3 normal{0, 1, 0};
    Vector4 color{1, 1, 1, 1};
    Vector2 uv{0, 0};
    float emission = 0;
};

struct Bounds {
    Vector3 center{0, 0, 0};
    Vector3 extents{0, 0, 0};  // half size
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
};

struct SubMesh {
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

struct GpuMesh;  // the backend's copy; opaque to everything else

// A mesh that is never changed after it is built gives its vertex array back to the heap once
// the drawing backend holds its own copy (at its first draw): the backend's buffer is then the
// one copy, handed back by ReadVertices() to a reader on the CPU and restored into `vertices`
// before the backend's context goes away. Meshes changed with MarkChanged keep their array (they
// are refilled often). So code that reads the vertices of a mesh that may have been drawn goes
// through ReadVertices(); `indices` always stay.
class Mesh {
  public:
    Mesh() = default;
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);
    ~Mesh();

    std::string name;
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<SubMesh> subMeshes;  // empty: one range over all indices

    // The vertices, read back from the drawing backend first if it holds the only copy (they
    // stay in `vertices` from then on).
    const std::vector<Vertex>& ReadVertices() const;
    bool verticesHeldByBackend() const { return heldSlot_ != kNotHeld; }

    void RecalculateBounds();
    const Bounds& bounds() const { return bounds_; }
    int subMeshCount() const { return subMeshes.empty() ? 1 : static_cast<int>(subMeshes.size()); }
    SubMesh subMesh(int i) const;
    size_t triangleCount() const { return indices.size() / 3; }

    // Changing vertices or indices after the first draw needs this so the GPU copy is refreshed.
    // What `vertices` holds then is the content (fill it whole: a mesh whose array was handed to
    // the backend starts from an empty one).
    void MarkChanged();
    uint64_t version() const { return version_; }

    mutable std::shared_ptr<GpuMesh> gpu;
    mutable uint64_t gpuVersion = 0;

    // For the drawing backend. Whether the array may go once uploaded (never changed, not empty).
    bool ReleasesVerticesOnUpload() const {
        return !changed_ && !vertices.empty() && !verticesHeldByBackend();
    }
    // Empties `vertices` (their memory too): the backend now holds the only copy.
    void ReleaseVertices() const;
    // How the backend copies a held mesh's vertices back; null while no backend holds any.
    using VertexReadBack = bool (*)(const Mesh&, std::vector<Vertex>& out);
    static void SetVertexReadBack(VertexReadBack readBack);
    // Every held mesh gets its vertices back (the backend's context is about to go).
    static void RestoreHeldVertices();
    static size_t heldMeshCount();

  private:
    static constexpr size_t kNotHeld = SIZE_MAX;
    void Unhold() const;
    void Restore() const;

    Bounds bounds_;
    uint64_t version_ = NewContentVersion();
    bool changed_ = false;
    mutable size_t heldSlot_ = kNotHeld;  // the mesh's place among the held ones
};

using MeshPtr = std::shared_ptr<Mesh>;

// Appends flat-shaded geometry: every face gets its own vertices and its face normal, which is
// what gives the models their faceted look.
class MeshBuilder {
  public:
    // Everything added afterwards goes through this transform (position, rotation, scale).
    void SetTransform(const Matrix4& m) { xf_ = m; }
    void ResetTransform() { xf_ = Matrix4(1.f); }
    void SetEmission(float e) { emission_ = e; }

    // Starts a new sub-mesh (for a second material); the first one exists implicitly.
    void BeginSubMesh();

    void Triangle(Vector3 a, Vector3 b, Vector3 c, const Vector4& color);
    // Corners in order around the face (either way round; the face looks along `outward`).
    void Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, const Vector4& color);
    // The same, turned so that it faces `outward` (in the builder's local space).
    void QuadFacing(Vector3 a, Vector3 b, Vector3 c, Vector3 d, const Vector3& outward, const Vector4& color);
    void Box(const Vector3& center, const Vector3& size, const Vector4& color);
    // A box with bevelled edges (an octagonal cross section in each direction).
    void RoundedBox(const Vector3& center, const Vector3& size, float bevel, const Vector4& color);
    // Along the local z axis unless rotated by the transform: `sides` facets, two radii (cone).
    void Cylinder(const Vector3& center, float radiusStart, float radiusEnd, float length, int sides,
                  const Vector4& color, bool caps = true, int axis = 2);
    void Sphere(const Vector3& center, float radius, int rings, int segments, const Vector4& color);
    // A flat rectangle facing +y, with uv 0..1 (times `uvScale`).
    void Plane(const Vector3& center, float sizeX, float sizeZ, const Vector4& color,
               Vector2 uvScale = {1, 1});

    MeshPtr Build(std::string name);
    bool empty() const { return indices_.empty(); }

  private:
    void Push(const Vector3& p, const Vector3& n, const Vector4& c, const Vector2& uv);
    Vector3 P(const Vector3& p) const { return Vector3(xf_ * Vector4(p, 1.f)); }

    Matrix4 xf_{1.f};
    float emission_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<SubMesh> subs_;
};

}  // namespace tb
