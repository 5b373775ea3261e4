/*
 * Finds the nearest hit of a ray in two stages: the broadphase lists the objects whose bounds the
 * ray may cross, then each accepted one is tested shape by shape against a single running best.
 * Raycast wraps this for colliders: it turns a direction and distance into end points, layers into
 * filters, and the winning object and child back into a collider. Filtering has two levels because
 * the colliders inside one body can differ in layer, so the body is let through first and judged
 * child by child.
 */
#include "platform/physics/PhysicsQueries.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/GameObject.h"
#include "platform/physics/Physics.h"

namespace tb::phys {

namespace {

// Fraction along from->to where the ray enters a box of half extents `h` (local space);
// a ray starting inside does not hit, as with every other shape.
bool RayBox(const btVector3& p, const btVector3& d, const btVector3& h, btScalar& t, btVector3& n) {
    // The ray is cut by the box's three pairs of faces: t0 is the latest entry so far, t1 the
    // earliest exit. For half extents of 1, p = (-3,0,0) and d = (4,0,0), x gives 0.5 and 1, so
    // the hit is at 0.5 with normal (-1,0,0).
    btScalar t0 = 0, t1 = 1;
    int axis = -1;
    btScalar sign = 0;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to these faces never crosses them, so it either misses outright or is not
        // limited by this axis; this also avoids dividing by zero.
        if (std::fabs(d[i]) < 1e-12f) {
            if (p[i] < -h[i] || p[i] > h[i]) return false;
            continue;
        }
        btScalar a = (-h[i] - p[i]) / d[i], b = (h[i] - p[i]) / d[i];
        btScalar s = -1;
        // Moving in the negative direction meets the positive face first, so the ends and the
        // normal's sign both flip.
        if (a > b) {
            std::swap(a, b);
            s = 1;
        }
        if (a > t0) {
            t0 = a;
            axis = i;
            sign = s;
        }
        t1 = std::min(t1, b);
        if (t0 > t1) return false;
    }
    if (axis < 0) return false;  // started inside
    t = t0;
    n = btVector3(0, 0, 0);
    n[axis] = sign;
    return true;
}

bool RaySphere(const btVector3& p, const btVector3& d, btScalar r, btScalar& t, btVector3& n) {
    const btScalar a = d.length2();
    const btScalar b = 2 * p.dot(d);
    const btScalar c = p.length2() - r * r;
    // Starting in or on the sphere is no hit, and a ray of no length would divide by zero below.
    if (c <= 0 || a <= 0) return false;
    const btScalar disc = b * b - 4 * a * c;
    if (disc < 0) return false;
    // The smaller root is the entry point. With r = 1, p = (-3,0,0) and d = (4,0,0), a = 16, b =
    // -24 and c = 8, which gives (24 - 8) / 32 = 0.5.
    const btScalar root = (-b - std::sqrt(disc)) / (2 * a);
    if (root < 0 || root > 1) return false;
    t = root;
    n = (p + d * root).normalized();
    return true;
}

// Lowers `best` if this shape is hit nearer than anything before it. `child` is -1 for an object
// with a single shape and the child's index once a compound has been entered; childOk is asked in
// the loop for children and after it for single shapes, so no shape is asked about twice.
void RayShape(const btVector3& from, const btVector3& to, const btCollisionObject* obj,
              const btCollisionShape* shape, const btTransform& xf, int child, RayResult& best,
              const std::function<bool(const btCollisionObject*, int)>& childOk) {
    const int type = shape->getShapeType();
    if (type == COMPOUND_SHAPE_PROXYTYPE) {
        const auto* comp = static_cast<const btCompoundShape*>(shape);
        for (int i = 0; i < comp->getNumChildShapes(); ++i) {
            if (childOk && !childOk(obj, i)) continue;
            RayShape(from, to, obj, comp->getChildShape(i), xf * comp->getChildTransform(i), i, best,
                     childOk);
        }
        return;
    }
    if (child < 0 && childOk && !childOk(obj, -1)) return;
    btScalar t = 1;
    btVector3 n;
    if (type == BOX_SHAPE_PROXYTYPE || type == SPHERE_SHAPE_PROXYTYPE) {
        const btTransform inv = xf.inverse();
        // Both end points move into the shape's space, so a fraction along the local ray is the
        // same fraction along the world ray; only the normal has to be turned back.
        const btVector3 p = inv * from, d = inv * to - p;
        const bool hit =
            type == BOX_SHAPE_PROXYTYPE
                ? RayBox(p, d, static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin(), t, n)
                : RaySphere(p, d, static_cast<const btSphereShape*>(shape)->getRadius(), t, n);
        if (!hit || t >= best.fraction) return;
        best = {obj, child, t, xf.getBasis() * n};
        return;
    }
    btCollisionWorld::ClosestRayResultCallback cb(from, to);
    // Starting from the best fraction lets the library discard anything farther away.
    cb.m_closestHitFraction = best.fraction;
    btTransform a, b;
    a.setIdentity();
    b.setIdentity();
    a.setOrigin(from);
    b.setOrigin(to);
    btCollisionWorld::rayTestSingle(a, b, const_cast<btCollisionObject*>(obj), shape, xf, cb);
    if (cb.hasHit() && cb.m_closestHitFraction < best.fraction)
        best = {obj, child, cb.m_closestHitFraction, cb.m_hitNormalWorld};
}

}  // namespace

