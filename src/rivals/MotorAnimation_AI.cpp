/*
 * Chooses the rival rider's clip at each physics step from its health and the attack flags BIKE_AI
 * sets. An attack raises punchEnable through a timed routine, which blocks new choices until it
 * ends. Once health is gone, the controller is switched off, the fall plays and removal is queued.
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
        if (punchEnable) return;
        // The kick is tested first, so it wins when both flags are set.
        if (bikeScript->isKickActive) {
            Attack(*anim, animations.leftKick);
        } else if (bikeScript->isPunchActive) {
            Attack(*anim, animations.rightPunch);
        } else {
            if (AnimationState* s = anim->State(animations.ride)) s->speed = 2.f;
            anim->CrossFade(animations.ride, 0.1f);
        }
        return;
    }

    // Stops the controller from steering a fallen rival.
    bikeScript->setEnabled(false);
    if (AnimationState* s = anim->State(animations.jump)) s->speed = 2.f;
    anim->CrossFade(animations.jump, 0.25f);
    // Asked again at every step until the rival is gone; the first request is the one that counts.
    if (!removalQueued_) {
        removalQueued_ = true;
        Destroy(gameObject(), kRemoveAfterFall);
    }
}

void MotorAnimation_AI::Attack(Animation& anim, const std::string& clip) {
    if (AnimationState* s = anim.State(clip)) s->speed = 1.75f;
    anim.CrossFade(clip, 0.25f);
    StartRoutine("waitForHitAnimation", waitForHitAnimation());
}

Routine MotorAnimation_AI::waitForHitAnimation() {
    punchEnable = true;
    co_await Wait(kAttackSeconds);
    punchEnable = false;
    // Clears the request just served; BIKE_AI sets it again if the player is still close, which
    // starts the next attack.
    if (bikeScript) bikeScript->isPunchActive = bikeScript->isKickActive = false;
}

}  // namespace tb
