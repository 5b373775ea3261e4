#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/Notification.h"
#include "platform/Operations.h"
#include "platform/Routine.h"
#include "platform/SpareBlocks.h"

namespace tb {

class Collider;
struct Collision;

// Game classes derive from Behaviour. Per frame the engine calls, in this order (documented in
// app/FrameOrder.md): FixedUpdate (0..n times, each followed by the physics step and its trigger
// and contact callbacks), Update, timers and waiting routines, LateUpdate, render,
// OnBecameInvisible/OnBecameVisible. Start runs once before the first FixedUpdate or Update.
class Behaviour : public Component {
  public:
    // --- delayed and repeating calls of operations by name (game time) ---
    void Invoke(std::string_view op, float delay);
    void InvokeRepeating(std::string_view op, float firstDelay, float period);
    void CancelInvoke();
    void CancelInvoke(std::string_view op);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view op) const;

    // --- waiting routines; the name is what StopRoutine(name) matches ---
    uint64_t StartRoutine(std::string_view name, Routine r);
    void StopRoutine(std::string_view name);
    void StopRoutine(uint64_t id);
    void StopAllRoutines();
    bool IsRoutineRunning(std::string_view name) const;

    // Subscribes for as long as this behaviour stays enabled: leaving the live state removes the
    // handler, so a notification never calls into a disabled or destroyed behaviour.
    template <typename Args, typename F>
    void Listen(Notification<Args>& n, F&& handler) {
        listeners_.push_back(n.Subscribe(std::forward<F>(handler)));
    }

    // Resolves an operation of this object's class by name (nullptr when there is none).
    const Operation* FindOperation(std::string_view name) const;

    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}
    virtual void OnTriggerEnter(Collider* other) {}
    virtual void OnTriggerStay(Collider* other) {}
    virtual void OnTriggerExit(Collider* other) {}
    virtual void OnCollisionEnter(const Collision& c) {}
    virtual void OnCollisionStay(const Collision& c) {}
    virtual void OnCollisionExit(const Collision& c) {}

    bool started() const { return started_; }

  protected:
    // Classes list the operations that may be called by name here; call the base's too.
    virtual void DeclareOperations(OperationTable& table) {}

    void OnLeaveLive(bool deactivated) override;

  private:
    friend class Engine;
    friend class TimerQueue;
    size_t slot_ = 0;  // index in the engine's behaviour list
    bool started_ = false;
    bool inStartQueue_ = false;
    int pendingTimers_ = 0;
    std::vector<Subscription, spare::Allocator<Subscription>> listeners_;
};

}  // namespace tb
