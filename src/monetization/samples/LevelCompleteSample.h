#pragma once
// The sample level-complete pop-up: its reward, doubled by a finished rewarded video.
#include "platform/Behaviour.h"

namespace tb {

class GameObject;
namespace ui {
class Text;
}  // namespace ui

class LevelCompleteSample : public Behaviour {
  public:
    GameObject* PopUp = nullptr;
    ui::Text* RewardTxt = nullptr;
    int LvlCompleteCoins = 500;

    void Open();
    void DoubleRewardClick();
    void NextClick();
    void RetryClick();
    void CloseClick();
    bool doubled() const { return doubled_; }

  private:
    bool doubled_ = false;  // the reward was doubled by a video since the pop-up opened
};

}  // namespace tb
