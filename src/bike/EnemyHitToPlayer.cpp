/*
 * Turns a rival's trigger contact into damage, a sound and a hit effect. The rider's transform is
 * looked up at the start and again at each contact; each physics step arms the volume according to
 * the blow that is playing, and a contact counts only during a kick or punch.
 */
#include "bike/EnemyHitToPlayer.h"

#include "bike/PlayerHealth.h"
#include "bike/PlayerHitToEnemy.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/render/Animation.h"

namespace tb {

// Looks among the root's direct children only; without a match the earlier pointer stays.
void EnemyHitToPlayer::FindRider() {
    for (Transform* child : transform()->root()->children())
        if (child->name() == kRiderObjectName) enemyAnim = child;
}

void EnemyHitToPlayer::Start() {
    FindRider();
}

void EnemyHitToPlayer::FixedUpdate() {
    combat::ArmVolume(*this, combat::PlayingBlow(enemyAnim));
}

void EnemyHitToPlayer::OnTriggerEnter(Collider* other) {
    FindRider();
    if (!other || !other->gameObject()->CompareTag("Player")) return;
    const Animation* anim = enemyAnim ? enemyAnim->GetComponent<Animation>() : nullptr;
    if (!anim) return;
    // If both are true, both sounds are requested but the damage is applied once.
    const bool kick = anim->IsPlaying("Kick");
    const bool punch = anim->IsPlaying("Punch");
    if (!kick && !punch) return;
    GameObject* bike = other->gameObject();
    auto* health = bike->GetComponent<PlayerHealth>();
    if (!health) {
        log::Error("---------- {} is tagged Player but has no PlayerHealth", bike->name());
        return;
    }
    health->ApplyDamage(damageAmountToPlayer);
    auto* source = GetComponent<AudioSource>();
    if (kick) combat::PlayRandom(source, Kick);
    if (punch) combat::PlayRandom(source, Punch);
    log::Info("Player Under Attacked :{}", damageAmountToPlayer);
    combat::ShowBlow(*transform(), *bike->transform(), {0.9f, 0.05f, 0.05f, 0.f}, 0.8f);
}

}  // namespace tb
