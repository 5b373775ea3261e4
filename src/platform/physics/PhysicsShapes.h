#pragma once
// Internal to the physics server: the simulation shape of each kind of collider, and where
// colliders and the objects they belong to stand in the simulation.
#include <cmath>

#include "platform/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/BulletBridge.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"

namespace tb::phys {

inline Vector3 AbsScale(const Transform* t) {
    const Vector3 s = t->lossyScale();
    return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

inline Vector3 CenterOf(const Collider& c) {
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

inline btTransform ObjectFrame(const Transform* t) {
    return btTransform(ToBt(t->rotation()), ToBt(t->position()));
}

// World pose of a collider's shape: its centre carried by the full transform, its rotation.
inline btTransform ShapePose(const Collider& c) {
    const Transform* t = c.transform();
    return btTransform(ToBt(t->rotation()), ToBt(t->TransformPoint(CenterOf(c))));
}

// Makes the record's shape (and its volume) from the collider's kind, size and current scale.
void BuildShape(ColliderRec& r);

}  // namespace tb::phys
