#pragma once
// The advertisement check: each format the game can show, whether something serves it now,
// and buttons to request and to show it.
#include <string>

#include "platform/Behaviour.h"

namespace tb {

namespace ui {
class Text;
}  // namespace ui

class AdsCheckPage : public Behaviour {
  public:
    ui::Text* StateTxt = nullptr;
    void Update() override;
    void ShowInterstitialClick();
    void ShowRewardedClick();
    void RequestRewardedClick();
    void BackClick();
    std::string StateText() const;

  private:
    int rewardsSeen_ = 0;
};

}  // namespace tb
