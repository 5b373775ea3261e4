#pragma once
// The rate button: rating is a hook this game leaves empty; while a rating is under way the button
// is not clickable.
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

}  // namespace tb
