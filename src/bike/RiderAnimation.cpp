#include "bike/RiderAnimation.h"

#include "platform/render/Animation.h"

namespace tb {

void RiderAnimation::FadeTo(Animation& anim, const std::string& clip, float speed, float seconds) {
    if (AnimationState* s = anim.State(clip)) s->speed = speed;
    anim.CrossFade(clip, seconds);
}

void RiderAnimation::Attack(Animation& anim, const std::string& clip, float speed) {
    FadeTo(anim, clip, speed, 0.25f);
    StartRoutine("waitForHitAnimation", waitForHitAnimation());
}

Routine RiderAnimation::waitForHitAnimation() {
    punchEnable = true;
    co_await Wait(kAttackSeconds);
    punchEnable = false;
    ClearAttackIntents();
}

}  // namespace tb
