#pragma once
// The gift box: a random amount of coins for watching a rewarded video, claimed in the coins
// pop-up when that is switched on, else paid straight away.
#include "platform/Behaviour.h"

namespace tb {

namespace ui {
class Button;
}

class GiftBoxPopUp : public Behaviour {
  public:
    static inline GiftBoxPopUp* instance = nullptr;

    GameObject* PopUp = nullptr;
    ui::Button* ContinueBtn = nullptr;
    ui::Button* NoThanksBtn = nullptr;

    void Open();
    void ContinueBtnClick();
    void _ContinueBtnClick();
    void NoThanksBtnClick();
    void Close();

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace tb
