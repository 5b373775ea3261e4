#pragma once
// A template: a named object hierarchy built in code. Instantiate builds a fresh copy, places it
// and only then runs the copy's creation and enable steps, so Awake sees the whole hierarchy.
#include <functional>
#include <optional>
#include <string>

#include "platform/Math.h"

namespace tb {

class GameObject;
class Transform;

class Prefab {
  public:
    using Builder = std::function<void(GameObject& root)>;
    Prefab() = default;
    Prefab(std::string name, Builder build) : name_(std::move(name)), build_(std::move(build)) {}

    const std::string& name() const { return name_; }
    bool valid() const { return static_cast<bool>(build_); }

    // The copy keeps the rotation the builder gave its root unless one is passed.
    GameObject* Instantiate(const Vector3& position, std::optional<Quaternion> rotation = std::nullopt,
                            Transform* parent = nullptr) const;
    GameObject* Instantiate(Transform* parent = nullptr) const;

  private:
    std::string name_;
    Builder build_;
};

inline GameObject* Instantiate(const Prefab& p, const Vector3& pos) {
    return p.Instantiate(pos);
}
inline GameObject* Instantiate(const Prefab& p, const Vector3& pos, const Quaternion& rot) {
    return p.Instantiate(pos, rot);
}

}  // namespace tb
