#pragma once
// Named easing curves: progress 0..1 in, eased progress out (back, elastic and spring curves
// overshoot past 1; punch starts and ends at 0, it is the shape of a knock that rings out).
#include <optional>
#include <string_view>

namespace tb::tween {

enum class Ease {
    Linear,
    Spring,
    EaseInQuad,
    EaseOutQuad,
    EaseInOutQuad,
    EaseInCubic,
    EaseOutCubic,
    EaseInOutCubic,
    EaseInQuart,
    EaseOutQuart,
    EaseInOutQuart,
    EaseInSine,
    EaseOutSine,
    EaseInOutSine,
    EaseInExpo,
    EaseOutExpo,
    EaseInOutExpo,
    EaseInCirc,
    EaseOutCirc,
    EaseInOutCirc,
    EaseInBack,
    EaseOutBack,
    EaseInOutBack,
    EaseInBounce,
    EaseOutBounce,
    EaseInOutBounce,
    EaseInElastic,
    EaseOutElastic,
    EaseInOutElastic,
    Punch,
};

// The facility's default curve and duration, for callers that name neither.
inline constexpr Ease kDefaultEase = Ease::EaseOutExpo;
inline constexpr float kDefaultTime = 1.f;

float Evaluate(Ease e, float t);
// "linear", "spring", "easeInOutBack", "easeOutQuad", "punch", ... (case-insensitive).
std::optional<Ease> EaseFromName(std::string_view name);
std::string_view EaseName(Ease e);

}  // namespace tb::tween
