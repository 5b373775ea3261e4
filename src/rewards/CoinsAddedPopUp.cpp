/*
 * Shows an offered amount and pays it through one of two claims. Open stores the amount and reward
 * type and rearms the claim; the plain button credits and closes at once, while the other credits
 * from the rewarded video's callback and closes after a delay.
 */
#include "rewards/CoinsAddedPopUp.h"

#include "frontend/Monetization.h"
#include "platform/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "rewards/CallbacksController.h"
#include "rewards/PopUpMotion.h"
#include "rewards/RewardAmounts.h"
#include "rewards/RewardsReport.h"

namespace tb {

namespace {
// Shrunk to nothing now, grown to full scale after the wait.
void GrowIn(GameObject* o, float delay) {
    if (!o) return;
    // A growth still running from an earlier showing would keep changing the scale set below.
    tween::Stop(o);
    o->transform()->setLocalScale({0, 0, 1});
    tween::ScaleTo(o, {1, 1, 1}, 0.5f, tween::Options::Eased(tween::Ease::Spring, delay));
}
}  // namespace

void CoinsAddedPopUp::DeclareOperations(OperationTable& table) {
    table.Add("Close", &CoinsAddedPopUp::Close);
}

void CoinsAddedPopUp::Awake() {
    instance = this;
    // Hidden only after the instance is set, so callers can still reach Open while the object is
    // inactive.
    gameObject()->SetActive(false);
}

void CoinsAddedPopUp::OnDestroy() {
    if (instance == this) instance = nullptr;
}

const char* CoinsAddedPopUp::ThankYou(AdEnums::RewardDescType rewardType) {
    using T = AdEnums::RewardDescType;
    switch (rewardType) {
        case T::WatchVideo:
            return "Thank you for Watching!";
        case T::Sharing:
            return "Thank you for Sharing!";
        case T::Rating:
            return "Thank you for Rating!";
        case T::Notification:
        case T::Other:
            return "";
        case T::Gift:
            return "Claim your gift.";
        case T::WelcomeGift:
            return nullptr;
    }
    return nullptr;
}

void CoinsAddedPopUp::Open(int Coins, AdEnums::RewardDescType rewardType) {
    gotCoins = Coins;
    rewardType_ = rewardType;
    gameObject()->SetActive(true);
    // A close still waiting from a doubled claim would shut this new showing.
    CancelInvoke("Close");
    claimed_ = false;
    RewardsReport::NoteOpened("CoinsAddedPopUp");
    if (const char* line = ThankYou(rewardType); line && Desc) Desc->text = line;
    if (RewardDesc) RewardDesc->text = std::to_string(Coins);
    popup::SlideIn(PopUp, {0, -20, 0}, {0, 1000 + 20, 0}, 0.4f);
    GrowIn(popup::ObjectOf(Claim2XBtn), 0.4f);
    // The plain claim starts growing 2.1 seconds after the doubled one.
    GrowIn(popup::ObjectOf(ClaimBtn), 2.5f);
}

void CoinsAddedPopUp::ClaimBtnClick() {
    if (claimed_) return;
    claimed_ = true;
    rewards::Credit(AddCapped(gotCoins, rewards::RewardToWatchAnotherVideo()), rewardType_, true);
    Close();
}

void CoinsAddedPopUp::Claim2XBtnClick() {
    // The callback may run after the pop-up is destroyed, so it holds a Ref and tests it instead
    // of using a bare this.
    Ref<CoinsAddedPopUp> self(this);
    Monetization::ShowRewarded([self] {
        if (self) self->_Claim2XBtnClick();
    });
}

void CoinsAddedPopUp::_Claim2XBtnClick() {
    claimed_ = true;
    // Only the offered amount is doubled and the extra is added once: 100 with an extra of 20 pays
    // 220, not 240. Both sums are capped.
    rewards::Credit(AddCapped(AddCapped(gotCoins, gotCoins), rewards::RewardToWatchAnotherVideo()),
                    rewardType_, true);
    Invoke("Close", 0.5f);
}

void CoinsAddedPopUp::Close() {
    gameObject()->SetActive(false);
}

}  // namespace tb
