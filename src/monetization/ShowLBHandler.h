#pragma once
// The leaderboards button: its click is logged and handed to the controller's hook, which this game
// leaves empty.
#include "platform/Behaviour.h"

namespace tb {

class ShowLBHandler : public Behaviour {
  public:
    void Start() override;
    void OnClick();
};

}  // namespace tb
