#pragma once
// A pulse: each time its object is shown it waits, then scales between 1 and the target for ever.
#include "platform/Behaviour.h"
#include "platform/tween/Tween.h"

namespace tb {

class LoopScaleTweenAnim : public Behaviour {
  public:
    float _xx = 1.1f;
    float _yy = 1.1f;
    float _time = 0.5f;
    float _delay = 0.f;
    tween::Ease _easetype = tween::Ease::Linear;
    tween::LoopType _looptype = tween::LoopType::PingPong;

    void StartAnim();

    void OnEnable() override;

  protected:
    void DeclareOperations(OperationTable& table) override;
};

}  // namespace tb
