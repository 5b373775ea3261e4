#pragma once
// The sample store: a pop-up that slides in and closes.
#include "platform/Behaviour.h"

namespace tb {

class GameObject;

class StoreSample : public Behaviour {
  public:
    GameObject* PopUp = nullptr;  // the sliding part
    void Open();
    void Close();
};

}  // namespace tb