bool CastRay(btBroadphaseInterface& broadphase, const btVector3& from, const btVector3& to,
             const std::function<bool(const btCollisionObject*)>& accept,
             const std::function<bool(const btCollisionObject*, int)>& childOk, RayResult& out) {
    struct Candidates : btBroadphaseRayCallback {
        std::vector<const btCollisionObject*> list;
        bool process(const btBroadphaseProxy* proxy) override {
            list.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
            return true;
        }
    } cands;
    // `out` is written only when something is hit.
    btVector3 dir = to - from;
    if (dir.fuzzyZero()) return false;
    dir.normalize();
    for (int i = 0; i < 3; ++i) {
        cands.m_rayDirectionInverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
        cands.m_signs[i] = cands.m_rayDirectionInverse[i] < 0;
    }
    // The direction has unit length here, so this is the ray's length, which bounds the broadphase
    // search.
    cands.m_lambda_max = dir.dot(to - from);
    broadphase.rayTest(from, to, cands);
    RayResult best;
    for (const btCollisionObject* o : cands.list) {
        if (!accept(o)) continue;
        RayShape(from, to, o, o->getCollisionShape(), o->getWorldTransform(), -1, best, childOk);
    }
    if (!best.object) return false;
    // A shape that reports no usable normal gets one pointing back along the ray.
    best.normal = best.normal.fuzzyZero() ? (from - to).normalized() : best.normal.normalized();
    out = best;
    return true;
}

bool Raycast(btBroadphaseInterface& broadphase, const Ray& ray, RaycastHit& hit, float maxDistance,
             uint32_t layerMask, bool hitTriggers) {
    const Vector3 dir = glm::normalize(ray.direction);
    // An unlimited ray ends just past the farthest corner of everything in the world.
    btVector3 mn, mx;
    broadphase.getBroadphaseAabb(mn, mx);
    float reach = 0;
    for (int i = 0; i < 8; ++i) {
        const Vector3 corner((i & 1) ? mx.x() : mn.x(), (i & 2) ? mx.y() : mn.y(), (i & 4) ? mx.z() : mn.z());
        reach = std::max(reach, glm::length(corner - ray.origin));
    }
    // An infinite maxDistance becomes finite here: with the farthest corner 120 away, the ray is
    // 121 long.
    const float length = std::min(maxDistance, reach + 1.f);
    if (!std::isfinite(length) || length <= 0) return false;
    const btVector3 from = ToBt(ray.origin), to = ToBt(ray.origin + dir * length);

    const auto layerOk = [layerMask](const Collider* c) {
        const int layer = c->gameObject()->layer();
        return layer >= 0 && layer < 32 && (layerMask & (1u << layer));
    };
    const auto accept = [&](const btCollisionObject* o) {
        const auto* owner = static_cast<const Owner*>(o->getUserPointer());
        if (!owner) return false;
        // A body's own colliders are judged in childOk; here it only needs to have some.
        if (owner->isBody) return !static_cast<const BodyRec*>(owner)->parts.empty();
        const auto* r = static_cast<const ColliderRec*>(owner);
        if (r->collider->isTrigger() && !hitTriggers) return false;
        return layerOk(r->collider);
    };
    const auto childOk = [&](const btCollisionObject* o, int child) {
        const auto* owner = static_cast<const Owner*>(o->getUserPointer());
        if (!owner->isBody) return true;
        const ColliderRec* r = Resolve(o, child);
        return r && layerOk(r->collider);
    };
    RayResult rr;
    if (!CastRay(broadphase, from, to, accept, childOk, rr)) return false;
    ColliderRec* rec = Resolve(rr.object, rr.child);
    if (!rec) return false;
    // The direction has unit length, so a fraction of 0.25 on a ray of 40 is a distance of 10.
    const float d = rr.fraction * length;
    if (d > maxDistance) return false;
    hit.collider = rec->collider;
    hit.rigidbody = rec->body ? rec->body->rb : nullptr;
    hit.transform = rec->collider->transform();
    hit.distance = d;
    hit.point = ray.origin + dir * d;
    hit.normal = FromBt(rr.normal);
    return true;
}

}  // namespace tb::phys
