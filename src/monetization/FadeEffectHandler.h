#pragma once
// A fade of the object's picture: each time it is shown it starts clear (fade in) or opaque
// (fade out) and moves to the authored opacity.
#include "platform/Behaviour.h"
#include "platform/tween/Tween.h"

namespace tb {

enum class eFADE_MODE { FadeIn = 0, fadeOut = 1 };

class FadeEffectHandler : public Behaviour {
  public:
    eFADE_MODE _fademode = eFADE_MODE::FadeIn;
    float fadeAmount = 1.f;
    float fadeTime = 0.5f;
    float fadeDelay = 0.f;

    void SetToDefaultValue();
    void RequestToFadeFrom(float _fd_time, float _fd_delay, float _fd_Amount);
    void OnUpdateProcess(float _value);

    void OnEnable() override;
};

}  // namespace tb
