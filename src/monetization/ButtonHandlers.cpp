/*
 * Connects buttons to their actions: the rating callbacks switch their button's interactable flag,
 * while the achievement and leaderboard handlers register a click listener in Start that forwards
 * to AdManager, or only logs when there is none.
 */
#include "monetization/ButtonHandlers.h"

#include "monetization/AdManager.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/Button.h"

namespace tb {

// Resolved on each call, so a button assigned later is picked up; the result may be null, which
// both callbacks check.
ui::Button* RateBtnHandler::Target() {
    return button ? button : GetComponent<ui::Button>();
}

void RateBtnHandler::SuccessCallBack() {
    if (ui::Button* b = Target()) b->interactable = false;
}

void RateBtnHandler::FailCallBack() {
    if (ui::Button* b = Target()) b->interactable = true;
}

void ShowAchHandler::Start() {
    if (auto* b = GetComponent<ui::Button>()) b->AddListener([this] { OnClick(); });
}

void ShowAchHandler::OnClick() {
    log::Info("--- Show Achievements click");
    if (AdManager::instance) AdManager::instance->ShowAchievements();
}

void ShowLBHandler::Start() {
    if (auto* b = GetComponent<ui::Button>()) b->AddListener([this] { OnClick(); });
}

void ShowLBHandler::OnClick() {
    log::Info("--- Show Leaderboards click");
    if (AdManager::instance) AdManager::instance->ShowLeaderBoards();
}

}  // namespace tb
