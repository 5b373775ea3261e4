/*
 * Keeps each object's place relative to its parent and works out the world matrix and rotation
 * only when they are read. A local setter stores its value and flags the node and its descendants;
 * the next world read runs Recompute, which brings the parent up to date first. World setters
 * convert their argument into the parent's space and go through the local setters, so they raise
 * the same flags. Reparenting and the name searches work on the same child lists.
 */
#include "platform/Transform.h"

#include <algorithm>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace tb {

void Transform::MarkDirty() {
    // Relies on Recompute refreshing the parent before it clears a child's flag. Clearing dirty_
    // without that would make this early return leave stale children behind.
    if (dirty_) return;  // below a dirty node everything is dirty already
    dirty_ = true;
    for (Transform* c : children_) c->MarkDirty();
}

void Transform::Recompute() const {
    if (!dirty_) return;
    // T * R * S written out: the rotation's columns scaled, the translation in the last column.
    const glm::mat3 r = glm::mat3_cast(localRot_);
    Matrix4 local(Vector4(r[0] * localScale_.x, 0.f), Vector4(r[1] * localScale_.y, 0.f),
                  Vector4(r[2] * localScale_.z, 0.f), Vector4(localPos_, 1.f));
    if (parent_) {
        world_ = parent_->localToWorldMatrix() * local;
        // Rotation is its own quaternion product because the matrix columns have scale mixed in.
        worldRot_ = parent_->rotation() * localRot_;
    } else {
        world_ = local;
        worldRot_ = localRot_;
    }
    dirty_ = false;
}

namespace {
// A value set again bit for bit leaves every derived world value as it is: nothing to redo.
template <typename T>
bool SameBits(const T& a, const T& b) {
    // Stricter than ==: 0 and -0 differ, which costs one needless refresh, while a NaN with the
    // same bits counts as unchanged.
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}
}  // namespace

void Transform::setLocalPosition(const Vector3& p) {
    if (SameBits(localPos_, p)) return;
    localPos_ = p;
    MarkDirty();
}
void Transform::setLocalRotation(const Quaternion& q) {
    setNormalizedLocalRotation(glm::normalize(q));
}
void Transform::setNormalizedLocalRotation(const Quaternion& n) {
    if (SameBits(localRot_, n)) return;
    localRot_ = n;
    MarkDirty();
}
void Transform::setLocalScale(const Vector3& s) {
    if (SameBits(localScale_, s)) return;
    localScale_ = s;
    MarkDirty();
}

const Matrix4& Transform::localToWorldMatrix() const {
    Recompute();
    return world_;
}
Vector3 Transform::position() const {
    return Vector3(localToWorldMatrix()[3]);
}
Quaternion Transform::rotation() const {
    Recompute();
    return worldRot_;
}
Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    // Axis by axis, ignoring rotations in between: a parent at (2,1,1) and a child at (1,3,1) give
    // (2,3,1) even if the child is turned.
    for (const Transform* p = parent_; p; p = p->parent_) s *= p->localScale_;
    return s;
}

void Transform::setPosition(const Vector3& p) {
    setLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}
void Transform::setRotation(const Quaternion& q) {
    setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    return Vector3(localToWorldMatrix() * Vector4(p, 1.f));
}
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return Vector3(glm::inverse(localToWorldMatrix()) * Vector4(p, 1.f));
}

void Transform::Translate(const Vector3& d, Space space) {
    // Self turns the offset but does not scale it: under a parent of scale 2, a step of 1 is still
    // one world unit.
    setPosition(position() + (space == Space::Self ? rotation() * d : d));
}
void Transform::Rotate(const Vector3& e, Space space) {
    const Quaternion q = EulerToQuaternion(e);
    if (space == Space::Self)
        setLocalRotation(localRot_ * q);
    else
        setRotation(q * rotation());
}
void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    const Vector3 dir = target - position();
    if (glm::length(dir) < 1e-6f) return;
    setRotation(LookRotation(dir, worldUp));
}

void Transform::SetParent(Transform* p, bool worldPositionStays) {
    if (p == parent_ || p == this) return;
    if (p && p->IsChildOf(this)) return;  // would make a cycle
    // Read while the old parent is still linked; after the switch these calls would answer for the
    // new one.
    const Vector3 wp = position();
    const Quaternion wr = rotation();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = p;
    if (p) p->children_.push_back(this);
    Engine::NoteStructureChange();  // caches of the hierarchy's shape see the move
    // Cleared so that MarkDirty cannot return early and does reach the children.
    dirty_ = false;
    MarkDirty();
    if (worldPositionStays) {
        // Only place and facing are restored. localScale_ stays, so the world size follows the new
        // parent's scale.
        setPosition(wp);
        setRotation(wr);
    }
    gameObject()->OnParentChanged();
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        // For "a/b" the first pass takes "a" and leaves "b". Only the first child of a matching
        // name is followed: if two are called "a" and just the second holds a "b", the result is
        // null.
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : t->children_)
            if (c->name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        t = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    // An empty path takes no step and gives null, not this object.
    return t == this ? nullptr : const_cast<Transform*>(t);
}

Transform* Transform::FindContaining(std::string_view text) const {
    for (Transform* c : children_) {
        if (c->name().find(text) != std::string::npos) return c;
        if (Transform* d = c->FindContaining(text)) return d;
    }
    return nullptr;
}

Transform* Transform::FindDeep(std::string_view n) const {
    for (Transform* c : children_) {
        if (c->name() == n) return c;
        if (Transform* d = c->FindDeep(n)) return d;
    }
    return nullptr;
}

}  // namespace tb
