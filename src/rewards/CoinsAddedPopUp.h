#pragma once
// The coins pop-up: announces an amount with a thank-you line; the player claims it, or twice as
// much after a rewarded video.
#include "monetization/AdEnums.h"
#include "platform/Behaviour.h"

namespace tb {

namespace ui {
class Button;
class Text;
}  // namespace ui

class CoinsAddedPopUp : public Behaviour {
  public:
    static inline CoinsAddedPopUp* instance = nullptr;

    GameObject* PopUp = nullptr;
    ui::Button* ClaimBtn = nullptr;
    ui::Button* Claim2XBtn = nullptr;
    ui::Text* Desc = nullptr;
    ui::Text* RewardDesc = nullptr;
    int gotCoins = 0;

    void Open(int Coins, AdEnums::RewardDescType rewardType);
    void ClaimBtnClick();
    void Claim2XBtnClick();
    void _Claim2XBtnClick();
    void Close();

    // The thank-you line for a reward type; nullptr keeps the line as it is.
    static const char* ThankYou(AdEnums::RewardDescType rewardType);

    void Awake() override;
    void OnDestroy() override;

  protected:
    void DeclareOperations(OperationTable& table) override;

  private:
    AdEnums::RewardDescType rewardType_ = AdEnums::RewardDescType::Other;
    // Paid doubled and closing: the plain claim, still on screen for that half second, pays nothing.
    bool claimed_ = false;
};

}  // namespace tb
