#pragma once
// Buttons of the framework whose actions are hooks this game leaves empty: rating (its
// button is made unclickable while a rating is under way), achievements and leaderboards.
#include "platform/Behaviour.h"

namespace tb {

namespace ui {
class Button;
}

class RateBtnHandler : public Behaviour {
  public:
    ui::Button* button = nullptr;  // the button on this object when left unset
    void RateClicked() {}
    void SuccessCallBack();
    void FailCallBack();

  private:
    ui::Button* Target();
};

class ShowAchHandler : public Behaviour {
  public:
    void Start() override;
    void OnClick();
};

class ShowLBHandler : public Behaviour {
  public:
    void Start() override;
    void OnClick();
};

}  // namespace tb
