#pragma once
#include "platform/Behaviour.h"

namespace tb {

// The trigger volume of a road piece: the player riding through it asks the track for the next
// piece. Every level scene with these triggers must hold a LoopManager.
class CheckTrigger : public Behaviour {
  public:
    void OnTriggerEnter(Collider* other) override;
};

}  // namespace tb
