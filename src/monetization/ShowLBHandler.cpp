/*
 * Wires itself to the button component beside it, if present; without a controller a click is only
 * written to the log.
 */
#include "monetization/ShowLBHandler.h"

#include "monetization/AdManager.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/Button.h"

namespace tb {

void ShowLBHandler::Start() {
    if (auto* b = GetComponent<ui::Button>()) b->AddListener([this] { OnClick(); });
}

void ShowLBHandler::OnClick() {
    log::Info("--- Show Leaderboards click");
    if (AdManager::instance) AdManager::instance->ShowLeaderBoards();
}

}  // namespace tb
