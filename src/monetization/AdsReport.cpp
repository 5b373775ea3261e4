/*
 * Builds the advertisement object of the report as one JSON string, read at call time from the
 * network controller, the wrapper, the stored consent and the initialized flag. One pass over the
 * formats fills the loaded and shown lists together, so both hold the same keys in the same order.
 * Either singleton may be absent: its values then read as false or 0 and the keys stay in place.
 */
#include "monetization/AdsReport.h"

#include "monetization/AD_Wrapper.h"
#include "monetization/AdNetworkController_Single.h"
#include "platform/Report.h"
#include "platform/SettingsStore.h"

namespace tb {

std::string AdsReport::Json() {
    const AdNetworkController_Single* n = AdNetworkController_Single::instance;
    const auto flag = [](bool b) { return std::string(b ? "true" : "false"); };
    using ads::Format;
    const auto loaded = [n](Format f) -> bool {
        if (!n) return false;
        switch (f) {
            case Format::Interstitial:
                return n->interstitialAd != nullptr;
            case Format::Rewarded:
                return n->rewardedAd != nullptr;
            case Format::RewardedInterstitial:
                return n->rewardedInterstitialAd != nullptr;
            case Format::AppOpen:
                return n->IsAppOpenAdAvailable();
            // Banner and Mrec go by their shown flags, not by a held ad object.
            case Format::Banner:
                return n->isBannerShown;
            case Format::Mrec:
                return n->isMRECShown;
            case Format::Native:
                return false;
        }
        return false;
    };
    std::string loadedJson, shownJson;
    for (int i = 0; i < ads::kFormatCount; ++i) {
        const auto f = static_cast<Format>(i);
        if (f == Format::Native) continue;  // the native card is filled by its panel, not loaded here
        const std::string key = Report::Escape(ads::FormatName(f));
        // The comma depends on the text so far and not on i, so skipping a format leaves no stray
        // one.
        loadedJson += (loadedJson.empty() ? "" : ", ") + key + ": " + flag(loaded(f));
        shownJson += (shownJson.empty() ? "" : ", ") + key + ": " +
                     std::to_string(n ? n->shownCount[static_cast<size_t>(i)] : 0);
    }
    std::string out = "{";
    // A missing key reads as 0, so a player who was never asked and one who declined both give
    // false.
    out += "\"consent\": " + flag(Prefs::GetInt("GDPRConsent", 0) == 1);
    out += ", \"initialized\": " + flag(initialized);
    out += ", \"loaded\": {" + loadedJson + "}";
    out += ", \"shown\": {" + shownJson + "}";
    out += ", \"rewarded_completed\": " + std::to_string(n ? n->rewardedCompleted : 0);
    out += ", \"rewarded_closed_early\": " + std::to_string(n ? n->rewardedClosedEarly : 0);
    out += ", \"interstitial_calls\": " +
           std::to_string(AD_Wrapper::instance ? AD_Wrapper::instance->interstitialCallCount : 0);
    return out + "}";
}

}  // namespace tb
