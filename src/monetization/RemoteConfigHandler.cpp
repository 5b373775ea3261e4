/*
 * Fetches the configuration once after start and overwrites the advertisement switches with what
 * it holds. Awake settles which handler is the one instance, Start lets only that one fetch, and
 * Fetch hands the text to ApplyRemoteConfig. Each way of failing returns before a switch is
 * touched.
 */
#include "monetization/RemoteConfigHandler.h"

#include <nlohmann/json.hpp>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/services/Analytics.h"
#include "platform/services/WebService.h"

namespace tb {

using json = nlohmann::json;

void RemoteConfigHandler::Awake() {
    if (Instance && Instance != this) {
        // Only this handler goes: its object also carries the rest of the framework.
        Destroy(this);
        return;
    }
    Instance = this;
}

void RemoteConfigHandler::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void RemoteConfigHandler::Start() {
    // A duplicate that Awake has marked for destruction must not start a second fetch.
    if (Instance == this) StartRoutine("Fetch", Fetch());
}

Routine RemoteConfigHandler::Fetch() {
    const std::string who = Analytics::InstallId();
    log::Info("remote configuration: signed in anonymously as {}", who);
    WebService* web = WebService::Current();
    if (!web || ConfigUrl.empty()) {
        log::Info("remote configuration: nowhere to fetch it from; the authored switches stay");
        co_return;
    }
    const WebRequestPtr r = web->GetText(ConfigUrl);
    while (!r->isDone()) co_await NextFrame();
    if (r->failed()) {
        // A failure without an error text, such as a plain HTTP error, is logged by its status
        // number instead.
        log::Error("remote configuration not fetched ({}); the authored switches stay",
                   r->error().empty() ? "status " + std::to_string(r->status()) : r->error());
        co_return;
    }
    ApplyRemoteConfig(r->text());
}

// A value of another type counts as absent: 0 or "false" in quotes leaves the switch as it was.
bool RemoteConfigHandler::LoadKeyValue(const json& config, bool defaultVal, const char* keyName) {
    const auto it = config.find(keyName);
    return it != config.end() && it->is_boolean() ? it->get<bool>() : defaultVal;
}

bool RemoteConfigHandler::ApplyRemoteConfig(const std::string& response) {
    // The last argument turns exceptions off, so malformed text yields a discarded value that the
    // next check catches.
    const json doc = json::parse(response, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        log::Error("remote configuration is not a JSON object; the authored switches stay");
        return false;
    }
    // Test mode skips just the switches; the handler still becomes initialized and the call
    // returns true.
    if (!isTestMode) {
        BannerAd = LoadKeyValue(doc, BannerAd, "BannerAd");
        InterstitialAd = LoadKeyValue(doc, InterstitialAd, "InterstitialAd");
        RewardedAd = LoadKeyValue(doc, RewardedAd, "RewardedAd");
        RewardedInterstitialAd = LoadKeyValue(doc, RewardedInterstitialAd, "RewardedInterstitialAd");
        AppOpenAd = LoadKeyValue(doc, AppOpenAd, "AppOpenAd");
        // The key is spelled MrecAd, unlike the member, and the lookup is case-sensitive.
        MRECAd = LoadKeyValue(doc, MRECAd, "MrecAd");
    }
    isInitialized = true;
    log::Info(
        "remote configuration applied: banner {} interstitial {} rewarded {} rewarded interstitial {} "
        "app open {} mrec {}",
        BannerAd, InterstitialAd, RewardedAd, RewardedInterstitialAd, AppOpenAd, MRECAd);
    return true;
}

}  // namespace tb
