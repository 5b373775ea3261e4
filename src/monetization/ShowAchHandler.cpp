/*
 * Binds the click to a button on the same object, if there is one, and forwards it when a
 * controller exists.
 */
#include "monetization/ShowAchHandler.h"

#include "monetization/AdManager.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/Button.h"

namespace tb {

void ShowAchHandler::Start() {
    if (auto* b = GetComponent<ui::Button>()) b->AddListener([this] { OnClick(); });
}

void ShowAchHandler::OnClick() {
    log::Info("--- Show Achievements click");
    if (AdManager::instance) AdManager::instance->ShowAchievements();
}

}  // namespace tb
