/*
 * Copies the target's x and z plus an offset after the frame's updates; y comes from the offset
 * alone, so the target's height has no effect.
 */
#include "track/skyFollow.h"

#include "level/GamePlayController.h"
#include "platform/GameObject.h"

namespace tb {

void skyFollow::Start() {
    thisTransform = transform();
}

void skyFollow::LateUpdate() {
    if (GamePlayController::isGameEnded || !targetTrans || !thisTransform) return;
    const Vector3 t = targetTrans->position();
    thisTransform->setPosition({t.x + offset.x, offset.y, t.z + offset.z});
}

}  // namespace tb
