/*
 * Links a collider to its record in the physics world as it is enabled and disabled, and computes
 * world bounds directly from the transform and dimensions. Enabling registers with the current
 * world; later changes go through the stored world and record links, and leave the simulation
 * alone while those are null.
 */
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/BulletBridge.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/SphereCollider.h"

namespace tb {

void Collider::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) phys::AddCollider(*w->impl_, this);
}

void Collider::OnDisable() {
    // Uses the stored world, not the current one, so removal reaches the world this collider is
    // linked to.
    if (world_) phys::RemoveCollider(*world_->impl_, this);
}

void Collider::setIsTrigger(bool t) {
    if (t == isTrigger_) return;
    isTrigger_ = t;
    if (world_) phys::ColliderTriggerChanged(*world_->impl_, this);
}

void Collider::ShapeChanged() {
    if (rec_) rec_->shapeDirty = true;
}

Rigidbody* Collider::attachedRigidbody() const {
    // A record's link is final, even when null; the hierarchy is searched only without a record.
    if (rec_) return rec_->body ? rec_->body->rb : nullptr;
    return gameObject()->GetComponentInParent<Rigidbody>();
}

void Collider::GetBounds(Vector3& center, Vector3& halfExtents) const {
    const Transform* t = transform();
    const Vector3 s = glm::abs(t->lossyScale());
    Vector3 local(0, 0, 0), half(0, 0, 0);
    switch (kind_) {
        case Kind::Box: {
            const auto& b = static_cast<const BoxCollider&>(*this);
            local = b.center();
            half = glm::abs(b.size()) * s * 0.5f;
            break;
        }
        case Kind::Sphere: {
            const auto& sp = static_cast<const SphereCollider&>(*this);
            local = sp.center();
            half = Vector3(std::fabs(sp.radius()) * std::max({s.x, s.y, s.z}));
            break;
        }
        case Kind::Capsule: {
            const auto& c = static_cast<const CapsuleCollider&>(*this);
            local = c.center();
            const float r = std::fabs(c.radius()) * std::max({s.x, s.y, s.z});
            half = Vector3(r);
            // The caps set a minimum length. Radius 0.5, height 2 and scale (1, 3, 1) along y give
            // r = 1.5 and axis = 3, so half is (1.5, 3, 1.5).
            const float axis = std::max(std::fabs(c.height()) * s[c.direction()] * 0.5f, r);
            half[c.direction()] = axis;
            break;
        }
        case Kind::Mesh: {
            const auto& m = static_cast<const MeshCollider&>(*this);
            // Without vertices the bounds shrink to a point at the object's origin.
            if (m.vertices().empty()) break;
            Vector3 mn = m.vertices().front(), mx = mn;
            for (const Vector3& v : m.vertices()) {
                mn = glm::min(mn, v);
                mx = glm::max(mx, v);
            }
            local = (mn + mx) * 0.5f;
            half = (mx - mn) * 0.5f * s;
            break;
        }
    }
    center = t->TransformPoint(local);
    // The world box around an oriented one: each axis gathers the rotated extents.
    const glm::mat3 r = glm::mat3_cast(t->rotation());
    // r[c][i] is column c, row i: half extents (2, 1, 1) turned 90 degrees about y become (1, 1,
    // 2).
    for (int i = 0; i < 3; ++i)
        halfExtents[i] =
            std::fabs(r[0][i]) * half.x + std::fabs(r[1][i]) * half.y + std::fabs(r[2][i]) * half.z;
}

}  // namespace tb
