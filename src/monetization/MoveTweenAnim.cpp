/*
 * Works out where a slide begins and runs it toward the recorded home on each enabling.
 */
#include "monetization/MoveTweenAnim.h"

#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace tb {

// The mode names the side the object comes from, not its travel: Up with 1000 turns a home of (0,
// 50, 0) into a start of (0, 1050, 0).
Vector3 MoveTweenAnim::StartFrom(eMOVE_MODE mode, Vector3 at, float distance) {
    switch (mode) {
        case eMOVE_MODE::Up:
            at.y += distance;
            break;
        case eMOVE_MODE::Down:
            at.y -= distance;
            break;
        case eMOVE_MODE::Left:
            at.x -= distance;
            break;
        case eMOVE_MODE::Right:
            at.x += distance;
            break;
    }
    return at;
}

void MoveTweenAnim::OnEnable() {
    if (_InitialPosition.x * _InitialPosition.x + _InitialPosition.y * _InitialPosition.y +
            _InitialPosition.z * _InitialPosition.z <
        1e-10f)
        _InitialPosition = transform()->localPosition();
    // A slide cut short leaves the object part-way, so it is stopped and put home before the start
    // is computed.
    tween::Stop(gameObject());
    transform()->setLocalPosition(_InitialPosition);
    tween::Options o = tween::Options::Eased(tweenType, moveDelay);
    o.local = gameObject()->GetComponent<ui::RectTransform>() != nullptr;
    const Vector3 here = o.local ? transform()->localPosition() : transform()->position();
    tween::MoveFrom(gameObject(), StartFrom(_moveMode, here, defaultValue), moveTime, o);
}

}  // namespace tb
