/*
 * Keeps mesh geometry and builds it from simple shapes. A mesh's vertices sit in its own array
 * until ReleaseVertices hands them to the drawing backend and lists the mesh in g_held;
 * ReadVertices and RecalculateBounds fetch them back through the registered callback when needed.
 * Code that refills the array must call MarkChanged afterwards. In the builder, shapes place their
 * corners with P, work out one flat normal per face and append through Push, until Build moves the
 * result into a new mesh.
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "platform/Log.h"

namespace tb {

namespace {
// Meshes whose vertices only the drawing backend holds (all on the main thread, like drawing).
std::vector<const Mesh*> g_held;
Mesh::VertexReadBack g_readBack = nullptr;
}  // namespace

// Copying may first bring the source's vertices back from the backend, which takes the source off
// g_held. The copy itself is not entered there.
Mesh::Mesh(const Mesh& other)
    : name(other.name),
      vertices(other.ReadVertices()),
      indices(other.indices),
      subMeshes(other.subMeshes),
      bounds_(other.bounds_),
      changed_(other.changed_) {}

Mesh& Mesh::operator=(const Mesh& other) {
    // Without this check, Unhold would forget that the backend has the vertices, and the read
    // below would find only the empty array.
    if (this == &other) return *this;
    // The old vertices are about to be replaced, so they are dropped without being read back.
    Unhold();
    name = other.name;
    vertices = other.ReadVertices();
    indices = other.indices;
    subMeshes = other.subMeshes;
    bounds_ = other.bounds_;
    changed_ = other.changed_;
    version_ = NewContentVersion();
    gpu.reset();
    gpuVersion = 0;
    return *this;
}

Mesh::~Mesh() {
    Unhold();
}

// Unhold has to come first: RecalculateBounds restores a mesh that is still held, which would
// overwrite the new vertices with the old ones.
void Mesh::MarkChanged() {
    Unhold();  // the caller filled `vertices` anew
    changed_ = true;
    version_ = NewContentVersion();
    RecalculateBounds();
}

const std::vector<Vertex>& Mesh::ReadVertices() const {
    if (verticesHeldByBackend()) Restore();
    return vertices;
}

// Swapping with an empty vector gives the memory back, which clear() would not do. The slot is
// noted before the push, so it equals the mesh's index in g_held.
void Mesh::ReleaseVertices() const {
    if (verticesHeldByBackend() || !g_readBack) return;  // nothing could give them back
    heldSlot_ = g_held.size();
    g_held.push_back(this);
    // The only mutable state a const mesh gives away: its array now lives in the backend.
    std::vector<Vertex>().swap(const_cast<Mesh*>(this)->vertices);
}

// Removes in constant time by moving the last entry into the freed slot. With A, B, C held,
// removing A leaves C, B and gives C slot 0. kNotHeld is written last because the moved mesh may
// be this one.
void Mesh::Unhold() const {
    if (!verticesHeldByBackend()) return;
    const Mesh* last = g_held.back();
    g_held[heldSlot_] = last;
    last->heldSlot_ = heldSlot_;
    g_held.pop_back();
    heldSlot_ = kNotHeld;
}

// The callback runs while the mesh still counts as held. The entry is removed even when reading
// fails, so the loop in RestoreHeldVertices always moves on; the mesh then keeps whatever the
// callback put in `back`, possibly nothing.
void Mesh::Restore() const {
    std::vector<Vertex> back;
    if (!g_readBack || !g_readBack(*this, back))
        log::Error("---------- the vertices of mesh '{}' could not be read back from the renderer", name);
    Unhold();
    const_cast<Mesh*>(this)->vertices = std::move(back);
}

// With a null callback ReleaseVertices leaves vertices where they are, and meshes already held can
// no longer be read back. Call RestoreHeldVertices before taking a callback away.
void Mesh::SetVertexReadBack(VertexReadBack readBack) {
    g_readBack = readBack;
}

// Each Restore removes its own entry, which is what ends the loop.
void Mesh::RestoreHeldVertices() {
    while (!g_held.empty()) g_held.back()->Restore();
}

size_t Mesh::heldMeshCount() {
    return g_held.size();
}

void Mesh::RecalculateBounds() {
    if (verticesHeldByBackend()) Restore();
    if (vertices.empty()) {
        bounds_ = {};
        return;
    }
    // Starting from the opposite extremes lets the first vertex set both corners. For x running
    // from -1 to 3 the centre is 1 and the extent 2, a half size.
    Vector3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (const Vertex& v : vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    bounds_.center = (lo + hi) * 0.5f;
    bounds_.extents = (hi - lo) * 0.5f;
}

// A mesh without sub-meshes counts as one covering all indices, whatever `i` is. Otherwise an
// index out of range throws, a negative one too, since it turns into a huge size_t.
SubMesh Mesh::subMesh(int i) const {
    if (subMeshes.empty()) return {0, static_cast<uint32_t>(indices.size())};
    return subMeshes.at(static_cast<size_t>(i));
}

namespace {
constexpr float kPi = 3.14159265358979f;

// Puts the corners of a convex face in the order whose normal points away from `inside`.
template <size_t N>
void Orient(std::array<Vector3, N>& p, const Vector3& inside) {
    // The first three corners give the normal for the whole face. Reversing the list flips the
    // winding but keeps neighbouring corners adjacent.
    const Vector3 n = glm::cross(p[1] - p[0], p[2] - p[0]);
    Vector3 c(0);
    for (const auto& q : p) c += q;
    c /= static_cast<float>(N);
    if (glm::dot(n, c - inside) < 0) std::reverse(p.begin(), p.end());
}
}  // namespace

// The first call also turns everything pushed so far into sub-mesh 0. After 36 indices the list
// becomes {0, 36}, {36, 0}; the open count of 0 is filled in by the next call or by Build.
void MeshBuilder::BeginSubMesh() {
    const auto size = static_cast<uint32_t>(indices_.size());
    if (subs_.empty())
        subs_.push_back({0, size});
    else
        subs_.back().indexCount = size - subs_.back().firstIndex;
    subs_.push_back({size, 0});
}

// Takes a position already put through P. Corners are never shared between triangles, so each can
// carry its face's flat normal, and the index is simply the vertex's position in the array.
void MeshBuilder::Push(const Vector3& p, const Vector3& n, const Vector4& c, const Vector2& uv) {
    indices_.push_back(static_cast<uint32_t>(vertices_.size()));
    vertices_.push_back({p, n, c, uv, emission_});
}

void MeshBuilder::Triangle(Vector3 a, Vector3 b, Vector3 c, const Vector4& color) {
    a = P(a), b = P(b), c = P(c);
    // Taken after P, so the normal fits the triangle as it is finally placed.
    Vector3 n = glm::cross(b - a, c - a);
    const float len = glm::length(n);
    if (len < 1e-12f) return;  // degenerate: nothing to see
    n /= len;
    Push(a, n, color, {0, 0});
    Push(b, n, color, {1, 0});
    Push(c, n, color, {1, 1});
}

void MeshBuilder::Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, const Vector4& color) {
    a = P(a), b = P(b), c = P(c), d = P(d);
    Vector3 n = glm::cross(b - a, c - a);
    // When a and b coincide, the first half has no area, so the other half supplies the normal.
    // The quad is skipped only if both halves are degenerate.
    if (glm::length(n) < 1e-12f) n = glm::cross(c - a, d - a);
    if (glm::length(n) < 1e-12f) return;
    n = glm::normalize(n);
    Push(a, n, color, {0, 0});
    Push(b, n, color, {1, 0});
    Push(c, n, color, {1, 1});
    Push(a, n, color, {0, 0});
    Push(c, n, color, {1, 1});
    Push(d, n, color, {0, 1});
}

void MeshBuilder::QuadFacing(Vector3 a, Vector3 b, Vector3 c, Vector3 d, const Vector3& outward,
                             const Vector4& color) {
    // Swapping b and d reverses the winding around a and c. The test uses the corners before P, so
    // `outward` must be given in that same space.
    if (glm::dot(glm::cross(b - a, c - a), outward) < 0) std::swap(b, d);
    Quad(a, b, c, d, color);
}

void MeshBuilder::Box(const Vector3& center, const Vector3& size, const Vector4& color) {
    RoundedBox(center, size, 0.f, color);
}

void MeshBuilder::RoundedBox(const Vector3& c, const Vector3& size, float bevel, const Vector4& color) {
    const Vector3 h = size * 0.5f;
    // The bevel stops just short of the smallest half size so that the main faces keep some width:
    // a 2 x 1 x 4 box asked for 0.8 gets 0.475.
    const float b = std::clamp(bevel, 0.f, std::min({h.x, h.y, h.z}) * 0.95f);
    const Matrix4 saved = xf_;
    const Vector3 in = P(c);
    // Work in transformed space so that orientation survives mirrored transforms.
    auto corner = [&](float sx, float sy, float sz, int flat) {
        // The point stays at full size along `flat` and moves inwards by the bevel on the other
        // two axes. With half sizes 1, bevel 0.2 and flat 0, the corner (1, 1, 1) becomes (1, 0.8,
        // 0.8).
        Vector3 p(sx * h.x, sy * h.y, sz * h.z);
        for (int a = 0; a < 3; ++a)
            if (a != flat && b > 0) p[a] -= (p[a] > 0 ? b : -b);
        return P(c + p);
    };
    auto face = [&](auto pts) {
        Orient(pts, in);
        Vector3 n = glm::cross(pts[1] - pts[0], pts[2] - pts[0]);
        if (glm::length(n) < 1e-12f) return;
        n = glm::normalize(n);
        // Fans out from the first corner: a quad gives two triangles, a corner piece one.
        for (size_t i = 1; i + 1 < pts.size(); ++i) {
            Push(pts[0], n, color, {0, 0});
            Push(pts[i], n, color, {1, 0});
            Push(pts[i + 1], n, color, {1, 1});
        }
    };
    // Six main faces.
    for (int axis = 0; axis < 3; ++axis)
        for (float s : {-1.f, 1.f}) {
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            std::array<Vector3, 4> q;
            // These signs walk around the square, so consecutive corners share an edge and the fan
            // does not fold over itself.
            const float su[4] = {-1, 1, 1, -1}, sv[4] = {-1, -1, 1, 1};
            for (int k = 0; k < 4; ++k) {
                float sg[3];
                sg[axis] = s, sg[u] = su[k], sg[v] = sv[k];
                q[static_cast<size_t>(k)] = corner(sg[0], sg[1], sg[2], axis);
            }
            face(q);
        }
    if (b > 0) {
        // Twelve edge bevels: between the faces of axes a1 and a2, running along the third axis.
        for (int run = 0; run < 3; ++run) {
            const int a1 = (run + 1) % 3, a2 = (run + 2) % 3;
            for (float s1 : {-1.f, 1.f})
                for (float s2 : {-1.f, 1.f}) {
                    std::array<Vector3, 4> q;
                    float sg[3];
                    sg[a1] = s1, sg[a2] = s2;
                    sg[run] = -1;
                    // Two points at one end, then two at the other in reverse order, so the
                    // outline does not cross. They coincide with corners of the main faces,
                    // leaving no gap.
                    q[0] = corner(sg[0], sg[1], sg[2], a1);
                    q[1] = corner(sg[0], sg[1], sg[2], a2);
                    sg[run] = 1;
                    q[2] = corner(sg[0], sg[1], sg[2], a2);
                    q[3] = corner(sg[0], sg[1], sg[2], a1);
                    face(q);
                }
        }
        // Eight corner triangles.
        for (float sx : {-1.f, 1.f})
            for (float sy : {-1.f, 1.f})
                for (float sz : {-1.f, 1.f}) {
                    std::array<Vector3, 3> t = {corner(sx, sy, sz, 0), corner(sx, sy, sz, 1),
                                                corner(sx, sy, sz, 2)};
                    face(t);
                }
    }
    xf_ = saved;
}

// r0 is the radius at the negative end of the axis and r1 at the positive end. A radius of zero or
// less makes that end a tip, so the sides become triangles and that end gets no cap.
void MeshBuilder::Cylinder(const Vector3& c, float r0, float r1, float length, int sides,
                           const Vector4& color, bool caps, int axis) {
    sides = std::max(sides, 3);
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    auto at = [&](float r, float along, float ang) {
        Vector3 p = c;
        p[axis] += along;
        p[u] += r * std::cos(ang);
        p[v] += r * std::sin(ang);
        return P(p);
    };
    const float half = length * 0.5f;
    const Vector3 in = P(c);
    auto emit = [&](auto pts) {
        Orient(pts, in);
        Vector3 n = glm::cross(pts[1] - pts[0], pts[2] - pts[0]);
        if (glm::length(n) < 1e-12f) return;
        n = glm::normalize(n);
        for (size_t i = 1; i + 1 < pts.size(); ++i) {
            Push(pts[0], n, color, {0, 0});
            Push(pts[i], n, color, {1, 0});
            Push(pts[i + 1], n, color, {1, 1});
        }
    };
    for (int i = 0; i < sides; ++i) {
        const float a0 = 2 * kPi * static_cast<float>(i) / static_cast<float>(sides);
        const float a1 = 2 * kPi * static_cast<float>(i + 1) / static_cast<float>(sides);
        if (r1 <= 0)
            emit(std::array<Vector3, 3>{at(r0, -half, a0), at(r0, -half, a1), at(0, half, 0)});
        else if (r0 <= 0)
            emit(std::array<Vector3, 3>{at(0, -half, 0), at(r1, half, a1), at(r1, half, a0)});
        else
            emit(std::array<Vector3, 4>{at(r0, -half, a0), at(r0, -half, a1), at(r1, half, a1),
                                        at(r1, half, a0)});
        if (caps) {
            // Each side adds its own slice of the caps, and Orient turns it away from the
            // cylinder's centre.
            if (r0 > 0) emit(std::array<Vector3, 3>{at(0, -half, 0), at(r0, -half, a0), at(r0, -half, a1)});
            if (r1 > 0) emit(std::array<Vector3, 3>{at(0, half, 0), at(r1, half, a0), at(r1, half, a1)});
        }
    }
}

void MeshBuilder::Sphere(const Vector3& c, float r, int rings, int segments, const Vector4& color) {
    rings = std::max(rings, 2);
    segments = std::max(segments, 3);
    const Vector3 in = P(c);
    auto at = [&](int ring, int seg) {
        // Ring 0 is the +y pole and the last ring the -y pole.
        const float th = kPi * static_cast<float>(ring) / static_cast<float>(rings);
        const float ph = 2 * kPi * static_cast<float>(seg) / static_cast<float>(segments);
        return P(c + r * Vector3(std::sin(th) * std::cos(ph), std::cos(th), std::sin(th) * std::sin(ph)));
    };
    auto emit = [&](std::array<Vector3, 3> t) {
        Orient(t, in);
        Vector3 n = glm::cross(t[1] - t[0], t[2] - t[0]);
        if (glm::length(n) < 1e-12f) return;
        n = glm::normalize(n);
        Push(t[0], n, color, {0, 0});
        Push(t[1], n, color, {1, 0});
        Push(t[2], n, color, {1, 1});
    };
    for (int i = 0; i < rings; ++i)
        for (int j = 0; j < segments; ++j) {
            const Vector3 a = at(i, j), b = at(i, j + 1), cc = at(i + 1, j + 1), d = at(i + 1, j);
            // At the top pole a and b coincide, and at the bottom one cc and d do, so the triangle
            // that would collapse is left out. Two rings of three segments give 6 triangles.
            if (i > 0) emit({a, b, cc});
            if (i + 1 < rings) emit({a, cc, d});
        }
}

// Lies in the xz plane around `c`. `uvScale` is the texture coordinate reached at the far edges:
// with x = 4, u runs from 0 to 4 across the width.
void MeshBuilder::Plane(const Vector3& c, float sx, float sz, const Vector4& color, Vector2 uvScale) {
    const Vector3 a = P(c + Vector3(-sx / 2, 0, -sz / 2)), b = P(c + Vector3(sx / 2, 0, -sz / 2));
    const Vector3 d = P(c + Vector3(sx / 2, 0, sz / 2)), e = P(c + Vector3(-sx / 2, 0, sz / 2));
    Vector3 n = glm::cross(e - a, d - a);  // +y before the transform
    if (glm::length(n) < 1e-12f) return;
    n = glm::normalize(n);
    Push(a, n, color, {0, 0});
    Push(e, n, color, {0, uvScale.y});
    Push(d, n, color, {uvScale.x, uvScale.y});
    Push(a, n, color, {0, 0});
    Push(d, n, color, {uvScale.x, uvScale.y});
    Push(b, n, color, {uvScale.x, 0});
}

MeshPtr MeshBuilder::Build(std::string name) {
    auto m = std::make_shared<Mesh>();
    m->name = std::move(name);
    if (!subs_.empty()) {
        // The last sub-mesh is still open, and its count must be taken before the indices are
        // moved away.
        subs_.back().indexCount = static_cast<uint32_t>(indices_.size()) - subs_.back().firstIndex;
        m->subMeshes = subs_;
    }
    m->vertices = std::move(vertices_);
    m->indices = std::move(indices_);
    m->RecalculateBounds();
    // Moved-from vectors have no guaranteed content, so they are cleared to let the builder start
    // another mesh. The transform and emission carry over.
    vertices_.clear();
    indices_.clear();
    subs_.clear();
    return m;
}

}  // namespace tb
