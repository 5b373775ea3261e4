#pragma once
// On the player bike: a touch with traffic brakes the bike and cuts a burning nitro back to plain
// speed for as long as the touch lasts.
#include "platform/Behaviour.h"

namespace tb {

class TrafficCollision : public Behaviour {
  public:
    void OnCollisionEnter(const Collision& c) override;
    void OnCollisionExit(const Collision& c) override;
};

}  // namespace tb
