/*
 * Turns a named curve and a progress value into an eased progress, and converts between curve
 * names and Ease values. Evaluate clamps the progress to 0..1, then picks the identity, one of the
 * two local formulas, or a tweeny curve through Run. The name functions both scan the table
 * kNames, so one list serves parsing and printing. Nothing here keeps state, so calls need no
 * particular order.
 */
#include "platform/tween/Easing.h"

#include <tweeny/easing.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

namespace tb::tween {

namespace {

constexpr float kPi = 3.14159265358979f;

// The curve is chosen by the type of the tag passed in; its value is not used. Running from 0 to 1
// makes the result a fraction that callers can scale to their own range.
template <typename E>
float Run(const E&, float t) {
    return E::template run<float>(t, 0.f, 1.f);
}

// A spring released toward the target: it overshoots a little and settles by the end.
float SpringCurve(float t) {
    // Above 1 the base of the power below would be negative, and a negative base with the exponent
    // 2.2 gives NaN.
    t = std::clamp(t, 0.f, 1.f);
    // The power term vanishes at t = 1, leaving (0 + 1) * 1, so the curve lands exactly on its
    // target. Halfway, at t = 0.5, it is already at about 1.05.
    return (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1.f - t, 2.2f) + t) *
           (1.f + 1.2f * (1.f - t));
}

// A decaying oscillation that starts and ends at rest (0): multiply by the punch's amount.
float PunchCurve(float t) {
    // At t = 1 the formula would still give about 0.001, so the ends are pinned to leave no
    // remainder on the punched value.
    if (t <= 0 || t >= 1) return 0;
    constexpr float period = 0.3f;
    // The first and largest peak comes near a quarter period: at t = 0.075 the value is about
    // 0.59, so a punch reaches roughly 60% of its amount.
    return std::pow(2.f, -10.f * t) * std::sin(t * 2 * kPi / period);
}

struct Named {
    std::string_view name;
    Ease ease;
};
// A new Ease value needs a row here as well as a case in Evaluate. Without the row it can't be
// parsed, and EaseName reports it as "linear".
constexpr Named kNames[] = {
    {"linear", Ease::Linear},
    {"spring", Ease::Spring},
    {"easeInQuad", Ease::EaseInQuad},
    {"easeOutQuad", Ease::EaseOutQuad},
    {"easeInOutQuad", Ease::EaseInOutQuad},
    {"easeInCubic", Ease::EaseInCubic},
    {"easeOutCubic", Ease::EaseOutCubic},
    {"easeInOutCubic", Ease::EaseInOutCubic},
    {"easeInQuart", Ease::EaseInQuart},
    {"easeOutQuart", Ease::EaseOutQuart},
    {"easeInOutQuart", Ease::EaseInOutQuart},
    {"easeInSine", Ease::EaseInSine},
    {"easeOutSine", Ease::EaseOutSine},
    {"easeInOutSine", Ease::EaseInOutSine},
    {"easeInExpo", Ease::EaseInExpo},
    {"easeOutExpo", Ease::EaseOutExpo},
    {"easeInOutExpo", Ease::EaseInOutExpo},
    {"easeInCirc", Ease::EaseInCirc},
    {"easeOutCirc", Ease::EaseOutCirc},
    {"easeInOutCirc", Ease::EaseInOutCirc},
    {"easeInBack", Ease::EaseInBack},
    {"easeOutBack", Ease::EaseOutBack},
    {"easeInOutBack", Ease::EaseInOutBack},
    {"easeInBounce", Ease::EaseInBounce},
    {"easeOutBounce", Ease::EaseOutBounce},
    {"easeInOutBounce", Ease::EaseInOutBounce},
    {"easeInElastic", Ease::EaseInElastic},
    {"easeOutElastic", Ease::EaseOutElastic},
    {"easeInOutElastic", Ease::EaseInOutElastic},
    {"punch", Ease::Punch},
};

}  // namespace

float Evaluate(Ease e, float t) {
    using E = tweeny::easing;
    t = std::clamp(t, 0.f, 1.f);
    switch (e) {
        case Ease::Linear:
            return t;
        case Ease::Spring:
            return SpringCurve(t);
        case Ease::Punch:
            return PunchCurve(t);
        case Ease::EaseInQuad:
            return Run(E::quadraticIn, t);
        case Ease::EaseOutQuad:
            return Run(E::quadraticOut, t);
        case Ease::EaseInOutQuad:
            return Run(E::quadraticInOut, t);
        case Ease::EaseInCubic:
            return Run(E::cubicIn, t);
        case Ease::EaseOutCubic:
            return Run(E::cubicOut, t);
        case Ease::EaseInOutCubic:
            return Run(E::cubicInOut, t);
        case Ease::EaseInQuart:
            return Run(E::quarticIn, t);
        case Ease::EaseOutQuart:
            return Run(E::quarticOut, t);
        case Ease::EaseInOutQuart:
            return Run(E::quarticInOut, t);
        case Ease::EaseInSine:
            return Run(E::sinusoidalIn, t);
        case Ease::EaseOutSine:
            return Run(E::sinusoidalOut, t);
        case Ease::EaseInOutSine:
            return Run(E::sinusoidalInOut, t);
        case Ease::EaseInExpo:
            // The usual exponential formula only comes close to its ends, for instance 2^-10 or
            // about 0.001 at t = 0. Exact ends keep a finished tween on its target.
            return t <= 0 ? 0.f : Run(E::exponentialIn, t);
        case Ease::EaseOutExpo:
            return t >= 1 ? 1.f : Run(E::exponentialOut, t);
        case Ease::EaseInOutExpo:
            return t <= 0 ? 0.f : (t >= 1 ? 1.f : Run(E::exponentialInOut, t));
        case Ease::EaseInCirc:
            return Run(E::circularIn, t);
        case Ease::EaseOutCirc:
            return Run(E::circularOut, t);
        case Ease::EaseInOutCirc:
            return Run(E::circularInOut, t);
        case Ease::EaseInBack:
            return Run(E::backIn, t);
        case Ease::EaseOutBack:
            return Run(E::backOut, t);
        case Ease::EaseInOutBack:
            return Run(E::backInOut, t);
        case Ease::EaseInBounce:
            return Run(E::bounceIn, t);
        case Ease::EaseOutBounce:
            return Run(E::bounceOut, t);
        case Ease::EaseInOutBounce:
            return Run(E::bounceInOut, t);
        case Ease::EaseInElastic:
            return Run(E::elasticIn, t);
        case Ease::EaseOutElastic:
            return Run(E::elasticOut, t);
        case Ease::EaseInOutElastic:
            return Run(E::elasticInOut, t);
    }
    // Reached only by a value outside the enumerators, which then behaves as linear.
    return t;
}

std::optional<Ease> EaseFromName(std::string_view name) {
    const auto lower = [](std::string_view s) {
        std::string out;
        // tolower is undefined for negative values other than EOF, which a plain char can hold,
        // hence the cast.
        for (char c : s) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return out;
    };
    const std::string n = lower(name);
    // The whole name has to match once both sides are in lower case: "EASEOUTQUAD" is found, while
    // "easeOut" or an empty name gives nullopt.
    for (const Named& k : kNames)
        if (lower(k.name) == n) return k.ease;
    return std::nullopt;
}

// The view points at a string literal in the table, so it stays valid for the whole run of the
// program.
std::string_view EaseName(Ease e) {
    for (const Named& k : kNames)
        if (k.ease == e) return k.name;
    return "linear";
}

}  // namespace tb::tween
