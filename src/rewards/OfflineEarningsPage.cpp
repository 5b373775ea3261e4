/*
 * Pays coins for time away. The openOfflineEarnings hook passes the hours to Open, which works out
 * the amount, shows it and restarts the wait; a claim then goes through Pay, which credits the
 * coins, plays the burst and closes the page after a delay. offlineEarningcount carries the amount
 * from Open to Pay.
 */
#include "rewards/OfflineEarningsPage.h"

#include <algorithm>
#include <climits>
#include <cmath>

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

void OfflineEarningsPage::DeclareOperations(OperationTable& table) {
    // Invoke and CancelInvoke refer to Close by this name, so the strings must stay the same.
    table.Add("Close", &OfflineEarningsPage::Close);
}

void OfflineEarningsPage::Awake() {
    Instance = this;
    AdManagerHooks::openOfflineEarnings = [](double hours) {
        if (Instance) Instance->Open(hours);
    };
    gameObject()->SetActive(false);
}

void OfflineEarningsPage::OnDestroy() {
    if (Instance != this) return;
    Instance = nullptr;
    AdManagerHooks::openOfflineEarnings = nullptr;
}

int OfflineEarningsPage::Earnings(double hours, int perHour) {
    // Written as a negated test so that NaN hours give 0 as well.
    if (!(hours > 0) || perHour <= 0) return 0;
    // The cap comes before the cast, since a huge double does not fit a long long. At 200 an hour,
    // 2.9 hours give 2 * 200 = 400 and 7.5 hours give 5 * 200 = 1000.
    const long long whole = static_cast<long long>(std::min(std::floor(hours), double{kMaxHours}));
    return static_cast<int>(std::min(
        {whole * perHour, static_cast<long long>(kMaxHours) * perHour, static_cast<long long>(INT_MAX)}));
}

void OfflineEarningsPage::Open(double Hours) {
    gameObject()->SetActive(true);
    // A close still pending from an earlier claim would shut this showing.
    CancelInvoke("Close");
    claimed_ = false;
    RewardsReport::NoteOpened("OfflineEarningsPage");
    offlineEarningcount = Earnings(Hours, rewards::OfflineBonus_Hour());
    if (CoinsTxt) CoinsTxt->text = std::to_string(offlineEarningcount);
    if (CoinsBlastEffect) CoinsBlastEffect->SetActive(false);
    popup::SlideIn(PopUp, {0, 0, 0}, {-1000, 0, 0}, 0.4f);
    popup::PopIn(popup::ObjectOf(ClaimDouble), 0.4f);
    popup::PopIn(popup::ObjectOf(Claim), 0.6f);
    // The wait restarts on showing, not on claiming; Hours came in as an argument, so the amount
    // above is not affected.
    if (DateController::Instance) DateController::Instance->SetOfflineEarningLastTime();
}

void OfflineEarningsPage::ClaimBtnClick() {
    // A second tap while the page is still closing (or Enter pressed twice) is the same claim.
    if (claimed_) return;
    Pay();
}

void OfflineEarningsPage::Pay() {
    claimed_ = true;
    const int n = AddCapped(offlineEarningcount, rewards::RewardToWatchAnotherVideo());
    rewards::Credit(n, AdEnums::RewardDescType::Other, true);
    if (CoinsBlastEffect) {
        // Off then on gives the burst a fresh activation even if an earlier claim left it on.
        CoinsBlastEffect->SetActive(false);
        CoinsBlastEffect->SetActive(true);
    }
    Invoke("Close", 1.5f);
}

void OfflineEarningsPage::Claim_DoubleClick() {
    Ref<OfflineEarningsPage> self(this);
    Monetization::ShowRewarded([self] {
        if (self) self->_Claim_DoubleClick();
    });
}

void OfflineEarningsPage::_Claim_DoubleClick() {
    // Doubles the earnings alone; Pay adds the extra reward once afterwards, so 400 becomes 800
    // plus that reward.
    offlineEarningcount = AddCapped(offlineEarningcount, offlineEarningcount);
    Pay();
}

void OfflineEarningsPage::Close() {
    gameObject()->SetActive(false);
}

}  // namespace tb
