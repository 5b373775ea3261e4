/*
 * Chooses the player rider's clip on each physics step from health, nitrous, mission state and the
 * HUD's flags. While health is above zero, nitrous takes precedence over the other clips, and a
 * running attack keeps PlayRiderClip from being called. When health runs out, the fall is started
 * once and a routine later raises the shared dead flag.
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
        isPlayerDie = false;
        const NitrousIndicator* nitro = NitrousIndicator::Static;
        // Without a NitrousIndicator neither line runs, so the current clip is left alone.
        if (nitro && !nitro->isNitrousOn && !punchEnable) PlayRiderClip(*anim);
        if (nitro && nitro->isNitrousOn) anim->CrossFade(animations.Nos, 0.5f);
    } else if (!isPlayerDie) {
        // Latches the death, so later steps neither restart the fall nor start a second routine;
        // health above zero releases it.
        isPlayerDie = true;
        anim->CrossFade(animations.jump, 0.5f);
        if (AnimationState* fall = anim->State(animations.jump)) fall->wrapMode = WrapMode::Once;
        StartRoutine("waitForDeadAnimation", waitForDeadAnimation());
    }
}

// The order of the tests is the priority: a completed mission beats every button, kicks beat
// punches, and punches beat leaning. Both kick flags lead to the same leftKick clip.
void MotorAnimation::PlayRiderClip(Animation& anim) {
    if (GamePlayController::isMissionComplete) {
        FadeTo(anim, animations.Action, 2.f, 0.1f);
    } else if (UIControl::isKickActive || UIControl::isLeftKickActive) {
        Attack(anim, animations.leftKick, kAttackClipSpeed, false);
    } else if (UIControl::isPunchActive) {
        Attack(anim, animations.leftPunch, kAttackClipSpeed, false);
    } else if (UIControl::isRightPunchActive) {
        Attack(anim, animations.rightPunch, kAttackClipSpeed, true);
    } else if (UIControl::isRight) {
        Attack(anim, animations.right, 0.5f, true);
    } else if (UIControl::isLeft) {
        Attack(anim, animations.left, 0.5f, true);
    } else {
        FadeTo(anim, animations.ride, 2.f, 0.1f);
    }
}

void MotorAnimation::Attack(Animation& anim, const std::string& clip, float speed, bool logged) {
    RiderAnimation::Attack(anim, clip, speed);
    if (logged) log::Debug("isRightPunchActive>>>>>>>{}", animations.rightPunch);
}

void MotorAnimation::ClearAttackIntents() {
    UIControl::isKickActive = false;
    UIControl::isPunchActive = false;
}

Routine MotorAnimation::waitForDeadAnimation() {
    co_await Wait(kDeathSeconds);
    // Set after the wait, so code reading the flag sees the death one second after the fall
    // begins.
    playerBIKEControl::IsBikerDead = true;
}

}  // namespace tb
