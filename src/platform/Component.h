#pragma once
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/Object.h"

namespace tb {

class GameObject;
class Transform;

namespace detail {
// A small number for each concrete component class, handed out the first time one is added.
int NewComponentTypeId();
template <typename T>
int ComponentTypeId() {
    static const int id = NewComponentTypeId();
    return id;
}
}  // namespace detail

// Something attached to a GameObject. Components go through the same creation, enable, disable
// and destroy steps as behaviours; engine components (renderers, colliders, bodies) use them to
// register with their servers.
class Component : public Object {
  public:
    GameObject* gameObject() const { return go_; }
    Transform* transform() const { return transform_; }
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view t) const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool e);
    // Awake has run, the object is active in the hierarchy and the component is enabled.
    bool isActiveAndEnabled() const { return live_; }
    bool isDestroyed() const { return destroyed_ || pendingDestroy_; }

    template <typename T>
    T* GetComponent() const;

    // `c` as a T (or null), like dynamic_cast but answered from a table: a lookup that runs every
    // frame must not pay for the run-time type walk (and its string compares) each time.
    template <typename T>
    static T* Cast(Component* c);

  protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Called after OnDisable when the component stops being live; `deactivated` tells that the
    // object left the active hierarchy (rather than the component being disabled).
    virtual void OnLeaveLive(bool deactivated) {}

  private:
    friend class GameObject;
    friend class Engine;
    void RefreshLive();

    GameObject* go_ = nullptr;
    Transform* transform_ = nullptr;  // the object's, kept here: most hooks start by asking for it
    int typeId_ = -1;  // the concrete class's number; -1 for one not added through AddComponent
    bool behaviour_ = false;
    bool watchesVisibility_ = false;  // a behaviour with its own OnBecameVisible/Invisible
    uint8_t frameHooks_ = 0xff;       // which per-frame hooks of its own it has (see FrameHooks)
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;
    bool destroyed_ = false;
    bool pendingDestroy_ = false;
};

template <typename T>
T* Component::Cast(Component* c) {
    if constexpr (std::is_same_v<T, Component>) {
        return c;
    } else {
        if (!c) return nullptr;
        if (c->typeId_ < 0) return dynamic_cast<T*>(c);
        // Per concrete class: where its T part sits inside it, or that it has none. The offset is
        // fixed for a most-derived class, so the first answer holds for every object of it.
        constexpr std::ptrdiff_t kUnknown = std::numeric_limits<std::ptrdiff_t>::min();
        constexpr std::ptrdiff_t kNotA = kUnknown + 1;
        static std::vector<std::ptrdiff_t> offsets;
        const auto id = static_cast<size_t>(c->typeId_);
        if (id >= offsets.size()) offsets.resize(id + 1, kUnknown);
        std::ptrdiff_t& off = offsets[id];
        if (off == kUnknown) {
            T* t = dynamic_cast<T*>(c);
            off = t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : kNotA;
        }
        return off == kNotA ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + off);
    }
}

}  // namespace tb
