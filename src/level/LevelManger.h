#pragma once
// Opens the level scene of the world chosen on the classic world selection when it is enabled.
#include "platform/Behaviour.h"

namespace tb {

class LevelManger : public Behaviour {
  public:
    void OnEnable() override;
};

}  // namespace tb
