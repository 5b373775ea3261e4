/*
 * Lets a behaviour schedule work by name on the current engine's timers and routines, which run it
 * later in Engine::Frame. Timer calls are resolved through a table of operations kept per class,
 * while routines carry their own body and use the name for stopping and queries. Without a current
 * engine, these calls do nothing or report that nothing runs.
 */
#include "platform/Behaviour.h"

#include <typeindex>
#include <unordered_map>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"

namespace tb {

namespace {
std::unordered_map<std::type_index, OperationTable>& Tables() {
    static std::unordered_map<std::type_index, OperationTable> tables;
    return tables;
}
}  // namespace

// The table is looked up by the object's run-time class, so objects of one class share it.
// DeclareOperations fills it on the first lookup, and later lookups don't ask the class again.
const Operation* Behaviour::FindOperation(std::string_view name) const {
    auto& tables = Tables();
    const std::type_index type(typeid(*this));
    auto it = tables.find(type);
    if (it == tables.end()) {
        it = tables.emplace(type, OperationTable{}).first;
        const_cast<Behaviour*>(this)->DeclareOperations(it->second);
    }
    return it->second.Find(name);
}

void Behaviour::Invoke(std::string_view op, float delay) {
    // The negative period marks a call that doesn't repeat.
    InvokeRepeating(op, delay, -1.f);
}

void Behaviour::InvokeRepeating(std::string_view op, float firstDelay, float period) {
    Engine* e = Engine::Current();
    if (!e || isDestroyed()) return;
    const Operation* operation = FindOperation(op);
    if (!operation) {
        log::Error("Trying to Invoke method: {}.{} couldn't be called.", name(), op);
        return;
    }
    // A negative delay counts as zero: at time 10, a delay of -2 makes the call due at 10, not 8.
    const double delay = firstDelay < 0 ? 0 : firstDelay;
    e->timers().Add(this, operation, Time::timeAsDouble() + delay, period);
}

void Behaviour::CancelInvoke() {
    if (Engine* e = Engine::Current()) e->timers().Cancel(this, {});
}
void Behaviour::CancelInvoke(std::string_view op) {
    if (op.empty()) return;  // an empty name matches nothing, as with any unknown name
    if (Engine* e = Engine::Current()) e->timers().Cancel(this, op);
}
bool Behaviour::IsInvoking() const {
    const Engine* e = Engine::Current();
    return e && const_cast<Engine*>(e)->timers().IsPending(this, {});
}
bool Behaviour::IsInvoking(std::string_view op) const {
    const Engine* e = Engine::Current();
    return e && !op.empty() && const_cast<Engine*>(e)->timers().IsPending(this, op);
}

uint64_t Behaviour::StartRoutine(std::string_view name, Routine r) {
    Engine* e = Engine::Current();
    if (!e || isDestroyed()) return 0;
    // Only the object's activity is checked here, so a disabled behaviour on an active object can
    // still start a routine.
    if (!gameObject()->activeInHierarchy()) {
        log::Error("Coroutine '{}' couldn't be started because the game object '{}' is inactive!", name,
                   gameObject()->name());
        return 0;
    }
    return e->routines().Start(this, name, std::move(r));
}
void Behaviour::StopRoutine(std::string_view name) {
    if (name.empty()) return;
    if (Engine* e = Engine::Current()) e->routines().Stop(this, name);
}
void Behaviour::StopRoutine(uint64_t id) {
    if (Engine* e = Engine::Current()) e->routines().Stop(id);
}
void Behaviour::StopAllRoutines() {
    if (Engine* e = Engine::Current()) e->routines().Stop(this, {});
}
bool Behaviour::IsRoutineRunning(std::string_view name) const {
    Engine* e = Engine::Current();
    return e && e->routines().IsRunning(this, name);
}

void Behaviour::OnLeaveLive(bool deactivated) {
    // Subscriptions go in both cases, so a behaviour that is enabled again has to call Listen
    // again.
    listeners_.clear();
    // Routines end with their object's activity; a merely disabled behaviour keeps them.
    if (deactivated) StopAllRoutines();
}

}  // namespace tb
