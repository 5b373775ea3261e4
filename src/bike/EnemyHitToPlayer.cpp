/*
 * Turns a rival's strike into damage: each physics step hands the rider to ArmWhileStriking, and a
 * contact with the player counts only if a blow is playing at that moment.
 */
#include "bike/EnemyHitToPlayer.h"

#include "bike/PlayerHealth.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/physics/Collider.h"

namespace tb {

void EnemyHitToPlayer::FindRider() {
    // Searches direct children of the root only; the last match wins, and with none the earlier
    // enemyAnim stays.
    for (Transform* child : transform()->root()->children())
        if (child->name() == kRiderObjectName) enemyAnim = child;
}

void EnemyHitToPlayer::Start() {
    FindRider();
}

void EnemyHitToPlayer::FixedUpdate() {
    ArmWhileStriking(enemyAnim);
}

void EnemyHitToPlayer::OnTriggerEnter(Collider* other) {
    // Refreshed here because the blow is read from enemyAnim just below.
    FindRider();
    if (!other || !other->gameObject()->CompareTag("Player")) return;
    const combat::Blow blow = combat::Playing(enemyAnim);
    if (!blow) return;
    GameObject* bike = other->gameObject();
    auto* health = bike->GetComponent<PlayerHealth>();
    if (!health) {
        log::Error("---------- {} is tagged Player but has no PlayerHealth", bike->name());
        return;
    }
    health->ApplyDamage(damageAmountToPlayer);
    PlayBlowSound(blow);
    log::Debug("Player Under Attacked :{}", damageAmountToPlayer);
    combat::ShowBlow(*transform(), *bike->transform(), {0.9f, 0.05f, 0.05f, 0.f}, 0.8f);
}

}  // namespace tb
