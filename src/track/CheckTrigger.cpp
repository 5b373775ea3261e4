/*
 * Hands the entry of a collider tagged Player on to the registered LoopManager, and logs an error
 * when none is registered.
 */
#include "track/CheckTrigger.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/physics/Collider.h"
#include "track/LoopManager.h"

namespace tb {

void CheckTrigger::OnTriggerEnter(Collider* other) {
    if (!other || !other->gameObject()->CompareTag("Player")) return;
    if (!LoopManager::instance) {
        log::Error("---------- CheckTrigger: there is no LoopManager in this scene");
        return;
    }
    LoopManager::instance->Addtracknow();
}

}  // namespace tb
