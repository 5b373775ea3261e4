/*
 * A collision with the player's object is passed to InGameUIManager, which opens the
 * level-complete page.
 */
#include "level/FinishTrigger.h"

#include "level/InGameUIManager.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/physics/Collision.h"

namespace tb {

void FinishTrigger::OnCollisionEnter(const Collision& c) {
    if (!c.gameObject) return;
    log::Info("{}", c.gameObject->tag());
    // An object named "AI_Player" is refused even when it carries the Player tag.
    if (!c.gameObject->CompareTag("Player") || c.gameObject->name() == "AI_Player") return;
    if (InGameUIManager::Obj) InGameUIManager::Obj->ShowLevelCompletePage();
}

}  // namespace tb
