/*
 * Runs the toast from one clock, shownFor_: enabling the object resets it, Update advances it and
 * hides the object at the end, and ApplyAlpha turns it into an opacity. ShowToast therefore only
 * sets the text and switches the object off and on.
 */
#include "monetization/ToastHandler.h"

#include <algorithm>

#include "monetization/MonetizationReport.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

namespace tb {

void ToastHandler::Awake() {
    Instance = this;
    gameObject()->SetActive(false);
}

void ToastHandler::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void ToastHandler::ShowToast(const std::string& msg) {
    if (ToastTxt) ToastTxt->text = msg;
    MonetizationReport::NoteToast(msg);
    // Hidden and shown again: the showing starts over even while a toast is on screen.
    gameObject()->SetActive(false);
    gameObject()->SetActive(true);
}

void ToastHandler::OnEnable() {
    shownFor_ = 0;
    ApplyAlpha();
}

void ToastHandler::Update() {
    shownFor_ += Time::unscaledDeltaTime();
    if (shownFor_ >= fadeIn + stay + fadeOut) {
        gameObject()->SetActive(false);
        return;
    }
    ApplyAlpha();
}

void ToastHandler::ApplyAlpha() {
    if (!group) return;
    const float t = shownFor_;
    // With the default times, 0.075 s gives 0.5 while fading in, and 2.325 s gives 1 - 0.175 /
    // 0.35 = 0.5 while fading out.
    float a = 1;
    if (t < fadeIn)
        a = fadeIn > 0 ? t / fadeIn : 1;
    else if (t > fadeIn + stay)
        a = fadeOut > 0 ? 1 - (t - fadeIn - stay) / fadeOut : 0;
    group->alpha = std::clamp(a, 0.f, 1.f);
}

}  // namespace tb
