#pragma once
#include <string>
#include <vector>

#include "platform/Object.h"

namespace tb {

class GameObject;
class Transform;

// Something attached to a GameObject. Components go through the same creation, enable, disable
// and destroy steps as behaviours; engine components (renderers, colliders, bodies) use them to
// register with their servers.
class Component : public Object {
  public:
    GameObject* gameObject() const { return go_; }
    Transform* transform() const;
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
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;
    bool destroyed_ = false;
    bool pendingDestroy_ = false;
};

}  // namespace tb
