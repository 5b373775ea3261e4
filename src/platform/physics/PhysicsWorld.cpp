#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_map>

#include "platform/Behaviour.h"
#include "platform/DebugDraw.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/BulletBridge.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"

namespace tb {

namespace phys {

int MaskFor(int group) {
    switch (group) {
        case kDynamic:
            return kDynamic | kKinematic | kBodyTrigger | kStatic | kStaticTrigger;
        case kKinematic:
            return kDynamic | kBodyTrigger | kStaticTrigger;
        case kBodyTrigger:
            return kDynamic | kKinematic | kBodyTrigger | kStatic | kStaticTrigger;
        case kStatic:
            return kDynamic | kBodyTrigger;
        case kStaticTrigger:
            return kDynamic | kKinematic | kBodyTrigger;
        default:
            return 0;
    }
}

namespace {

constexpr float kMinDimension = 1e-4f;

Vector3 AbsScale(const Transform* t) {
    const Vector3 s = t->lossyScale();
    return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

Vector3 CenterOf(const Collider& c) {
    switch (c.kind()) {
        case Collider::Kind::Box:
            return static_cast<const BoxCollider&>(c).center();
        case Collider::Kind::Sphere:
            return static_cast<const SphereCollider&>(c).center();
        case Collider::Kind::Capsule:
            return static_cast<const CapsuleCollider&>(c).center();
        case Collider::Kind::Mesh:
            return {0, 0, 0};
    }
    return {0, 0, 0};
}

btTransform ObjectFrame(const Transform* t) {
    return btTransform(ToBt(t->rotation()), ToBt(t->position()));
}

// World pose of a collider's shape: its centre carried by the full transform, its rotation.
btTransform ShapePose(const Collider& c) {
    const Transform* t = c.transform();
    return btTransform(ToBt(t->rotation()), ToBt(t->TransformPoint(CenterOf(c))));
}

struct PairKey {
    uint64_t a, b;
    bool operator==(const PairKey& o) const { return a == o.a && b == o.b; }
};
struct PairKeyHash {
    size_t operator()(const PairKey& k) const {
        return std::hash<uint64_t>()(k.a * 0x9E3779B97F4A7C15ull ^ k.b);
    }
};

PairKey KeyOf(const Collider* x, const Collider* y) {
    const uint64_t i = x->instanceId(), j = y->instanceId();
    return i < j ? PairKey{i, j} : PairKey{j, i};
}

}  // namespace

// Ray tests. The library's general convex cast loses centimetres (or the hit altogether) on
// large boxes such as a 2000-unit road slab, so boxes and spheres are tested exactly here and
// only other shapes go to the library.
struct RayResult {
    const btCollisionObject* object = nullptr;
    int child = -1;
    btScalar fraction = 1;
    btVector3 normal{0, 1, 0};
};

namespace {

// Fraction along from->to where the ray enters a box of half extents `h` (local space);
// a ray starting inside does not hit, as with every other shape.
bool RayBox(const btVector3& p, const btVector3& d, const btVector3& h, btScalar& t, btVector3& n) {
    btScalar t0 = 0, t1 = 1;
    int axis = -1;
    btScalar sign = 0;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(d[i]) < 1e-12f) {
            if (p[i] < -h[i] || p[i] > h[i]) return false;
            continue;
        }
        btScalar a = (-h[i] - p[i]) / d[i], b = (h[i] - p[i]) / d[i];
        btScalar s = -1;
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
    if (c <= 0 || a <= 0) return false;
    const btScalar disc = b * b - 4 * a * c;
    if (disc < 0) return false;
    const btScalar root = (-b - std::sqrt(disc)) / (2 * a);
    if (root < 0 || root > 1) return false;
    t = root;
    n = (p + d * root).normalized();
    return true;
}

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

// Nearest hit along from->to among the objects `accept` lets through (and, inside bodies made
// of several colliders, the children `childOk` lets through).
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
    btVector3 dir = to - from;
    if (dir.fuzzyZero()) return false;
    dir.normalize();
    for (int i = 0; i < 3; ++i) {
        cands.m_rayDirectionInverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
        cands.m_signs[i] = cands.m_rayDirectionInverse[i] < 0;
    }
    cands.m_lambda_max = dir.dot(to - from);
    broadphase.rayTest(from, to, cands);
    RayResult best;
    for (const btCollisionObject* o : cands.list) {
        if (!accept(o)) continue;
        RayShape(from, to, o, o->getCollisionShape(), o->getWorldTransform(), -1, best, childOk);
    }
    if (!best.object) return false;
    best.normal = best.normal.fuzzyZero() ? (from - to).normalized() : best.normal.normalized();
    out = best;
    return true;
}

// Wheel rays: the nearest solid surface that is not the vehicle itself. Hits are recorded in
// the order the vehicle casts them (one per wheel per step).
class WheelRaycaster final : public btVehicleRaycaster {
  public:
    WheelRaycaster(btDynamicsWorld* world, btRigidBody* ground) : world_(world), ground_(ground) {}
    const btCollisionObject* self = nullptr;
    std::vector<const btCollisionObject*> hits;

    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        RayResult hit;
        const auto accept = [this](const btCollisionObject* o) {
            if (o == self || !o->hasContactResponse()) return false;
            const auto* owner = static_cast<const Owner*>(o->getUserPointer());
            if (!owner) return false;
            if (owner->isBody) return !static_cast<const BodyRec*>(owner)->parts.empty();
            return true;
        };
        if (!CastRay(*world_->getBroadphase(), from, to, accept, nullptr, hit)) {
            hits.push_back(nullptr);
            return nullptr;
        }
        hits.push_back(hit.object);
        result.m_hitPointInWorld = from + (to - from) * hit.fraction;
        result.m_hitNormalInWorld = hit.normal;
        result.m_distFraction = hit.fraction;
        return ground_;
    }

  private:
    btDynamicsWorld* world_;
    btRigidBody* ground_;
};

}  // namespace phys

using namespace phys;

struct PhysicsWorld::Impl {
    enum class EventType {
        TriggerEnter,
        TriggerStay,
        TriggerExit,
        CollisionEnter,
        CollisionStay,
        CollisionExit
    };

    struct Pair {
        Collider* a = nullptr;
        Collider* b = nullptr;
        uint64_t serial = 0;
        uint64_t lastStep = 0;
        bool trigger = false;
        bool entered = false;
    };

    struct Event {
        EventType type;
        PairKey key;
        uint64_t serial;
        Collider* a;
        Collider* b;
        GameObject* aBody;  // object of the body each side moves with (or null)
        GameObject* bBody;
        Rigidbody* aRb;
        Rigidbody* bRb;
        std::vector<ContactPoint> contacts;  // from a's side
        Vector3 relVel{0, 0, 0};             // b's velocity minus a's
    };

