#pragma once
// The pause page's counters: coins picked up and rivals knocked off in this level.
#include "platform/Behaviour.h"

namespace tb {

namespace ui {
class Text;
}

class PauseInfo : public Behaviour {
  public:
    ui::Text* coinsTxt = nullptr;
    ui::Text* killedTxt = nullptr;
    void Update() override;
};

}  // namespace tb
