#pragma once
// A burst of coins: each time it is shown its coins fly out from the middle, spin and fade.
#include <vector>

#include "platform/Behaviour.h"

namespace tb {

namespace ui {
class Graphic;
}

class CoinBurst : public Behaviour {
  public:
    float radius = 260.f;
    float time = 0.9f;

    void OnEnable() override;

  private:
    std::vector<ui::Graphic*> graphics_;
};

}  // namespace tb
