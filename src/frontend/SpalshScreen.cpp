/*
 * Leaves the splash for the menu by whichever comes first, the one-second timer or a press; both
 * end in loadMenuLevel, which lets only the first request through.
 */
#include "frontend/SpalshScreen.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/SceneManager.h"
#include "platform/services/AppServices.h"
#include "platform/tween/Tween.h"

namespace tb {

void SpalshScreen::DeclareOperations(OperationTable& t) {
    t.Add("loadMenuLevel", &SpalshScreen::loadMenuLevel);
}

void SpalshScreen::Start() {
    // Found by name, so the string must match the one given in DeclareOperations.
    Invoke("loadMenuLevel", 1.f);
    if (logo) tween::FadeTo(logo, 1.f, 1.f, tween::Options::Eased(tween::Ease::EaseOutQuad));
    AppServices::SetSleepTimeout(AppServices::kNeverSleep);
}

void SpalshScreen::loadMenuLevel() {
    // Asked again every frame while the pointer is held; one load is enough.
    if (loading_) return;
    loading_ = true;
    if (Engine* e = Engine::Current()) e->scenes().LoadScene(kMenuScene);
}

void SpalshScreen::Update() {
    if (Input::GetMouseButton(0) || Input::touchCount() > 0) loadMenuLevel();
    if (Input::GetKey(KeyCode::Escape)) AppServices::Quit();
}

}  // namespace tb
