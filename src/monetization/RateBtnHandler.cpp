/*
 * Makes the rate button unclickable on success and clickable again on failure; with no button set
 * or found, both calls do nothing.
 */
#include "monetization/RateBtnHandler.h"

#include "platform/GameObject.h"
#include "platform/ui/Button.h"

namespace tb {

ui::Button* RateBtnHandler::Target() {
    return button ? button : GetComponent<ui::Button>();
}

void RateBtnHandler::SuccessCallBack() {
    if (ui::Button* b = Target()) b->interactable = false;
}

void RateBtnHandler::FailCallBack() {
    if (ui::Button* b = Target()) b->interactable = true;
}

}  // namespace tb
