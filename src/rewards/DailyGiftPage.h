#pragma once
// The daily gift: once every 24 hours the menu offers a fixed number of coins, doubled after a
// rewarded video.
#include "platform/Behaviour.h"

namespace tb {

namespace ui {
class Button;
class Text;
}  // namespace ui

class DailyGiftPage : public Behaviour {
  public:
    static inline DailyGiftPage* Instance = nullptr;

    GameObject* PopUp = nullptr;
    ui::Button* ClaimDouble = nullptr;
    ui::Button* Claim = nullptr;
    ui::Button* CloseBtn = nullptr;
    int CoinsCount = 0;
    ui::Text* RewardValueTxt = nullptr;
    GameObject* CoinEffect = nullptr;

    void Open();
    void ClaimBtnClick();
    void ClaimVideoBtnClick();
    void _ClaimVideoBtnClick();
    void Close();

    void Awake() override;
    void OnDestroy() override;

  protected:
    void DeclareOperations(OperationTable& table) override;

  private:
    void Pay();
    bool claimed_ = false;  // this showing has paid: another tap on the plain claim pays nothing
};

}  // namespace tb
