/*
 * Keeps the camera at a fixed offset and angle from the target while the ride runs. ChangeCamera
 * picks the view and LateUpdate applies it each frame. Once following ends, LateUpdate glides the
 * camera forward until the delayed disableScript sets the shared speed to 0.
 */
#include "bike/BIKECamera.h"

#include "level/GamePlayController.h"
#include "platform/GameObject.h"

namespace tb {

void BIKECamera::DeclareOperations(OperationTable& t) {
    // Registered by name because LateUpdate schedules it through Invoke with this string.
    t.Add("disableScript", &BIKECamera::disableScript);
}

void BIKECamera::Start() {
    Static = this;
    Register();
    speed = 0.2f;
    if (!thisTransform) thisTransform = transform();
}

void BIKECamera::OnDestroy() {
    if (Static == this) Static = nullptr;
    Unregister();
}

void BIKECamera::ChangeCamera() {
    ++camIndex;
    // Wraps before the last entry: with four offsets the views run 0, 1, 2, 0.
    if (camIndex > static_cast<int>(OffectTypes.size()) - 2) camIndex = 0;
}

void BIKECamera::disableScript() {
    speed = 0.f;
}

void BIKECamera::LateUpdate() {
    if (camIndex < 0 || camIndex >= static_cast<int>(OffectTypes.size()) ||
        camIndex >= static_cast<int>(camRotations.size()))
        return;
    Transform* t = thisTransform ? thisTransform : transform();
    offset = OffectTypes[static_cast<size_t>(camIndex)];
    t->setRotation(EulerToQuaternion(camRotations[static_cast<size_t>(camIndex)]));
    const bool following =
        !GamePlayController::isGameEnded || (followAfterFinish && GamePlayController::isMissionComplete);
    if (following && targetTrans) {
        const Vector3 p = targetTrans->position();
        // Height is the offset alone, so bumps and jumps of the target do not shake the view.
        t->setPosition({p.x + offset.x, offset.y, p.z + offset.z});
        return;
    }
    t->setPosition(t->position() + t->forward() * speed);
    // Without this flag each frame of the glide would schedule another stop.
    if (!justOnce) {
        justOnce = true;
        Invoke("disableScript", 0.4f);
    }
}

}  // namespace tb
