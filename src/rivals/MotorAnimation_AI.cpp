/*
 * Chooses a rival's clip at each physics step from its health and from the kick and punch flags of
 * its BIKE_AI. Start has to find that controller first, since FixedUpdate does nothing without it.
 * Once health reaches zero, the controller is switched off, the fall is faded in and the object's
 * removal is queued.
 */
#include "rivals/MotorAnimation_AI.h"

#include "bike/EnemyHealth.h"
#include "platform/GameObject.h"
#include "platform/render/Animation.h"
#include "rivals/BIKE_AI.h"

namespace tb {

Transform* MotorAnimation_AI::EnemyAnimationCheck() {
    enemyRoot = enemy;
    return enemy;
}

void MotorAnimation_AI::Start() {
    bikeScript = GetComponent<BIKE_AI>();
    punchEnable = false;
}

void MotorAnimation_AI::FixedUpdate() {
    const auto* health = GetComponent<EnemyHealth>();
    Animation* anim = enemy ? enemy->GetComponent<Animation>() : nullptr;
    if (!health || !anim || !bikeScript) return;

    if (health->health > 0.f) {
        // While punchEnable is set no clip is chosen here, so the ride clip cannot cut in.
        if (punchEnable) return;
        // A kick wins when both flags are set.
        if (bikeScript->isKickActive) {
            Attack(*anim, animations.leftKick, kAttackClipSpeed);
        } else if (bikeScript->isPunchActive) {
            Attack(*anim, animations.rightPunch, kAttackClipSpeed);
        } else {
            FadeTo(*anim, animations.ride, 2.f, 0.1f);
        }
        return;
    }

    bikeScript->setEnabled(false);
    FadeTo(*anim, animations.jump, 2.f, 0.25f);
    // Asked again at every step until the rival is gone; the first request is the one that counts.
    if (!removalQueued_) {
        removalQueued_ = true;
        Destroy(gameObject(), kRemoveAfterFall);
    }
}

void MotorAnimation_AI::ClearAttackIntents() {
    if (bikeScript) bikeScript->isPunchActive = bikeScript->isKickActive = false;
}

}  // namespace tb
