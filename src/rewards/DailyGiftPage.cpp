#include "rewards/DailyGiftPage.h"

#include "frontend/Monetization.h"
#include "monetization/AdManagerHooks.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "rewards/CallbacksController.h"
#include "rewards/DateController.h"
#include "rewards/PopUpMotion.h"
#include "rewards/RewardAmounts.h"
#include "rewards/RewardsReport.h"

namespace tb {

void DailyGiftPage::DeclareOperations(OperationTable& table) {
    table.Add("Close", &DailyGiftPage::Close);
}

void DailyGiftPage::Awake() {
    Instance = this;
    AdManagerHooks::openDailyGift = [] {
        if (Instance) Instance->Open();
    };
    gameObject()->SetActive(false);
}

void DailyGiftPage::OnDestroy() {
    if (Instance != this) return;
    Instance = nullptr;
    AdManagerHooks::openDailyGift = nullptr;
}

void DailyGiftPage::Open() {
    gameObject()->SetActive(true);
    // A close still pending from an earlier claim would shut this showing.
    CancelInvoke("Close");
    claimed_ = false;
    RewardsReport::NoteOpened("DailyGiftPage");
    if (CoinEffect) CoinEffect->SetActive(false);
    popup::SlideIn(PopUp, {0, 0, 0}, {-1000, 0, 0}, 0.4f);
    CoinsCount = rewards::DailyBonus();
    if (RewardValueTxt) RewardValueTxt->text = std::to_string(CoinsCount);
    popup::PopIn(popup::ObjectOf(ClaimDouble), 0.6f);
    popup::PopIn(popup::ObjectOf(Claim), 0.8f);
    // Also back to full scale first: a page closed before its close button grew in would
    // otherwise leave it at nothing.
    popup::PopIn(popup::ObjectOf(CloseBtn), 2.5f);
    if (DateController::Instance) DateController::Instance->SetDailyGiftLastTime();
}

void DailyGiftPage::ClaimBtnClick() {
    // A second tap while the page is still closing (or Enter pressed twice) is the same claim.
    if (claimed_) return;
    Pay();
}

void DailyGiftPage::Pay() {
    claimed_ = true;
    const int n = AddCapped(CoinsCount, rewards::RewardToWatchAnotherVideo());
    rewards::Credit(n, AdEnums::RewardDescType::Gift, true);
    if (CoinEffect) {
        CoinEffect->SetActive(false);
        CoinEffect->SetActive(true);
    }
    Invoke("Close", 1.5f);
}

void DailyGiftPage::ClaimVideoBtnClick() {
    Ref<DailyGiftPage> self(this);
    Monetization::ShowRewarded([self] {
        if (self) self->_ClaimVideoBtnClick();
    });
}

void DailyGiftPage::_ClaimVideoBtnClick() {
    CoinsCount = AddCapped(CoinsCount, CoinsCount);
    Pay();
}

void DailyGiftPage::Close() {
    gameObject()->SetActive(false);
}

}  // namespace tb
