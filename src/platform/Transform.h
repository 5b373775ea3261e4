#pragma once
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/SpareBlocks.h"

namespace tb {

enum class Space { World, Self };

// Position, rotation and scale of an object relative to its parent, and the object's place in the
// hierarchy. World values are derived and cached until something above changes.
class Transform final : public Component {
  public:
    Vector3 localPosition() const { return localPos_; }
    void setLocalPosition(const Vector3& p);
    Quaternion localRotation() const { return localRot_; }
    void setLocalRotation(const Quaternion& q);
    // What setLocalRotation(q) does, for n = glm::normalize(q) worked out by the caller: a pose
    // set joint by joint works all its square roots out in one run first.
    void setNormalizedLocalRotation(const Quaternion& n);
    Vector3 localScale() const { return localScale_; }
    void setLocalScale(const Vector3& s);
    Vector3 localEulerAngles() const { return QuaternionToEuler(localRot_); }
    void setLocalEulerAngles(const Vector3& e) { setLocalRotation(EulerToQuaternion(e)); }

    Vector3 position() const;
    void setPosition(const Vector3& p);
    Quaternion rotation() const;
    void setRotation(const Quaternion& q);
    Vector3 eulerAngles() const { return QuaternionToEuler(rotation()); }
    void setEulerAngles(const Vector3& e) { setRotation(EulerToQuaternion(e)); }
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * vec3::forward; }
    Vector3 right() const { return rotation() * vec3::right; }
    Vector3 up() const { return rotation() * vec3::up; }

    const Matrix4& localToWorldMatrix() const;
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const { return glm::inverse(rotation()) * d; }

    void Translate(const Vector3& d, Space space = Space::Self);
    void Rotate(const Vector3& eulerDegrees, Space space = Space::Self);
    void LookAt(const Vector3& target, const Vector3& worldUp = vec3::up);

    Transform* parent() const { return parent_; }
    void SetParent(Transform* p, bool worldPositionStays = true);
    Transform* root();
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int i) const { return children_.at(static_cast<size_t>(i)); }
    const auto& children() const { return children_; }
    bool IsChildOf(const Transform* other) const;
    int GetSiblingIndex() const;

    // Direct child by exact name; a path "a/b/c" walks down the hierarchy.
    Transform* Find(std::string_view path) const;
    // First descendant (depth first, hierarchy order) whose name contains the text.
    Transform* FindContaining(std::string_view text) const;
    // First descendant (depth first) with exactly this name.
    Transform* FindDeep(std::string_view name) const;

  private:
    friend class GameObject;
    friend class Engine;
    void MarkDirty();
    void Recompute() const;

    Vector3 localPos_{0, 0, 0};
    Quaternion localRot_{1, 0, 0, 0};
    Vector3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*, spare::Allocator<Transform*>> children_;

    mutable bool dirty_ = true;
    mutable Matrix4 world_{1.f};
    mutable Quaternion worldRot_{1, 0, 0, 0};
};

}  // namespace tb
