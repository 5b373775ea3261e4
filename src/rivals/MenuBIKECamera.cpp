/*
 * Places the menu ride's camera after the frame's other updates, in one of two modes. While the
 * ride lasts and a target is set, it keeps the view's fixed x and y and follows only the target's
 * z. Otherwise it glides along its own forward direction until disableScript() sets the speed to
 * 0. The speed lives in GameState, not in the camera, so it outlasts this object.
 */
#include "rivals/MenuBIKECamera.h"

#include "level/GamePlayController.h"

namespace tb {

void MenuBIKECamera::DeclareOperations(OperationTable& t) {
    t.Add("disableScript", &MenuBIKECamera::disableScript);
}

void MenuBIKECamera::Start() {
    Static = this;
    Register();
    // The last ride's disableScript() may have left the shared speed at 0, so each start sets it
    // again.
    speed = 0.2f;
    GamePlayController::isGameEnded = false;
    if (!thisTransform) thisTransform = transform();
}

void MenuBIKECamera::OnDestroy() {
    if (Static == this) Static = nullptr;
    Unregister();
}

void MenuBIKECamera::ChangeCamera() {
    ++camIndex;
    // The last view is left out of the cycle: with five views the index runs 0 to 3 and then
    // returns to 0.
    if (camIndex > static_cast<int>(OffectTypes.size()) - 2) camIndex = 0;
}

// Ends only the glide; the component stays enabled and LateUpdate() goes on setting view and
// model.
void MenuBIKECamera::disableScript() {
    speed = 0.f;
}

// The chosen bike's model shows and the others hide, so a bike chosen while the ride goes on
// is the one that rides.
void MenuBIKECamera::ShowChosenBike() {
    const int chosen = GameState::Get().classic.BIKEIndex;
    // A choice without a model leaves the current one showing instead of hiding them all.
    if (BIKEMeshObjs.empty() || chosen < 0 || chosen >= static_cast<int>(BIKEMeshObjs.size()) ||
        !BIKEMeshObjs[static_cast<size_t>(chosen)])
        return;
    for (size_t i = 0; i < BIKEMeshObjs.size(); ++i)
        if (BIKEMeshObjs[i] && BIKEMeshObjs[i]->activeSelf() != (static_cast<int>(i) == chosen))
            BIKEMeshObjs[i]->SetActive(static_cast<int>(i) == chosen);
}

void MenuBIKECamera::LateUpdate() {
    ShowChosenBike();
    if (camIndex < 0 || camIndex >= static_cast<int>(OffectTypes.size()) ||
        camIndex >= static_cast<int>(camRotations.size()))
        return;
    Transform* t = thisTransform ? thisTransform : transform();
    offset = OffectTypes[static_cast<size_t>(camIndex)];
    // Set before the glide below, which moves along the forward direction this rotation gives.
    t->setRotation(EulerToQuaternion(camRotations[static_cast<size_t>(camIndex)]));
    if (!GamePlayController::isGameEnded && camLookAt) {
        // A target at z 100 with an offset z of -12 puts the camera at z 88, however far the bike
        // moves sideways.
        t->setPosition({offset.x, offset.y, camLookAt->position().z + offset.z});
        return;
    }
    t->setPosition(t->position() + t->forward() * speed);
    // Schedules the stop once, on the first gliding frame, 0.4 seconds ahead.
    if (!justOnce) {
        justOnce = true;
        Invoke("disableScript", 0.4f);
    }
}

}  // namespace tb
