/*
 * Runs a timed loading cover: OnEnable resets the bar and shows the medium rectangle, Update fills
 * the bar by elapsed time, and at the end the object hides itself, may ask for an interstitial and
 * runs the Action callbacks in order.
 */
#include "monetization/FakeLoading.h"

#include <algorithm>

#include "monetization/AD_Wrapper.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/ui/Image.h"

namespace tb {

float FakeLoading::fill() const {
    return fillSlider ? fillSlider->fillAmount : fill_;
}

void FakeLoading::OnEnable() {
    initialFillValue = 0;
    fill_ = 0;
    if (fillSlider) fillSlider->fillAmount = 0;
    isFilling = true;
    fillStartTime = Time::time();
    if (AD_Wrapper::instance) AD_Wrapper::instance->ShowMREC(RectBannerPosition);
}

void FakeLoading::OnDisable() {
    if (AD_Wrapper::instance) AD_Wrapper::instance->HideMREC();
}

void FakeLoading::Update() {
    if (!isFilling) return;
    const float elapsed = Time::time() - fillStartTime;
    if (elapsed < fillingTime && fill() != targetFillValue) {
        // With fillingTime 2, target 1 and 0.5 s elapsed, t is 0.25 and the bar shows 0.25.
        const float t = std::clamp(fillingTime > 0 ? elapsed / fillingTime : 1.f, 0.f, 1.f);
        fill_ = initialFillValue + t * (targetFillValue - initialFillValue);
        if (fillSlider) fillSlider->fillAmount = fill_;
        return;
    }
    if (elapsed < fillingTime) return;
    fill_ = targetFillValue;
    if (fillSlider) fillSlider->fillAmount = fill_;
    // Cleared before the callbacks run, so if one of them shows the cover again, the fill started
    // by OnEnable is kept.
    isFilling = false;
    gameObject()->SetActive(false);
    if (ShowInterOnDisable && AD_Wrapper::instance) AD_Wrapper::instance->ShowInterstitial();
    for (const auto& a : Action)
        if (a) a();
}

}  // namespace tb