    struct Touch {
        ColliderRec* a;
        ColliderRec* b;
        bool trigger;
        std::vector<ContactPoint> contacts;
    };

    explicit Impl(PhysicsWorld* s) : self(s) {
        world.setGravity(btVector3(0, -9.81f, 0));
        // Only what moved gets its bounds refreshed; statics are refreshed when they move.
        world.setForceUpdateAllAabbs(false);
        btRigidBody::btRigidBodyConstructionInfo ci(0, nullptr, &groundShape);
        ground = std::make_unique<btRigidBody>(ci);
    }

    ~Impl() {
        // Components outliving the server keep their values and forget it.
        for (auto& w : wheels) {
            Access::world(*w->wheel) = nullptr;
            Access::rec(*w->wheel) = nullptr;
        }
        for (auto& b : bodies) {
            SaveBodyState(*b);
            world.removeRigidBody(b->body.get());
            Access::world(*b->rb) = nullptr;
            Access::rec(*b->rb) = nullptr;
        }
        for (auto& c : colliders) {
            if (c->object) world.removeCollisionObject(c->object.get());
            Access::world(*c->collider) = nullptr;
            Access::rec(*c->collider) = nullptr;
        }
    }

    PhysicsWorld* self;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btSphereShape groundShape{0.01f};
    std::unique_ptr<btRigidBody> ground;  // what a wheel stands on, as the vehicle sees it

    std::vector<std::unique_ptr<ColliderRec>> colliders;
    std::vector<std::unique_ptr<BodyRec>> bodies;
    std::vector<std::unique_ptr<WheelRec>> wheels;
    std::vector<ColliderRec*> wokenStatics;

    std::unordered_map<PairKey, Pair, PairKeyHash> pairs;
    std::vector<Event> queue;
    bool dispatching = false;
    uint64_t step = 0;
    uint64_t nextSerial = 1;

    // ---------------------------------------------------------------- shapes

