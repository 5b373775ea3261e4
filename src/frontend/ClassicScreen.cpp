/*
 * Turns raw pointer state into presses and releases for the classic screens. OnEnable notes the
 * frame and forgets any earlier press; Update then skips that frame, handles a press before a
 * release, and runs the screen's own step last. Targets are found by casting a ray from the
 * screen's camera.
 */
#include "frontend/ClassicScreen.h"

#include "level/ButtonPictures.h"
#include "level/RideSounds.h"
#include "level/TotalCoins.h"
#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/Time.h"
#include "platform/physics/Collider.h"

namespace tb {

GameObject* ClassicScreen::Pick(const Vector3& p) const {
    if (!uiCamera) return nullptr;
    RaycastHit hit;
    if (!Physics::Raycast(uiCamera->ScreenPointToRay({p.x, p.y}), hit, rayLength, buttonLayers))
        return nullptr;
    return hit.collider ? hit.collider->gameObject() : nullptr;
}

std::string ClassicScreen::NameAt(const Vector3& p) const {
    GameObject* g = Pick(p);
    return g ? g->name() : std::string();
}

void ClassicScreen::OnEnable() {
    enabledFrame_ = Time::frameCount();
    pressSeen_ = false;
}

void ClassicScreen::Update() {
    // The pointer or key event that showed this screen belongs to the screen it came from.
    if (Time::frameCount() == enabledFrame_) return;
    const Vector2 m = Input::mousePosition();
    const Vector3 p{m.x, m.y, 0};
    if (Input::GetMouseButtonDown(0)) {
        // Set even when the press hits nothing or releasesOnly holds MouseDown back, since MouseUp
        // depends on it.
        pressSeen_ = true;
        if (GameObject* hit = Pick(p))
            if (auto* face = hit->GetComponent<ButtonFace>()) {
                face->Show(1);
                held_ = face;
            }
        if (!releasesOnly) MouseDown(p);
    }
    if (Input::GetMouseButtonUp(0)) {
        // The pressed picture is undone on the button that took the press, wherever the pointer is
        // now.
        if (held_) held_->Show(0);
        held_ = nullptr;
        if (pressSeen_) MouseUp(p);
        pressSeen_ = false;
    }
    ScreenUpdate();
}

void ClassicScreen::Click() {
    if (RideSounds* s = RideSounds::Current()) s->PlayClickSound();
}

void ClassicScreen::SwitchPanel(GameObject* show, GameObject* hide) {
    if (show) show->SetActive(true);
    // The new panel comes on before the old one goes off, and passing the same object twice leaves
    // it on.
    if (hide && hide != show) hide->SetActive(false);
}

TotalCoins* ClassicScreen::Wallet() {
    return TotalCoins::staticInstance;
}

}  // namespace tb
