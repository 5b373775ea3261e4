/*
 * Slides an object to its home in local coordinates whenever it is enabled, using MoveTweenAnim's
 * direction rule. A home still near zero is taken from the current position, so a preset one is
 * kept.
 */
#include "monetization/MoveEffectHandler.h"

#include "platform/GameObject.h"

namespace tb {

void MoveEffectHandler::OnEnable() {
    if (_InitialPosition.x * _InitialPosition.x + _InitialPosition.y * _InitialPosition.y +
            _InitialPosition.z * _InitialPosition.z <
        1e-10f)
        _InitialPosition = transform()->localPosition();
    tween::Stop(gameObject());
    transform()->setLocalPosition(_InitialPosition);
    tween::Options o = tween::Options::Eased(tween::Ease::EaseInOutBack, moveDelay);
    o.local = true;
    tween::MoveFrom(gameObject(), MoveTweenAnim::StartFrom(_moveMode, _InitialPosition, defaultValue),
                    moveTime, o);
}

}  // namespace tb
