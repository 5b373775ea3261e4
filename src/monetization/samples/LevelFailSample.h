#pragma once
// The sample level-failed pop-up.
#include "platform/Behaviour.h"

namespace tb {

class GameObject;

class LevelFailSample : public Behaviour {
  public:
    GameObject* PopUp = nullptr;

    void Open();
    void RetryClick();
    void CloseClick();
};

}  // namespace tb