    void BuildShape(ColliderRec& r) {
        const Collider& c = *r.collider;
        const Vector3 s = AbsScale(c.transform());
        r.scale = s;
        r.mesh.reset();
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
                    for (const Vector3& p : v) hull->addPoint(ToBt(p * s), false);
                    if (v.empty()) hull->addPoint(btVector3(0, 0, 0), false);
                    hull->recalcLocalAabb();
                    hull->setMargin(0.01f);
                    r.shape = std::move(hull);
                } else {
                    auto mesh = std::make_unique<btTriangleMesh>();
                    for (size_t i = 0; i + 2 < tri.size(); i += 3) {
                        if (tri[i] >= v.size() || tri[i + 1] >= v.size() || tri[i + 2] >= v.size()) continue;
                        mesh->addTriangle(ToBt(v[tri[i]] * s), ToBt(v[tri[i + 1]] * s),
                                          ToBt(v[tri[i + 2]] * s));
                    }
                    if (mesh->getNumTriangles() > 0) {
                        r.shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
                        r.mesh = std::move(mesh);
                    } else {
                        r.shape = std::make_unique<btEmptyShape>();
                    }
                }
                btVector3 mn, mx;
                r.shape->getAabb(btTransform::getIdentity(), mn, mx);
                const btVector3 e = mx - mn;
                r.volume = std::max(e.x() * e.y() * e.z(), 1e-6f);
                break;
            }
        }
        r.shapeDirty = false;
    }

    // ---------------------------------------------------------------- colliders

    BodyRec* FindBody(const Component* c, const Rigidbody* exclude = nullptr) const {
        for (Transform* t = c->transform(); t; t = t->parent()) {
            if (auto* rb = t->gameObject()->GetComponent<Rigidbody>())
                if (rb != exclude && Access::rec(*rb)) return Access::rec(*rb);
        }
        return nullptr;
    }

    void PlaceStandalone(ColliderRec& r) {
        const btTransform pose = ShapePose(*r.collider);
        r.object->setWorldTransform(pose);
        r.object->setInterpolationWorldTransform(pose);
        world.updateSingleAabb(r.object.get());
        r.lastMatrix = r.collider->transform()->localToWorldMatrix();
    }

    void Attach(ColliderRec& r, BodyRec* body) {
        r.body = body;
        if (!r.collider->isTrigger() && body) {
            if (r.shapeDirty || !r.shape) BuildShape(r);
            body->parts.push_back(&r);
            RebuildBody(*body);
            return;
        }
        if (body) body->triggers.push_back(&r);
        if (r.shapeDirty || !r.shape) BuildShape(r);
        r.object = std::make_unique<btCollisionObject>();
        r.object->setCollisionShape(r.shape.get());
        r.object->setUserPointer(static_cast<Owner*>(&r));
        int flags = btCollisionObject::CF_STATIC_OBJECT;
        if (r.collider->isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        r.object->setCollisionFlags(flags);
        r.group = r.collider->isTrigger() ? (body ? kBodyTrigger : kStaticTrigger) : kStatic;
        world.addCollisionObject(r.object.get(), r.group, MaskFor(r.group));
        PlaceStandalone(r);
        r.object->forceActivationState(r.group == kBodyTrigger ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    }

    void Detach(ColliderRec& r) {
        if (r.object) {
            world.removeCollisionObject(r.object.get());
            r.object.reset();
            std::erase(wokenStatics, &r);
        }
        if (BodyRec* b = r.body) {
            std::erase(b->triggers, &r);
            const size_t before = b->parts.size();
            std::erase(b->parts, &r);
            if (b->parts.size() != before) RebuildBody(*b);
        }
        r.body = nullptr;
    }

    ColliderRec* Find(Collider* c) const { return Access::rec(*c); }

    void Add(Collider* c) {
        auto rec = std::make_unique<ColliderRec>();
        rec->collider = c;
        ColliderRec* r = rec.get();
        colliders.push_back(std::move(rec));
        Access::rec(*c) = r;
        Access::world(*c) = self;
        BodyRec* body = FindBody(c);
        r->body = body;
        r->parent = c->transform()->parent();
        BuildShape(*r);
        Attach(*r, body);
    }

    void Remove(Collider* c) {
        ColliderRec* r = Find(c);
        if (!r) return;
        EndPairsOf(c);
        Detach(*r);
        Access::rec(*c) = nullptr;
        Access::world(*c) = nullptr;
        std::erase_if(colliders, [&](const std::unique_ptr<ColliderRec>& p) { return p.get() == r; });
        Dispatch();
    }

    void TriggerChanged(Collider* c) {
        ColliderRec* r = Find(c);
        if (!r) return;
        EndPairsOf(c);
        BodyRec* body = r->body;
        Detach(*r);
        r->shapeDirty = true;
        Attach(*r, body);
        Dispatch();
    }

    // ---------------------------------------------------------------- bodies

    static float ConvertDrag(float drag) {
        // Per step the velocity is divided by (1 + drag * dt); the simulation damps as (1 - d)^dt.
        if (drag <= 0) return 0.f;
        const double dt = Time::kFixedDeltaTime;
        return static_cast<float>(std::clamp(1.0 - std::pow(1.0 + drag * dt, -1.0 / dt), 0.0, 1.0));
    }

    Vector3 WorldGravity() const { return FromBt(world.getGravity()); }

    void ApplyBodySettings(BodyRec& b) {
        Rigidbody& rb = *b.rb;
        btRigidBody& body = *b.body;
        const bool kinematic = rb.isKinematic();
        const btCollisionShape* shape = body.getCollisionShape();
        if (kinematic) {
            body.setMassProps(0, btVector3(0, 0, 0));
        } else {
            const float m = std::max(rb.mass(), 1e-6f);
            btVector3 inertia(0, 0, 0);
            const_cast<btCollisionShape*>(shape)->calculateLocalInertia(m, inertia);
            body.setMassProps(m, inertia);
        }
        body.updateInertiaTensor();
        body.setDamping(ConvertDrag(rb.drag()), ConvertDrag(rb.angularDrag()));
        const uint32_t c = rb.constraints();
        using namespace RigidbodyConstraints;
        body.setLinearFactor(btVector3((c & FreezePositionX) ? 0 : 1, (c & FreezePositionY) ? 0 : 1,
                                       (c & FreezePositionZ) ? 0 : 1));
        body.setAngularFactor(btVector3((c & FreezeRotationX) ? 0 : 1, (c & FreezeRotationY) ? 0 : 1,
                                        (c & FreezeRotationZ) ? 0 : 1));
        int flags = body.getFlags();
        if (rb.useGravity()) {
            flags &= ~BT_DISABLE_WORLD_GRAVITY;
            body.setFlags(flags);
            body.setGravity(world.getGravity());
        } else {
            body.setFlags(flags | BT_DISABLE_WORLD_GRAVITY);
            body.setGravity(btVector3(0, 0, 0));
        }
        body.setSleepingThresholds(0.05f, 0.05f);
        // Fast bodies sweep a sphere between steps so they cannot pass through thin walls.
        if (!b.parts.empty() && !kinematic) {
            btVector3 mn, mx;
            shape->getAabb(btTransform::getIdentity(), mn, mx);
            const btVector3 e = (mx - mn) * 0.5f;
            const float r = std::max(std::min({e.x(), e.y(), e.z()}), 0.01f);
            body.setCcdMotionThreshold(r);
            body.setCcdSweptSphereRadius(r * 0.8f);
        } else {
            body.setCcdMotionThreshold(0);
        }
    }

    Vector3 AutoCenterOfMass(BodyRec& b) const {
        const btTransform frame = ObjectFrame(b.rb->transform());
        const btTransform inv = frame.inverse();
        Vector3 sum(0, 0, 0);
        float vol = 0;
        for (ColliderRec* p : b.parts) {
            const btVector3 local = inv * ShapePose(*p->collider).getOrigin();
            sum += FromBt(local) * p->volume;
            vol += p->volume;
        }
        if (vol <= 0) return {0, 0, 0};
        // The offset is kept in the object's rotation frame (unscaled), like a local direction.
        return sum / vol;
    }

    void FillCompound(BodyRec& b) {
        btCompoundShape& comp = *b.compound;
        while (comp.getNumChildShapes() > 0) comp.removeChildShapeByIndex(comp.getNumChildShapes() - 1);
        const btTransform inv = ObjectFrame(b.rb->transform()).inverse();
        for (ColliderRec* p : b.parts) {
            btTransform child = inv * ShapePose(*p->collider);
            child.setOrigin(child.getOrigin() - ToBt(b.com));
            comp.addChildShape(child, p->shape.get());
            p->lastMatrix = p->collider->transform()->localToWorldMatrix();
        }
        comp.recalculateLocalAabb();
    }

    btTransform BodyFrame(BodyRec& b) const {
        const btTransform frame = ObjectFrame(b.rb->transform());
        return btTransform(frame.getBasis(), frame * ToBt(b.com));
    }

    void RebuildBody(BodyRec& b) {
        Rigidbody& rb = *b.rb;
        btRigidBody& body = *b.body;
        const bool wasSleeping = body.getActivationState() == ISLAND_SLEEPING;
        if (body.getBroadphaseHandle()) world.removeRigidBody(&body);
        for (ColliderRec* p : b.parts)
            if (p->shapeDirty || !p->shape) BuildShape(*p);
        if (Access::autoCom(rb)) Access::com(rb) = AutoCenterOfMass(b);
        b.com = Access::com(rb);
        FillCompound(b);
        // Sweeps against tunnelling only work on a plain convex shape, so the usual body (one
        // collider, centre of mass at its centre) goes without the compound.
        b.direct = false;
        if (b.parts.size() == 1 && b.parts[0]->shape->isConvex()) {
            const btTransform& child = b.compound->getChildTransform(0);
            const btQuaternion q = child.getRotation();
            b.direct = child.getOrigin().length2() < 1e-10f && std::fabs(std::fabs(q.w()) - 1.f) < 1e-6f;
        }
        btCollisionShape* shape =
            b.direct ? b.parts[0]->shape.get() : static_cast<btCollisionShape*>(b.compound.get());
        body.setCollisionShape(b.parts.empty() ? static_cast<btCollisionShape*>(b.placeholder.get()) : shape);
        int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
        if (rb.isKinematic()) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        body.setCollisionFlags(flags);
        b.group = rb.isKinematic() ? kKinematic : kDynamic;
        const btTransform t = BodyFrame(b);
        body.setWorldTransform(t);
        body.setInterpolationWorldTransform(t);
        ApplyBodySettings(b);
        world.addRigidBody(&body, b.group, b.parts.empty() ? 0 : MaskFor(b.group));
        ApplyBodySettings(b);  // adding resets gravity
        b.lastMatrix = rb.transform()->localToWorldMatrix();
        RestoreActivation(b, wasSleeping);
        if (b.vehicle || !b.wheels.empty()) RebuildVehicle(b);
    }

    void RestoreActivation(BodyRec& b, bool sleeping) {
        btRigidBody& body = *b.body;
        if (sleeping) {
            body.forceActivationState(ISLAND_SLEEPING);
        } else if (b.rb->isKinematic() || !b.wheels.empty()) {
            body.forceActivationState(DISABLE_DEACTIVATION);
        } else {
            body.forceActivationState(ACTIVE_TAG);
            body.activate(true);
        }
    }

    void SaveBodyState(BodyRec& b) {
        Access::velocity(*b.rb) = FromBt(b.body->getLinearVelocity());
        Access::angularVelocity(*b.rb) = FromBt(b.body->getAngularVelocity());
        Access::sleeping(*b.rb) = b.body->getActivationState() == ISLAND_SLEEPING;
    }

    void AddBody(Rigidbody* rb) {
        auto rec = std::make_unique<BodyRec>();
        BodyRec* b = rec.get();
        b->isBody = true;
        b->rb = rb;
        b->placeholder = std::make_unique<btSphereShape>(0.05f);
        b->compound = std::make_unique<btCompoundShape>(true);
        btRigidBody::btRigidBodyConstructionInfo ci(std::max(rb->mass(), 1e-6f), nullptr,
                                                    b->placeholder.get());
        b->body = std::make_unique<btRigidBody>(ci);
        b->body->setUserPointer(static_cast<Owner*>(b));
        bodies.push_back(std::move(rec));
        Access::rec(*rb) = b;
        Access::world(*rb) = self;
        b->body->setLinearVelocity(ToBt(Access::velocity(*rb)));
        b->body->setAngularVelocity(ToBt(Access::angularVelocity(*rb)));
        const bool sleeping = Access::sleeping(*rb);
        RebuildBody(*b);
        if (sleeping) b->body->forceActivationState(ISLAND_SLEEPING);

        // Colliders already registered below this object now move with it.
        std::vector<Collider*> below;
        rb->gameObject()->GetComponentsInChildren(below, true);
        for (Collider* c : below) {
            ColliderRec* r = Find(c);
            if (!r || r->body == b || FindBody(c) != b) continue;
            Detach(*r);
            Attach(*r, b);
        }
        for (auto& w : wheels)
            if (!w->body && FindBody(w->wheel) == b) AttachWheel(*w, b);
    }

    void RemoveBody(Rigidbody* rb) {
        BodyRec* b = Access::rec(*rb);
        if (!b) return;
        SaveBodyState(*b);
        b->vehicle.reset();
        for (WheelRec* w : b->wheels) {
            w->body = nullptr;
            w->index = -1;
        }
        b->wheels.clear();
        Access::rec(*rb) = nullptr;
        Access::world(*rb) = nullptr;
        // Its colliders fall back to the next body up, or become static.
        std::vector<ColliderRec*> moving = b->parts;
        moving.insert(moving.end(), b->triggers.begin(), b->triggers.end());
        b->parts.clear();
        b->triggers.clear();
        world.removeRigidBody(b->body.get());
        for (ColliderRec* r : moving) {
            if (r->object) {
                world.removeCollisionObject(r->object.get());
                r->object.reset();
                std::erase(wokenStatics, r);
            }
            r->body = nullptr;
            r->shapeDirty = true;
            Attach(*r, FindBody(r->collider));
        }
        for (auto& w : wheels)
            if (!w->body)
                if (BodyRec* other = FindBody(w->wheel)) AttachWheel(*w, other);
        std::erase_if(bodies, [&](const std::unique_ptr<BodyRec>& p) { return p.get() == b; });
    }

    void Teleport(BodyRec& b, bool keepVelocityEstimate) {
        const btTransform t = BodyFrame(b);
        btRigidBody& body = *b.body;
        body.setWorldTransform(t);
        if (!keepVelocityEstimate) body.setInterpolationWorldTransform(t);
        if (body.getBroadphaseHandle()) world.updateSingleAabb(&body);
        if (!b.rb->isKinematic()) body.activate(true);
        b.lastMatrix = b.rb->transform()->localToWorldMatrix();
    }

    void CenterOfMassChanged(BodyRec& b) {
        if (b.direct) {
            RebuildBody(b);
            return;
        }
        b.com = Access::com(*b.rb);
        const btTransform inv = ObjectFrame(b.rb->transform()).inverse();
        for (int i = 0; i < static_cast<int>(b.parts.size()); ++i) {
            btTransform child = inv * ShapePose(*b.parts[i]->collider);
            child.setOrigin(child.getOrigin() - ToBt(b.com));
            b.compound->updateChildTransform(i, child, false);
        }
        b.compound->recalculateLocalAabb();
        const btTransform t = BodyFrame(b);
        b.body->setWorldTransform(t);
        b.body->setInterpolationWorldTransform(t);
    }

    // ---------------------------------------------------------------- wheels

    void AddWheel(WheelCollider* wc) {
        auto rec = std::make_unique<WheelRec>();
        rec->wheel = wc;
        WheelRec* w = rec.get();
        wheels.push_back(std::move(rec));
        Access::rec(*wc) = w;
        Access::world(*wc) = self;
        if (BodyRec* b = FindBody(wc)) AttachWheel(*w, b);
    }

    void RemoveWheel(WheelCollider* wc) {
        WheelRec* w = Access::rec(*wc);
        if (!w) return;
        if (BodyRec* b = w->body) {
            std::erase(b->wheels, w);
            RebuildVehicle(*b);
            if (b->wheels.empty()) RestoreActivation(*b, b->body->getActivationState() == ISLAND_SLEEPING);
        }
        Access::rec(*wc) = nullptr;
        Access::world(*wc) = nullptr;
        Access::SetWheelState(*wc, 0, Access::spin(*wc), 0, false, WheelHit{});
        std::erase_if(wheels, [&](const std::unique_ptr<WheelRec>& p) { return p.get() == w; });
    }

    void AttachWheel(WheelRec& w, BodyRec* b) {
        w.body = b;
        b->wheels.push_back(&w);
        RebuildVehicle(*b);
        if (b->body->getActivationState() != ISLAND_SLEEPING)
            b->body->forceActivationState(DISABLE_DEACTIVATION);
    }

    void RebuildVehicle(BodyRec& b) {
        b.vehicle.reset();
        if (b.wheels.empty()) return;
        if (!b.raycaster) b.raycaster = std::make_unique<WheelRaycaster>(&world, ground.get());
        b.raycaster->self = b.body.get();
        btRaycastVehicle::btVehicleTuning tuning;
        b.vehicle = std::make_unique<btRaycastVehicle>(tuning, b.body.get(), b.raycaster.get());
        b.vehicle->setCoordinateSystem(0, 1, 2);
        for (size_t i = 0; i < b.wheels.size(); ++i) {
            const WheelCollider& wc = *b.wheels[i]->wheel;
            b.wheels[i]->index = static_cast<int>(i);
            b.vehicle->addWheel(btVector3(0, 0, 0), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                std::max(wc.suspensionDistance, 0.001f), std::max(wc.radius, 0.01f), tuning,
                                false);
        }
    }

    static float Peak(const WheelFrictionCurve& c) {
        return std::max(c.extremumValue, c.asymptoteValue) * c.stiffness;
    }

    void UpdateWheelsBefore(float dt) {
        for (auto& bp : bodies) {
            BodyRec& b = *bp;
            if (!b.vehicle) continue;
            const btTransform frame = b.body->getWorldTransform();
            const btTransform inv = frame.inverse();
            const btMatrix3x3 invBasis = frame.getBasis().transpose();
            const float chassisMass = b.rb->isKinematic() ? 1.f : std::max(b.rb->mass(), 1e-3f);
            const float share = chassisMass / static_cast<float>(b.wheels.size());
            b.raycaster->hits.clear();
            for (WheelRec* w : b.wheels) {
                const WheelCollider& wc = *w->wheel;
                btWheelInfo& info = b.vehicle->getWheelInfo(w->index);
                const Quaternion rot = wc.transform()->rotation();
                info.m_chassisConnectionPointCS = inv * ToBt(WheelTop(wc));
                info.m_wheelDirectionCS = invBasis * ToBt(rot * Vector3(0, -1, 0));
                info.m_wheelAxleCS = invBasis * ToBt(rot * Vector3(-1, 0, 0));
                const float travel = std::max(wc.suspensionDistance, 0.001f);
                info.m_suspensionRestLength1 = travel;
                info.m_maxSuspensionTravelCm = travel * 100.f;
                info.m_wheelsRadius = std::max(wc.radius, 0.01f);
                const float k = std::max(wc.suspensionSpring.spring, 0.f);
                // A nearly undamped spring makes the body bounce for seconds; at least half the
                // critical damping of the load each wheel carries lets it settle in a second.
                const float floor = std::sqrt(k * share);
                const float c = std::max(wc.suspensionSpring.damper, floor);
                info.m_suspensionStiffness = k / chassisMass;
                info.m_wheelsDampingCompression = c / chassisMass;
                info.m_wheelsDampingRelaxation = c / chassisMass;
                info.m_frictionSlip =
                    std::max(std::min(Peak(wc.forwardFriction), Peak(wc.sidewaysFriction)), 0.f);
                // Grazing rays on a tumbling body can ask for absurd forces; no spring gives more
                // than a few times its full-travel force.
                info.m_maxSuspensionForce = 4.f * std::max(k * travel, share * 9.81f) + c * 2.f;
                info.m_rollInfluence = 0.1f;
                const float r = info.m_wheelsRadius;
                const float drive = wc.motorTorque / r;
                const float brake = std::max(wc.brakeTorque, 0.f) / r;
                if (brake >= std::fabs(drive)) {
                    info.m_engineForce = 0;
                    info.m_brake = (brake - std::fabs(drive)) * dt;
                } else {
                    info.m_engineForce = drive - std::copysign(brake, drive);
                    info.m_brake = 0;
                }
                b.vehicle->setSteeringValue(glm::radians(wc.steerAngle), w->index);
            }
            // Wheel forces go in before gravity and integration, so a body at rest on its
            // springs reads a velocity of zero after the step.
            if (b.body->isActive()) b.vehicle->updateVehicle(dt);
        }
    }

    void UpdateWheelsAfter(float dt) {
        for (auto& bp : bodies) {
            BodyRec& b = *bp;
            if (!b.vehicle) continue;
            for (size_t i = 0; i < b.wheels.size(); ++i) {
                WheelRec& w = *b.wheels[i];
                WheelCollider& wc = *w.wheel;
                const btWheelInfo& info = b.vehicle->getWheelInfo(w.index);
                const float r = info.m_wheelsRadius;
                const bool grounded = info.m_raycastInfo.m_isInContact;
                WheelHit hit;
                const Quaternion steer = wc.transform()->rotation() *
                                         glm::angleAxis(glm::radians(wc.steerAngle), Vector3(0, 1, 0));
                if (grounded) {
                    const Vector3 n = glm::normalize(FromBt(info.m_raycastInfo.m_contactNormalWS));
                    Vector3 fwd = steer * Vector3(0, 0, 1);
                    fwd = fwd - n * glm::dot(fwd, n);
                    fwd = glm::length(fwd) > 1e-5f ? glm::normalize(fwd) : Vector3(0, 0, 1);
                    const Vector3 side = glm::cross(n, fwd);
                    const btVector3 p = info.m_raycastInfo.m_contactPointWS;
                    const Vector3 v =
                        FromBt(b.body->getVelocityInLocalPoint(p - b.body->getCenterOfMassPosition()));
                    const float vf = glm::dot(v, fwd), vs = glm::dot(v, side);
                    w.omega = vf / r;
                    hit.point = FromBt(p);
                    hit.normal = n;
                    hit.forwardDir = fwd;
                    hit.sidewaysDir = side;
                    hit.force = info.m_wheelsSuspensionForce;
                    hit.forwardSlip = (1.f - info.m_skidInfo) * (info.m_engineForce >= 0 ? 1.f : -1.f);
                    hit.sidewaysSlip = vs / std::max(std::fabs(vf), 1.f);
                    if (i < b.raycaster->hits.size() && b.raycaster->hits[i]) {
                        const auto* owner = static_cast<const Owner*>(b.raycaster->hits[i]->getUserPointer());
                        if (owner && owner->isBody) {
                            const auto* ob = static_cast<const BodyRec*>(owner);
                            hit.collider = ob->parts.empty() ? nullptr : ob->parts.front()->collider;
                        } else if (owner) {
                            hit.collider = static_cast<const ColliderRec*>(owner)->collider;
                        }
                    }
                } else {
                    // A free wheel spins up under the motor and is slowed by the brake.
                    const float inertia = std::max(0.5f * std::max(wc.mass, 0.01f) * r * r, 1e-4f);
                    w.omega += wc.motorTorque / inertia * dt;
                    const float slow = std::max(wc.brakeTorque, 0.f) / inertia * dt;
                    w.omega = std::fabs(w.omega) <= slow ? 0.f : w.omega - std::copysign(slow, w.omega);
                }
                float spin = std::fmod(Access::spin(wc) + w.omega * dt, 6.2831853f);
                const float compression =
                    grounded
                        ? std::max(info.getSuspensionRestLength() - info.m_raycastInfo.m_suspensionLength,
                                   0.f)
                        : 0.f;
                Access::SetWheelState(wc, w.omega * 60.f / 6.2831853f, spin, compression, grounded, hit);
            }
        }
    }

    // ---------------------------------------------------------------- stepping

    void Sync() {
        for (auto& cp : colliders) {
            ColliderRec& r = *cp;
            const Transform* parent = r.collider->transform()->parent();
            if (parent == r.parent) continue;
            r.parent = parent;
            BodyRec* now = FindBody(r.collider);
            if (now == r.body) continue;
            Detach(r);
            r.shapeDirty = true;
            Attach(r, now);
        }
        for (auto& bp : bodies) {
            BodyRec& b = *bp;
            Transform* t = b.rb->transform();
            bool rebuild = false;
            if (t->localToWorldMatrix() != b.lastMatrix) {
                const Vector3 s = AbsScale(t);
                for (ColliderRec* p : b.parts)
                    if (p->collider->transform() == t && p->scale != s) p->shapeDirty = true;
                Teleport(b, b.rb->isKinematic());
            }
            for (int i = 0; i < static_cast<int>(b.parts.size()); ++i) {
                ColliderRec& p = *b.parts[i];
                if (p.shapeDirty) rebuild = true;
                if (rebuild || p.collider->transform() == t) continue;
                const Transform* pt = p.collider->transform();
                if (pt->localToWorldMatrix() == p.lastMatrix) continue;
                if (AbsScale(pt) != p.scale) {
                    p.shapeDirty = true;
                    rebuild = true;
                    continue;
                }
                btTransform child = ObjectFrame(t).inverse() * ShapePose(*p.collider);
                child.setOrigin(child.getOrigin() - ToBt(b.com));
                if (b.direct) {
                    const btTransform& was = b.compound->getChildTransform(i);
                    if ((child.getOrigin() - was.getOrigin()).length2() > 1e-10f ||
                        std::fabs(std::fabs(child.getRotation().dot(was.getRotation())) - 1.f) > 1e-6f) {
                        rebuild = true;
                        continue;
                    }
                }
                b.compound->updateChildTransform(i, child, true);
                p.lastMatrix = pt->localToWorldMatrix();
                if (!b.rb->isKinematic()) b.body->activate();
            }
            if (rebuild) RebuildBody(b);
        }
        for (auto& cp : colliders) {
            ColliderRec& r = *cp;
            if (!r.object) continue;
            const Transform* t = r.collider->transform();
            const bool moved = t->localToWorldMatrix() != r.lastMatrix;
            if (!moved && !r.shapeDirty) continue;
            if (r.shapeDirty || AbsScale(t) != r.scale) {
                BuildShape(r);
                r.object->setCollisionShape(r.shape.get());
                // Cached pair algorithms were made for the old shape.
                broadphase.getOverlappingPairCache()->cleanProxyFromPairs(r.object->getBroadphaseHandle(),
                                                                          &dispatcher);
            }
            PlaceStandalone(r);
            if (r.group != kBodyTrigger && !r.movedThisStep) {
                r.movedThisStep = true;
                r.object->forceActivationState(ACTIVE_TAG);
                wokenStatics.push_back(&r);
            }
        }
    }

    void WriteBack() {
        for (auto& bp : bodies) {
            BodyRec& b = *bp;
            // A body locked in every axis stays where its transform puts it (traffic is moved that way).
            if (b.rb->isKinematic() || !b.body->isActive() ||
                b.rb->constraints() == RigidbodyConstraints::FreezeAll)
                continue;
            const btTransform& t = b.body->getWorldTransform();
            const Quaternion q = FromBt(t.getRotation());
            const Vector3 origin = FromBt(t.getOrigin()) - q * b.com;
            Transform* tr = b.rb->transform();
            tr->setPosition(origin);
            tr->setRotation(q);
            b.lastMatrix = tr->localToWorldMatrix();
        }
    }

    void RestoreStatics() {
        for (ColliderRec* r : wokenStatics) {
            r->movedThisStep = false;
            if (r->object) r->object->forceActivationState(ISLAND_SLEEPING);
        }
        wokenStatics.clear();
    }

    static ColliderRec* Resolve(const btCollisionObject* o, int index) {
        auto* owner = static_cast<Owner*>(o->getUserPointer());
        if (!owner) return nullptr;
        if (!owner->isBody) return static_cast<ColliderRec*>(owner);
        auto* b = static_cast<BodyRec*>(owner);
        if (b->parts.empty()) return nullptr;
        if (index < 0 || index >= static_cast<int>(b->parts.size())) index = 0;
        return b->parts[index];
    }

    static bool Reportable(const ColliderRec& a, const ColliderRec& b) {
        if (a.body && a.body == b.body) return false;
        if (a.collider->isTrigger() || b.collider->isTrigger()) return a.body || b.body;
        const bool da = a.body && !a.body->rb->isKinematic();
        const bool db = b.body && !b.body->rb->isKinematic();
        return da || db;
    }

    static Rigidbody* RbOf(const Collider* c) {
        ColliderRec* r = Access::rec(*const_cast<Collider*>(c));
        return r && r->body ? r->body->rb : nullptr;
    }

    Vector3 VelocityOf(const Collider* c, const Vector3& point) const {
        Rigidbody* rb = RbOf(c);
        if (!rb) return {0, 0, 0};
        const btRigidBody& body = *Access::rec(*rb)->body;
        return FromBt(body.getVelocityInLocalPoint(ToBt(point) - body.getCenterOfMassPosition()));
    }

    void Gather() {
        ++step;
        std::vector<Touch> touches;
        std::unordered_map<PairKey, size_t, PairKeyHash> index;
        const int n = dispatcher.getNumManifolds();
        for (int m = 0; m < n; ++m) {
            btPersistentManifold* man = dispatcher.getManifoldByIndexInternal(m);
            const int points = man->getNumContacts();
            if (points == 0) continue;
            const btCollisionObject* o0 = man->getBody0();
            const btCollisionObject* o1 = man->getBody1();
            ColliderRec* last0 = nullptr;
            ColliderRec* last1 = nullptr;
            size_t lastTouch = 0;
            for (int p = 0; p < points; ++p) {
                const btManifoldPoint& pt = man->getContactPoint(p);
                ColliderRec* r0 = Resolve(o0, pt.m_index0);
                ColliderRec* r1 = Resolve(o1, pt.m_index1);
                size_t ti;
                bool trigger;
                if (r0 && r0 == last0 && r1 == last1) {
                    // Further points of a pair already seen in this manifold.
                    ti = lastTouch;
                    trigger = touches[ti].trigger;
                    if (trigger) break;
                } else {
                    if (!r0 || !r1 || r0 == r1 || !Reportable(*r0, *r1)) continue;
                    trigger = r0->collider->isTrigger() || r1->collider->isTrigger();
                    if (trigger && pt.getDistance() > 0.f) continue;
                    const PairKey key = KeyOf(r0->collider, r1->collider);
                    auto [it, fresh] = index.try_emplace(key, touches.size());
                    if (fresh) {
                        const bool r0First = r0->collider->instanceId() < r1->collider->instanceId();
                        touches.push_back({r0First ? r0 : r1, r0First ? r1 : r0, trigger, {}});
                    }
                    ti = it->second;
                    last0 = r0;
                    last1 = r1;
                    lastTouch = ti;
                    if (trigger) continue;
                }
                Touch& t = touches[ti];
                ContactPoint cp;
                const bool r0IsA = t.a == r0;
                cp.point = FromBt(pt.getPositionWorldOnB());
                const Vector3 nOnB = FromBt(pt.m_normalWorldOnB);  // from body 1 toward body 0
                cp.normal = r0IsA ? nOnB : -nOnB;
                cp.separation = pt.getDistance();
                cp.thisCollider = t.a->collider;
                cp.otherCollider = t.b->collider;
                t.contacts.push_back(cp);
            }
        }
        for (Touch& t : touches) {
            const PairKey key = KeyOf(t.a->collider, t.b->collider);
            auto [it, fresh] = pairs.try_emplace(key);
            Pair& pair = it->second;
            if (fresh || pair.trigger != t.trigger) {
                if (!fresh && pair.entered) QueueExit(key, pair);
                pair = Pair{t.a->collider, t.b->collider, nextSerial++, step, t.trigger, false};
                QueueTouch(t.trigger ? EventType::TriggerEnter : EventType::CollisionEnter, key, pair,
                           std::move(t));
            } else {
                pair.lastStep = step;
                QueueTouch(t.trigger ? EventType::TriggerStay : EventType::CollisionStay, key, pair,
                           std::move(t));
            }
        }
        std::vector<PairKey> gone;
        for (auto& [key, pair] : pairs)
            if (pair.lastStep != step) gone.push_back(key);
        std::sort(gone.begin(), gone.end(),
                  [](const PairKey& x, const PairKey& y) { return x.a != y.a ? x.a < y.a : x.b < y.b; });
        for (const PairKey& key : gone) {
            auto it = pairs.find(key);
            if (it->second.entered) QueueExit(key, it->second);
            pairs.erase(it);
        }
    }

    static GameObject* BodyObject(Rigidbody* rb) { return rb ? rb->gameObject() : nullptr; }

    void QueueTouch(EventType type, const PairKey& key, const Pair& pair, Touch&& t) {
        Event e{type, key, pair.serial, pair.a, pair.b, nullptr, nullptr, RbOf(pair.a), RbOf(pair.b), {}, {}};
        e.aBody = BodyObject(e.aRb);
        e.bBody = BodyObject(e.bRb);
        if (!t.trigger) {
            e.contacts = std::move(t.contacts);
            const Vector3 at =
                e.contacts.empty() ? pair.a->transform()->position() : e.contacts.front().point;
            e.relVel = VelocityOf(pair.b, at) - VelocityOf(pair.a, at);
        }
        queue.push_back(std::move(e));
    }

    void QueueExit(const PairKey& key, const Pair& pair) {
        Event e{pair.trigger ? EventType::TriggerExit : EventType::CollisionExit,
                key,
                pair.serial,
                pair.a,
                pair.b,
                nullptr,
                nullptr,
                RbOf(pair.a),
                RbOf(pair.b),
                {},
                {}};
        e.aBody = BodyObject(e.aRb);
        e.bBody = BodyObject(e.bRb);
        queue.push_back(std::move(e));
    }

    void EndPairsOf(const Collider* c) {
        std::vector<PairKey> ended;
        for (auto& [key, pair] : pairs)
            if (pair.a == c || pair.b == c) ended.push_back(key);
        std::sort(ended.begin(), ended.end(),
                  [](const PairKey& x, const PairKey& y) { return x.a != y.a ? x.a < y.a : x.b < y.b; });
        for (const PairKey& key : ended) {
            auto it = pairs.find(key);
            if (it->second.entered) QueueExit(key, it->second);
            pairs.erase(it);
        }
    }

    void Dispatch() {
        if (dispatching) return;
        dispatching = true;
        for (size_t i = 0; i < queue.size(); ++i) {
            Event e = std::move(queue[i]);
            Deliver(e);
        }
        queue.clear();
        dispatching = false;
    }

    static const char* HookName(EventType t) {
        switch (t) {
            case EventType::TriggerEnter:
                return "OnTriggerEnter";
            case EventType::TriggerStay:
                return "OnTriggerStay";
            case EventType::TriggerExit:
                return "OnTriggerExit";
            case EventType::CollisionEnter:
                return "OnCollisionEnter";
            case EventType::CollisionStay:
                return "OnCollisionStay";
            case EventType::CollisionExit:
                return "OnCollisionExit";
        }
        return "";
    }

    void Deliver(Event& e) {
        const bool exit = e.type == EventType::TriggerExit || e.type == EventType::CollisionExit;
        if (!exit) {
            auto it = pairs.find(e.key);
            if (it == pairs.end() || it->second.serial != e.serial) return;  // ended before its turn
            it->second.entered = true;
        }
        const bool trigger = e.type == EventType::TriggerEnter || e.type == EventType::TriggerStay ||
                             e.type == EventType::TriggerExit;
        Collision ca, cb;
        if (!trigger) {
            ca = MakeCollision(e, true);
            cb = MakeCollision(e, false);
        }
        DeliverSide(e, e.a->gameObject(), e.aBody, e.b, ca);
        DeliverSide(e, e.b->gameObject(), e.bBody, e.a, cb);
    }

    static Collision MakeCollision(const Event& e, bool sideA) {
        Collision c;
        Collider* other = sideA ? e.b : e.a;
        c.collider = other;
        c.gameObject = other->gameObject();
        c.transform = other->transform();
        c.rigidbody = sideA ? e.bRb : e.aRb;
        c.relativeVelocity = sideA ? e.relVel : -e.relVel;
        c.contacts = e.contacts;
        if (!sideA)
            for (ContactPoint& p : c.contacts) {
                p.normal = -p.normal;
                std::swap(p.thisCollider, p.otherCollider);
            }
        return c;
    }

    void DeliverSide(const Event& e, GameObject* own, GameObject* bodyObj, Collider* other,
                     const Collision& col) {
        GameObject* targets[2] = {own, bodyObj != own ? bodyObj : nullptr};
        std::vector<Behaviour*> list;
        for (GameObject* g : targets) {
            if (!g || g->isDestroyed() || !g->activeInHierarchy()) continue;
            list.clear();
            for (const auto& c : g->components())
                if (auto* b = dynamic_cast<Behaviour*>(c.get())) list.push_back(b);
            for (Behaviour* b : list) {
                if (b->isDestroyed() || !b->gameObject()->activeInHierarchy()) continue;
                Engine::Guard(HookName(e.type), g->name(), [&] {
                    switch (e.type) {
                        case EventType::TriggerEnter:
                            b->OnTriggerEnter(other);
                            break;
                        case EventType::TriggerStay:
                            b->OnTriggerStay(other);
                            break;
                        case EventType::TriggerExit:
                            b->OnTriggerExit(other);
                            break;
                        case EventType::CollisionEnter:
                            b->OnCollisionEnter(col);
                            break;
                        case EventType::CollisionStay:
                            b->OnCollisionStay(col);
                            break;
                        case EventType::CollisionExit:
                            b->OnCollisionExit(col);
                            break;
                    }
                });
            }
        }
    }

    void Step(float dt) {
        Sync();
        UpdateWheelsBefore(dt);
        world.stepSimulation(dt, 0, dt);
        WriteBack();
        UpdateWheelsAfter(dt);
        RestoreStatics();
        Gather();
        Dispatch();
    }

    // ---------------------------------------------------------------- queries

    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask, bool hitTriggers) {
        if (!(maxDistance > 0) || glm::length(ray.direction) < 1e-8f) return false;
        Sync();
        const Vector3 dir = glm::normalize(ray.direction);
        // An unlimited ray ends just past the farthest corner of everything in the world.
        btVector3 mn, mx;
        broadphase.getBroadphaseAabb(mn, mx);
        float reach = 0;
        for (int i = 0; i < 8; ++i) {
            const Vector3 corner((i & 1) ? mx.x() : mn.x(), (i & 2) ? mx.y() : mn.y(),
                                 (i & 4) ? mx.z() : mn.z());
            reach = std::max(reach, glm::length(corner - ray.origin));
        }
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

    // ---------------------------------------------------------------- debug drawing

    static void LocalBox(const ColliderRec& r, Vector3& half) {
        btVector3 mn, mx;
        r.shape->getAabb(btTransform::getIdentity(), mn, mx);
        half = FromBt((mx - mn) * 0.5f);
    }

    void Draw() const {
        for (const auto& cp : colliders) {
            const ColliderRec& r = *cp;
            if (!r.shape) continue;
            Vector3 half;
            LocalBox(r, half);
            const Transform* t = r.collider->transform();
            const bool asleep = r.body && r.body->body->getActivationState() == ISLAND_SLEEPING;
            const Vector4 color = r.collider->isTrigger() ? Vector4(1, 0.85f, 0, 1)
                                  : asleep                ? Vector4(0.4f, 0.4f, 0.6f, 1)
                                  : r.body                ? Vector4(0, 1, 0, 1)
                                                          : Vector4(0.6f, 0.6f, 0.6f, 1);
            DebugDraw::WireBox(t->TransformPoint(CenterOf(*r.collider)), half, t->rotation(), color);
        }
        for (const auto& w : wheels) {
            if (!w->body) continue;
            const WheelCollider& wc = *w->wheel;
            const Vector3 top = WheelTop(wc);
            const Vector3 down = wc.transform()->rotation() * Vector3(0, -1, 0);
            const float len = wc.suspensionDistance - Access::compression(wc);
            const Vector3 centre = top + down * len;
            DebugDraw::Line(top, centre, {0, 0.8f, 1, 1});
            DebugDraw::WireBox(centre, Vector3(0.05f, wc.radius, wc.radius), wc.transform()->rotation(),
                               {0, 0.8f, 1, 1});
        }
    }
};

// -------------------------------------------------------------------- bridge functions

namespace phys {
void AddCollider(PhysicsWorld::Impl& w, Collider* c) {
    w.Add(c);
}
void RemoveCollider(PhysicsWorld::Impl& w, Collider* c) {
    w.Remove(c);
}
void ColliderTriggerChanged(PhysicsWorld::Impl& w, Collider* c) {
    w.TriggerChanged(c);
}
void AddBody(PhysicsWorld::Impl& w, Rigidbody* r) {
    w.AddBody(r);
}
void RemoveBody(PhysicsWorld::Impl& w, Rigidbody* r) {
    w.RemoveBody(r);
}
void ApplyBodySettings(PhysicsWorld::Impl& w, BodyRec& b) {
    w.ApplyBodySettings(b);
}
void ReinsertBody(PhysicsWorld::Impl& w, BodyRec& b) {
    w.RebuildBody(b);
}
void TeleportFromTransform(PhysicsWorld::Impl& w, BodyRec& b, bool keep) {
    w.Teleport(b, keep);
}
void CenterOfMassChanged(PhysicsWorld::Impl& w, BodyRec& b) {
    w.CenterOfMassChanged(b);
}
void AddWheel(PhysicsWorld::Impl& w, WheelCollider* wc) {
    w.AddWheel(wc);
}
void RemoveWheel(PhysicsWorld::Impl& w, WheelCollider* wc) {
    w.RemoveWheel(wc);
}
Vector3 WheelTop(const WheelCollider& wc) {
    return wc.transform()->TransformPoint(wc.center);
}
}  // namespace phys

// -------------------------------------------------------------------- the system

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>(this)) {}

