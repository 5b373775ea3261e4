#pragma once
// A plain finish block: the player touching it wins the level, whatever the objective.
#include "platform/Behaviour.h"

namespace tb {

class FinishTrigger : public Behaviour {
  public:
    void OnCollisionEnter(const Collision& c) override;
};

}  // namespace tb
