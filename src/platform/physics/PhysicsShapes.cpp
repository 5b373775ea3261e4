/*
 * Turns a collider's settings and its transform's scale into a simulation shape with a volume. The
 * scale is baked into the dimensions and kept in the record, so a changed scale needs a new build.
 * Absolute values, minimum sizes and skipped triangles let odd input still end in a shape. The
 * volume follows the usual formulas for box, sphere and capsule, while a mesh gets that of its
 * bounding box.
 */
#include "platform/physics/PhysicsShapes.h"

#include <algorithm>

#include "platform/physics/MeshCollider.h"

namespace tb::phys {

namespace {
constexpr float kMinDimension = 1e-4f;
}  // namespace

// The collider's centre is not part of the shape; ShapePose applies it when placing the shape in
// the world.
void BuildShape(ColliderRec& r) {
    const Collider& c = *r.collider;
    const Vector3 s = AbsScale(c.transform());
    r.scale = s;
    r.mesh.reset();
    // A trigger does not count as carried by the body, so it may keep a concave mesh.
    const bool onMovingBody = r.body && !r.collider->isTrigger();
    switch (c.kind()) {
        case Collider::Kind::Box: {
            const Vector3 size = static_cast<const BoxCollider&>(c).size();
            const Vector3 half = glm::max(glm::abs(size) * s * 0.5f, Vector3(kMinDimension));
            r.shape = std::make_unique<btBoxShape>(ToBt(half));
            r.volume = 8.f * half.x * half.y * half.z;
            break;
        }
        case Collider::Kind::Sphere: {
            // A sphere cannot stretch, so the largest scale wins: radius 0.5 at scale (1,2,3)
            // becomes 1.5.
            const float rad = std::max(
                std::fabs(static_cast<const SphereCollider&>(c).radius()) * std::max({s.x, s.y, s.z}),
                kMinDimension);
            r.shape = std::make_unique<btSphereShape>(rad);
            r.volume = 4.18879f * rad * rad * rad;
            break;
        }
        case Collider::Kind::Capsule: {
            const auto& cap = static_cast<const CapsuleCollider&>(c);
            const int d = cap.direction();
            const float axisScale = d == 0 ? s.x : (d == 1 ? s.y : s.z);
            const float sideScale =
                d == 0 ? std::max(s.y, s.z) : (d == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y));
            const float rad = std::max(std::fabs(cap.radius()) * sideScale, kMinDimension);
            // The collider's height includes both caps, while the library wants only the part
            // between them: height 2 with radius 0.5 leaves 1. A height below twice the radius
            // leaves 0, which is a sphere.
            const float cyl = std::max(std::fabs(cap.height()) * axisScale - 2.f * rad, 0.f);
            if (d == 0)
                r.shape = std::make_unique<btCapsuleShapeX>(rad, cyl);
            else if (d == 2)
                r.shape = std::make_unique<btCapsuleShapeZ>(rad, cyl);
            else
                r.shape = std::make_unique<btCapsuleShape>(rad, cyl);
            r.volume = 3.14159f * rad * rad * cyl + 4.18879f * rad * rad * rad;
            break;
        }
        case Collider::Kind::Mesh: {
            const auto& m = static_cast<const MeshCollider&>(c);
            const auto& v = m.vertices();
            const auto& tri = m.triangles();
            // A moving body cannot carry a concave mesh; its hull stands in for it.
            if (m.convex() || onMovingBody) {
                auto hull = std::make_unique<btConvexHullShape>();
                // Passing false puts off the bounds until all points are in; recalcLocalAabb then
                // works them out once.
                for (const Vector3& p : v) hull->addPoint(ToBt(p * s), false);
                if (v.empty()) hull->addPoint(btVector3(0, 0, 0), false);
                hull->recalcLocalAabb();
                hull->setMargin(0.01f);
                r.shape = std::move(hull);
            } else {
                auto mesh = std::make_unique<btTriangleMesh>();
                // Leftover indices that do not make up a triangle are ignored, and so are
                // triangles that name a missing vertex.
                for (size_t i = 0; i + 2 < tri.size(); i += 3) {
                    if (tri[i] >= v.size() || tri[i + 1] >= v.size() || tri[i + 2] >= v.size()) continue;
                    mesh->addTriangle(ToBt(v[tri[i]] * s), ToBt(v[tri[i + 1]] * s), ToBt(v[tri[i + 2]] * s));
                }
                if (mesh->getNumTriangles() > 0) {
                    r.shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
                    // The shape only points at the triangle data, so the record must own it for as
                    // long as the shape is used.
                    r.mesh = std::move(mesh);
                } else {
                    r.shape = std::make_unique<btEmptyShape>();
                }
            }
            btVector3 mn, mx;
            r.shape->getAabb(btTransform::getIdentity(), mn, mx);
            const btVector3 e = mx - mn;
            // The floor keeps a flat mesh from having a volume of zero.
            r.volume = std::max(e.x() * e.y() * e.z(), 1e-6f);
            break;
        }
    }
    r.shapeDirty = false;
}

}  // namespace tb::phys
