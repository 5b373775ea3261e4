#pragma once
// A trigger volume beside a traffic vehicle: riding through it pays the close-call coins at the
// exit, once the bike has covered more than kMinDistance inside; entering ends a burning nitro.
#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace tb {

class CloseCall : public Behaviour {
  public:
    static constexpr float kMinDistance = 20.f;

    Vector3 entrancePoint{0, 0, 0};

    void OnTriggerEnter(Collider* other) override;
    void OnTriggerExit(Collider* other) override;
};

}  // namespace tb
