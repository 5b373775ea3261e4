/*
 * Moves a component between its live and idle states. setEnabled changes the wish, and RefreshLive
 * compares it with the object's state and calls the hooks that are due. Each hook runs under
 * Engine::Guard, and the state flag is changed before the hook, so a nested refresh sees the new
 * state.
 */
#include "platform/Component.h"

#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace tb {

int detail::NewComponentTypeId() {
    static int next = 0;
    return next++;
}

const std::string& Component::name() const {
    return go_->name();
}
const std::string& Component::tag() const {
    return go_->tag();
}
bool Component::CompareTag(std::string_view t) const {
    return go_->CompareTag(t);
}

void Component::setEnabled(bool e) {
    if (enabled_ == e) return;
    enabled_ = e;
    RefreshLive();
}

void Component::RefreshLive() {
    // While its object is being built a component gets no hooks; Engine::EndConstruction clears
    // the flag and refreshes it.
    if (destroyed_ || !go_ || go_->constructing_ || go_->dead_) return;
    if (this == go_->transform()) return;
    const std::string& objName = go_->name();
    if (!go_->activeInHierarchy_) {
        const bool wasLive = live_;
        if (wasLive) {
            live_ = false;
            Engine::Guard("OnDisable", objName, [&] { OnDisable(); });
        }
        // A disabled behaviour's routines also end when its object leaves the hierarchy.
        if (wasLive || awoken_) OnLeaveLive(true);
        return;
    }
    // Awake depends only on the object being active, so a disabled component gets it too, once.
    if (!awoken_) {
        awoken_ = true;
        Engine::Guard("Awake", objName, [&] { Awake(); });
        // Awake may have destroyed the component or deactivated its object, in which case OnEnable
        // must not follow.
        if (destroyed_ || go_->dead_ || !go_->activeInHierarchy_) return;
    }
    const bool want = enabled_ && !pendingDestroy_;
    if (want && !live_) {
        live_ = true;
        // Start is only queued here and runs at a later flush, after OnEnable.
        if (behaviour_) go_->engine_->QueueStart(static_cast<Behaviour*>(this));
        Engine::Guard("OnEnable", objName, [&] { OnEnable(); });
    } else if (!want && live_) {
        live_ = false;
        Engine::Guard("OnDisable", objName, [&] { OnDisable(); });
        OnLeaveLive(false);
    }
}

}  // namespace tb