PhysicsWorld::~PhysicsWorld() {
    if (Engine* e = Engine::Current()) e->RemoveSystem(this);
}

PhysicsWorld* PhysicsWorld::Current() {
    Engine* e = Engine::Current();
    return e ? e->FindSystem<PhysicsWorld>() : nullptr;
}

void PhysicsWorld::FixedStep(float dt) {
    impl_->Step(dt);
}

void PhysicsWorld::Render() {
    if (debugDraw) impl_->Draw();
}

void PhysicsWorld::OnSceneUnloaded() {
    impl_->queue.clear();
}

Vector3 PhysicsWorld::gravity() const {
    return impl_->WorldGravity();
}

void PhysicsWorld::setGravity(const Vector3& g) {
    impl_->world.setGravity(ToBt(g));
    for (auto& b : impl_->bodies) {
        if (b->rb->useGravity()) b->body->setGravity(ToBt(g));
        if (!b->rb->isKinematic()) b->body->activate();
    }
}

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask,
                           bool hitTriggers) {
    return impl_->Raycast(ray, hit, maxDistance, layerMask, hitTriggers);
}

void PhysicsWorld::SyncTransforms() {
    impl_->Sync();
}

size_t PhysicsWorld::colliderCount() const {
    return impl_->colliders.size();
}
size_t PhysicsWorld::bodyCount() const {
    return impl_->bodies.size();
}
size_t PhysicsWorld::overlapCount() const {
    return impl_->pairs.size();
}

}  // namespace tb
