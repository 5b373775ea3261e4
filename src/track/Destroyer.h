#pragma once
#include "platform/Behaviour.h"

namespace tb {

// Removes its object as soon as no camera sees it any more (traffic and coins left behind).
class Destroyer : public Behaviour {
  public:
    void OnBecameInvisible() override;
};

}  // namespace tb
