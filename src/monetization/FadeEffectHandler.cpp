/*
 * Drives the alpha of the object's picture from 0 or 1, depending on the mode, to a target through
 * a linear tween restarted on every enable.
 */
#include "monetization/FadeEffectHandler.h"

#include "platform/GameObject.h"
#include "platform/ui/Image.h"

namespace tb {

void FadeEffectHandler::OnEnable() {
    RequestToFadeFrom(fadeTime, fadeDelay, fadeAmount);
}

void FadeEffectHandler::SetToDefaultValue() {
    OnUpdateProcess(_fademode == eFADE_MODE::FadeIn ? 0.f : 1.f);
}

void FadeEffectHandler::RequestToFadeFrom(float _fd_time, float _fd_delay, float _fd_Amount) {
    tween::Stop(gameObject());
    // Applied at once because the tween may wait out its delay first; until then the picture would
    // show its old alpha.
    SetToDefaultValue();
    const float from = _fademode == eFADE_MODE::FadeIn ? 0.f : 1.f;
    // The step function holds a Ref and tests it, in case the component is gone when the tween
    // runs.
    Ref<FadeEffectHandler> self(this);
    tween::ValueTo(
        gameObject(), from, _fd_Amount, _fd_time,
        [self](float v) {
            if (self) self->OnUpdateProcess(v);
        },
        tween::Options::Eased(tween::Ease::Linear, _fd_delay));
}

void FadeEffectHandler::OnUpdateProcess(float _value) {
    if (auto* picture = gameObject()->GetComponent<ui::Image>()) picture->color.w = _value;
}

}  // namespace tb
