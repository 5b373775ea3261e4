/*
 * Offers coins for a video: a hook calls Open, the continue button plays the video, and
 * _ContinueBtnClick then draws an amount from the configured list and passes it to CoinsAddedPopUp
 * or rewards::Credit. Declining just hides the object.
 */
#include "rewards/GiftBoxPopUp.h"

#include "frontend/Monetization.h"
#include "monetization/AdManagerHooks.h"
#include "monetization/Ad_Configs.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/ui/Button.h"
#include "rewards/CoinsAddedPopUp.h"
#include "rewards/PopUpMotion.h"
#include "rewards/RewardAmounts.h"
#include "rewards/RewardsReport.h"

namespace tb {

void GiftBoxPopUp::Awake() {
    instance = this;
    AdManagerHooks::openGiftBox = [] {
        if (instance) instance->Open();
    };
    gameObject()->SetActive(false);
}

void GiftBoxPopUp::OnDestroy() {
    if (instance != this) return;
    instance = nullptr;
    AdManagerHooks::openGiftBox = nullptr;
}

void GiftBoxPopUp::Open() {
    gameObject()->SetActive(true);
    RewardsReport::NoteOpened("GiftBoxPopUp");
    popup::SlideIn(PopUp, {0, 0, 0}, {0, 1000, 0}, 0.4f);
    // The way out starts to grow 1.5 seconds after opening, well behind the panel's 0.4 second
    // slide.
    popup::PopIn(popup::ObjectOf(NoThanksBtn), 1.5f);
}

void GiftBoxPopUp::ContinueBtnClick() {
    // The pop-up may be gone by the time the video ends, so the callback holds a Ref and tests it
    // before the call.
    Ref<GiftBoxPopUp> self(this);
    Monetization::ShowRewarded([self] {
        if (self) self->_ContinueBtnClick();
    });
}

void GiftBoxPopUp::_ContinueBtnClick() {
    // Closing comes first, so the pop-up also goes away on the path that pays nothing.
    Close();
    const Ad_Configs* c = rewards::Configs();
    if (!c || c->GiftBoxCoinsList.empty()) {
        log::Error("---- the gift box has no amounts to give: nothing paid");
        return;
    }
    // An amount listed twice can be drawn by either of its two indexes.
    const int amount = c->GiftBoxCoinsList[static_cast<size_t>(
        Random::Range(0, static_cast<int>(c->GiftBoxCoinsList.size())))];
    if (Ad_Configs::IsOn(c->CoinsAddedPopDesign) && CoinsAddedPopUp::instance)
        CoinsAddedPopUp::instance->Open(amount, AdEnums::RewardDescType::Gift);
    else
        rewards::Credit(amount, AdEnums::RewardDescType::Gift, false);
}

void GiftBoxPopUp::NoThanksBtnClick() {
    Close();
}

void GiftBoxPopUp::Close() {
    gameObject()->SetActive(false);
}

}  // namespace tb
