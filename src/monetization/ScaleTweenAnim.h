#pragma once
// A pop-in: each time its object is shown it grows from nothing to its size, or only the first
// time in a scene when asked.
#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/tween/Tween.h"

namespace tb {

class ScaleTweenAnim : public Behaviour {
  public:
    float AnimTime = 0.5f;
    float AnimDelay = 0.f;
    Vector3 DefaultScaleValue{1, 1, 1};
    tween::Ease tweenType = tween::Ease::Spring;
    bool IsAnimOncePerSceneActive = false;
    int Animcount = 0;

    void OnEnable() override;
};

}  // namespace tb
