#include "bike/PlayerHealth.h"

#include "level/InGameUIManager.h"
#include "level/Page.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace tb {

void PlayerHealth::DeclareOperations(OperationTable& t) {
    Behaviour::DeclareOperations(t);
    t.Add("_Show", &PlayerHealth::_Show);
}

void PlayerHealth::ApplyDamage(float amount) {
    // Spent health is not lowered further, and an overshoot is set to zero: 10 left minus 100 ends
    // at 0.
    if (health > 0.f) health -= amount;
    if (health <= 0.f) {
        health = 0.f;
        log::Info("Player Has Been Died!");
        Invoke("_Show", kFailPageDelay);
    }
}

void PlayerHealth::_Show() {
    InGameUIManager* level = InGameUIManager::Obj;
    if (!level || !level->_levelfailpage) return;
    // A second chance on screen decides the level itself: its countdown or "no thanks" opens the
    // failed-level page, and a revive rides on. Opened now, the failed-level page would sit under
    // the offer, and the level would already count as lost when the rider is put back.
    if (level->_resumepage && level->_resumepage->isActiveAndEnabled()) return;
    level->_levelfailpage->gameObject()->SetActive(true);
}

}  // namespace tb
