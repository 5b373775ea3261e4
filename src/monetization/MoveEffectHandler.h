#pragma once
// The widgets' slide-in: like MoveTweenAnim, always in the parent's space, easing in and out
// with a little overshoot.
#include "monetization/MoveTweenAnim.h"
#include "platform/Behaviour.h"

namespace tb {

class MoveEffectHandler : public Behaviour {
  public:
    eMOVE_MODE _moveMode = eMOVE_MODE::Up;
    float moveTime = 0.5f;
    float moveDelay = 0.f;
    float defaultValue = 1000.f;
    Vector3 _InitialPosition{0, 0, 0};

    void OnEnable() override;
};

}  // namespace tb
