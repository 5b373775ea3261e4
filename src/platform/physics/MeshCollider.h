#pragma once
#include <cstdint>
#include <vector>

#include "platform/physics/Collider.h"

namespace tb {

// Triangles in the object's local space. A concave mesh is for static scenery (road, walls);
// on a moving body set `convex`, and the hull of the vertices is used instead.
class MeshCollider final : public Collider {
  public:
    MeshCollider() : Collider(Kind::Mesh) {}
    // `triangles` holds three vertex indices per triangle; indices out of range are dropped.
    void SetMesh(std::vector<Vector3> vertices, std::vector<uint32_t> triangles) {
        vertices_ = std::move(vertices);
        triangles_ = std::move(triangles);
        ShapeChanged();
    }
    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& triangles() const { return triangles_; }
    bool convex() const { return convex_; }
    void setConvex(bool c) {
        if (c == convex_) return;
        convex_ = c;
        ShapeChanged();
    }

  private:
    std::vector<Vector3> vertices_;
    std::vector<uint32_t> triangles_;
    bool convex_ = false;
};

}  // namespace tb
