#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/SpareBlocks.h"
#include "platform/Transform.h"

namespace tb {

class Engine;
class Prefab;
class Behaviour;

namespace detail {
// The per-frame hooks a component class has of its own (FixedUpdate, Update, LateUpdate as bits
// 1, 2, 4): the engine does not call the empty ones of a behaviour. A hook it cannot tell about
// (one declared out of reach) counts as its own.
template <typename T, typename B>
constexpr uint8_t FrameHooks() {
    if constexpr (!std::is_base_of_v<B, T>) {
        return 0;
    } else {
        uint8_t bits = 0;
        if constexpr (requires { &T::FixedUpdate; }) {
            if (!std::is_same_v<decltype(&T::FixedUpdate), void (B::*)()>) bits |= 1;
        } else {
            bits |= 1;
        }
        if constexpr (requires { &T::Update; }) {
            if (!std::is_same_v<decltype(&T::Update), void (B::*)()>) bits |= 2;
        } else {
            bits |= 2;
        }
        if constexpr (requires { &T::LateUpdate; }) {
            if (!std::is_same_v<decltype(&T::LateUpdate), void (B::*)()>) bits |= 4;
        } else {
            bits |= 4;
        }
        return bits;
    }
}

// Whether a component class has visibility hooks of its own (the renderer then tracks whether
// its object is seen); one it cannot tell about counts as having them.
template <typename T, typename B>
constexpr bool WatchesVisibility() {
    if constexpr (!std::is_base_of_v<B, T>) {
        return false;
    } else if constexpr (requires {
                             &T::OnBecameVisible;
                             &T::OnBecameInvisible;
                         }) {
        return !std::is_same_v<decltype(&T::OnBecameVisible), void (B::*)()> ||
               !std::is_same_v<decltype(&T::OnBecameInvisible), void (B::*)()>;
    } else {
        return true;
    }
}
}  // namespace detail

// A scene object: a name, a tag, an active flag, a transform and components.
class GameObject final : public Object {
  public:
    // Creates an active object at the root of the running scene (or under `parent`).
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);

    const std::string& name() const { return name_; }
    void setName(std::string n);
    const std::string& tag() const { return tag_; }
    void setTag(std::string t);
    bool CompareTag(std::string_view t) const { return tag_ == t; }
    bool TagContains(std::string_view t) const { return tag_.find(t) != std::string::npos; }
    int layer() const { return layer_; }
    void setLayer(int l) { layer_ = l; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform* transform() const { return transform_.get(); }
    bool isDestroyed() const { return pendingDestroy_; }
    bool survivesSceneLoad() const;

    template <typename T, typename... A>
    T* AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = c.get();
        c->typeId_ = detail::ComponentTypeId<T>();
        c->watchesVisibility_ = detail::WatchesVisibility<T, Behaviour>();
        c->frameHooks_ = detail::FrameHooks<T, Behaviour>();
        Attach(std::move(c));
        return raw;
    }

    template <typename T>
    T* GetComponent() const {
        if constexpr (std::is_same_v<T, Transform>) {
            return transform_.get();
        } else {
            for (const auto& c : components_)
                if (!c->destroyed_)
                    if (T* t = Component::Cast<T>(c.get())) return t;
            return nullptr;
        }
    }
    template <typename T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : components_)
            if (!c->destroyed_)
                if (T* t = Component::Cast<T>(c.get())) out.push_back(t);
    }
    // The first component of each of several kinds (each as GetComponent<T>() finds it), in one
    // walk over the components: for lookups that run on every widget every frame.
    template <typename... T>
    void GetFirstComponents(T*&... out) const {
        static_assert((!std::is_same_v<T, Transform> && ...));
        ((out = nullptr), ...);
        for (const auto& c : components_)
            if (!c->destroyed_) ((out = out ? out : Component::Cast<T>(c.get())), ...);
    }
    // Whether a live behaviour of this object has visibility hooks of its own.
    bool watchesVisibility() const { return visibilityWatchers_ > 0; }
    // Searches this object and then its descendants depth first; inactive ones only when asked.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* c : transform_->children())
            if (T* t = c->gameObject()->template GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        GetComponents(out);
        for (Transform* c : transform_->children())
            c->gameObject()->GetComponentsInChildren(out, includeInactive);
    }
    template <typename T>
    T* GetComponentInParent() const {
        for (Transform* t = transform_.get(); t; t = t->parent())
            if (T* c = t->gameObject()->template GetComponent<T>()) return c;
        return nullptr;
    }
    const auto& components() const { return components_; }
    // Moves on whenever this object is renamed or retagged or gains or loses a component (the
    // object's share of Engine::structureRevision): a scan that sorts objects by those alone may
    // keep what it found for an object while its number stays the same.
    uint64_t shapeRevision() const { return shapeRevision_; }

    // Lookups over every active object of the loaded scenes, in creation order.
    static GameObject* Find(std::string_view exactName);
    static GameObject* FindContaining(std::string_view nameText);
    static GameObject* FindWithTag(std::string_view exactTag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view exactTag);
    static size_t CountWithTag(std::string_view exactTag);  // as many as FindGameObjectsWithTag finds
    static GameObject* FindWithTagContaining(std::string_view tagText);
    static std::vector<GameObject*> FindAllWithTagContaining(std::string_view tagText);

    ~GameObject() override;

  private:
    friend class Engine;
    friend class Transform;
    friend class Component;
    GameObject(Engine* e, std::string name);
    void Attach(std::unique_ptr<Component> c);
    void OnParentChanged();
    void RefreshHierarchy(bool parentActive);

    Engine* engine_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool pendingDestroy_ = false;
    bool dead_ = false;          // destroyed; freed at the end of the frame
    bool constructing_ = false;  // built inside a template; creation steps wait
    bool persistent_ = false;
    int visibilityWatchers_ = 0;  // components with visibility hooks, destroyed ones not counted
    uint64_t shapeRevision_ = 0;
    std::unique_ptr<Transform> transform_;
    std::vector<std::unique_ptr<Component>, spare::Allocator<std::unique_ptr<Component>>> components_;
};

template <typename T>
T* Component::GetComponent() const {
    return go_->GetComponent<T>();
}

// Destroys an object (with its children) or a component at the end of the frame, or `delay`
// seconds of game time later. Timers and routines of a destroyed object never run again.
void Destroy(Object* o, float delay = 0.f);
void DestroyImmediate(Object* o);
// Keeps a root object (and its children) alive across scene loads.
void DontDestroyOnLoad(GameObject* o);

}  // namespace tb
