/*
 * Picks the rider's clip at each physics step from health, nitro and the shared input flags. Nitro
 * overrides the ordinary choice; otherwise one clip is chosen by priority, and attacks and
 * steering lock that choice through punchEnable until a timed routine releases it. When health
 * runs out, the fall plays once and a second routine later marks the biker dead.
 */
#include "bike/MotorAnimation.h"

#include "bike/PlayerHealth.h"
#include "bike/playerBIKEControl.h"
#include "level/GamePlayController.h"
#include "level/NitrousIndicator.h"
#include "level/UIControl.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/render/Animation.h"

namespace tb {

Transform* MotorAnimation::PlayerAnimations() {
    playerRootAnimation = player;
    return player;
}

Animation* MotorAnimation::Player() const {
    return player ? player->GetComponent<Animation>() : nullptr;
}

void MotorAnimation::Start() {
    isPlayerDie = false;
    punchEnable = false;
}

void MotorAnimation::FixedUpdate() {
    const auto* health = GetComponent<PlayerHealth>();
    Animation* anim = Player();
    if (!health || !anim) return;

    if (health->health > 0.f) {
        // Health back above 0 rearms the fall, so a later death plays it again.
        isPlayerDie = false;
        const NitrousIndicator* nitro = NitrousIndicator::Static;
        if (nitro && !nitro->isNitrousOn && !punchEnable) PlayRiderClip(*anim);
        if (nitro && nitro->isNitrousOn) anim->CrossFade(animations.Nos, 0.5f);
    } else if (!isPlayerDie) {
        // Set at once so that the following steps do not restart the fall and its timer.
        isPlayerDie = true;
        anim->CrossFade(animations.jump, 0.5f);
        if (AnimationState* fall = anim->State(animations.jump)) fall->wrapMode = WrapMode::Once;
        StartRoutine("waitForDeadAnimation", waitForDeadAnimation());
    }
}

void MotorAnimation::PlayRiderClip(Animation& anim) {
    auto fade = [&anim](const std::string& clip, float speed, float seconds) {
        if (AnimationState* s = anim.State(clip)) s->speed = speed;
        anim.CrossFade(clip, seconds);
    };
    // The first match wins: with kick and punch both set the kick plays, and steering shows only
    // when no blow is active.
    if (GamePlayController::isMissionComplete) {
        fade(animations.Action, 2.f, 0.1f);
    } else if (UIControl::isKickActive || UIControl::isLeftKickActive) {
        Attack(anim, animations.leftKick, 1.75f, false);
    } else if (UIControl::isPunchActive) {
        Attack(anim, animations.leftPunch, 1.75f, false);
    } else if (UIControl::isRightPunchActive) {
        Attack(anim, animations.rightPunch, 1.75f, true);
    } else if (UIControl::isRight) {
        Attack(anim, animations.right, 0.5f, true);
    } else if (UIControl::isLeft) {
        Attack(anim, animations.left, 0.5f, true);
    } else {
        fade(animations.ride, 2.f, 0.1f);
    }
}

// Starts the clip and the lock that lets it play out; the lock covers steering too, as that goes
// through here.
void MotorAnimation::Attack(Animation& anim, const std::string& clip, float speed, bool logged) {
    if (AnimationState* s = anim.State(clip)) s->speed = speed;
    anim.CrossFade(clip, 0.25f);
    if (logged) log::Info("isRightPunchActive>>>>>>>{}", animations.rightPunch);
    StartRoutine("waitForHitAnimation", waitForHitAnimation());
}

// Until the wait ends FixedUpdate chooses no new ordinary clip, though nitro or death can still
// take over.
Routine MotorAnimation::waitForHitAnimation() {
    punchEnable = true;
    co_await Wait(kAttackSeconds);
    punchEnable = false;
    UIControl::isKickActive = false;
    UIControl::isPunchActive = false;
}

Routine MotorAnimation::waitForDeadAnimation() {
    co_await Wait(kDeathSeconds);
    playerBIKEControl::IsBikerDead = true;
}

}  // namespace tb
