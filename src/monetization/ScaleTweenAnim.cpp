/*
 * Stops any running tween and restores the full scale before each pop-in, so an interrupted one
 * cannot leave a smaller size.
 */
#include "monetization/ScaleTweenAnim.h"

#include "platform/GameObject.h"

namespace tb {

void ScaleTweenAnim::OnEnable() {
    if (IsAnimOncePerSceneActive && Animcount > 0) return;
    tween::Stop(gameObject());
    transform()->setLocalScale(DefaultScaleValue);
    tween::ScaleFrom(gameObject(), {0, 0, DefaultScaleValue.z}, AnimTime,
                     tween::Options::Eased(tweenType, AnimDelay));
    ++Animcount;
}

}  // namespace tb
