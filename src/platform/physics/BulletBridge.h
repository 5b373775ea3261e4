#pragma once
// Internal to the physics server: the simulation-side records behind the components. Only the
// physics sources include this; game code never sees the simulation library.
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Math.h"
#include "platform/SpareBlocks.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

namespace tb::phys {

inline btVector3 ToBt(const Vector3& v) {
    return btVector3(v.x, v.y, v.z);
}
inline Vector3 FromBt(const btVector3& v) {
    return Vector3(v.x(), v.y(), v.z());
}
inline btQuaternion ToBt(const Quaternion& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline Quaternion FromBt(const btQuaternion& q) {
    return Quaternion(q.w(), q.x(), q.y(), q.z());
}

// Broad-phase groups. Pairs that can never report anything (static against static, kinematic
// against static solids) are filtered out before any narrow-phase work.
enum Group : int {
    kDynamic = 1,
    kKinematic = 2,
    kBodyTrigger = 4,
    kStatic = 8,
    kStaticTrigger = 16,
};
int MaskFor(int group);

struct BodyRec;

struct Owner {
    bool isBody = false;
    // Records come and go with colliders and bodies all through a ride (coins, traffic, a rider
    // put back on the road): they live in the spare blocks rather than asking the heap each time.
    static void* operator new(std::size_t size) { return spare::Take(size); }
    static void operator delete(void* p, std::size_t size) noexcept { spare::Give(p, size); }
};

template <typename T>
using SpareList = std::vector<T, spare::Allocator<T>>;

struct ColliderRec : Owner {
    Collider* collider = nullptr;
    BodyRec* body = nullptr;  // solid: the compound it is part of; trigger: whose events it shares
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleMesh> mesh;
    std::unique_ptr<btCollisionObject> object;  // only when it stands alone (static or trigger)
    int group = kStatic;
    const Transform* parent = nullptr;  // to notice the collider being moved under another body
    Matrix4 lastMatrix{0.f};
    Vector3 scale{1, 1, 1};  // scale baked into the shape
    bool shapeDirty = true;
    bool movedThisStep = false;
    float volume = 1.f;
};

struct WheelRec;

class WheelRaycaster;

struct BodyRec : Owner {
    Rigidbody* rb = nullptr;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btSphereShape> placeholder;  // stands in while the body has no solid collider
    SpareList<ColliderRec*> parts;               // solid colliders, in compound child order
    SpareList<ColliderRec*> triggers;            // trigger colliders attached to this body
    SpareList<WheelRec*> wheels;
    std::unique_ptr<WheelRaycaster> raycaster;
    std::unique_ptr<btRaycastVehicle> vehicle;
    Vector3 com{0, 0, 0};  // in the object's rotation frame, unscaled
    bool direct = false;   // a single collider centred on the body is used without a compound
    Matrix4 lastMatrix{0.f};
    int group = kDynamic;
    // Interpolation: the poses of the last two steps, and the matrix of the pose shown between.
    Vector3 prevPos{0, 0, 0}, curPos{0, 0, 0};
    Quaternion prevRot{1, 0, 0, 0}, curRot{1, 0, 0, 0};
    bool stepped = false;
    bool shown = false;
    Matrix4 shownMatrix{0.f};
};

struct WheelRec {
    WheelCollider* wheel = nullptr;
    BodyRec* body = nullptr;  // null while no body is above it
    int index = -1;
    float omega = 0.f;  // radians per second
};

// The collider behind a simulation object: the record itself for a collider standing alone, the
// solid part `index` (the first one when the index is out of range) for a body.
inline ColliderRec* Resolve(const btCollisionObject* o, int index) {
    auto* owner = static_cast<Owner*>(o->getUserPointer());
    if (!owner) return nullptr;
    if (!owner->isBody) return static_cast<ColliderRec*>(owner);
    auto* b = static_cast<BodyRec*>(owner);
    if (b->parts.empty()) return nullptr;
    if (index < 0 || index >= static_cast<int>(b->parts.size())) index = 0;
    return b->parts[index];
}

// Gives the server access to the components' private links.
struct Access {
    static PhysicsWorld*& world(Collider& c) { return c.world_; }
    static ColliderRec*& rec(Collider& c) { return c.rec_; }
    static bool& trigger(Collider& c) { return c.isTrigger_; }
    static PhysicsWorld*& world(Rigidbody& r) { return r.world_; }
    static BodyRec*& rec(Rigidbody& r) { return r.rec_; }
    static Rigidbody& fields(Rigidbody& r) { return r; }
    static PhysicsWorld*& world(WheelCollider& w) { return w.world_; }
    static WheelRec*& rec(WheelCollider& w) { return w.rec_; }
    static void SetWheelState(WheelCollider& w, float rpm, float spin, float compression, bool grounded,
                              const WheelHit& hit) {
        w.rpm_ = rpm;
        w.spin_ = spin;
        w.compression_ = compression;
        w.grounded_ = grounded;
        w.hit_ = hit;
    }
    static float spin(const WheelCollider& w) { return w.spin_; }
    static float compression(const WheelCollider& w) { return w.compression_; }
    static Vector3& velocity(Rigidbody& r) { return r.velocity_; }
    static Vector3& angularVelocity(Rigidbody& r) { return r.angularVelocity_; }
    static bool& sleeping(Rigidbody& r) { return r.sleeping_; }
    static bool autoCom(const Rigidbody& r) { return r.autoCenterOfMass_; }
    static Vector3& com(Rigidbody& r) { return r.centerOfMass_; }
};

}  // namespace tb::phys

namespace tb {

// The server's working parts; the components reach them through these calls.
namespace phys {
void AddCollider(PhysicsWorld::Impl& w, Collider* c);
void RemoveCollider(PhysicsWorld::Impl& w, Collider* c);
void ColliderTriggerChanged(PhysicsWorld::Impl& w, Collider* c);
void AddBody(PhysicsWorld::Impl& w, Rigidbody* r);
void RemoveBody(PhysicsWorld::Impl& w, Rigidbody* r);
void ApplyBodySettings(PhysicsWorld::Impl& w, BodyRec& b);
void ReinsertBody(PhysicsWorld::Impl& w, BodyRec& b);
void TeleportFromTransform(PhysicsWorld::Impl& w, BodyRec& b, bool keepVelocityEstimate);
void CenterOfMassChanged(PhysicsWorld::Impl& w, BodyRec& b);
void AddWheel(PhysicsWorld::Impl& w, WheelCollider* wc);
void RemoveWheel(PhysicsWorld::Impl& w, WheelCollider* wc);
Vector3 WheelTop(const WheelCollider& wc);
}  // namespace phys

}  // namespace tb
