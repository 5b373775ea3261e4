#pragma once
// The six remote on/off switches, one per advertisement format. They keep their authored values
// until the remote configuration (`remote-config.json` in the publisher's storage, a JSON object
// of booleans) has been fetched; a key it does not have keeps its value, and an unreachable or
// broken configuration keeps them all.
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/Behaviour.h"

namespace tb {

class RemoteConfigHandler : public Behaviour {
  public:
    static inline RemoteConfigHandler* Instance = nullptr;

    bool BannerAd = true;
    bool InterstitialAd = true;
    bool RewardedAd = true;
    bool RewardedInterstitialAd = true;
    bool AppOpenAd = true;
    bool MRECAd = true;
    bool isTestMode = false;  // keep the authored switches
    bool isInitialized = false;
    std::string ConfigUrl;  // the configuration's address (authored with the game)

    bool CanShowBannerAd() const { return BannerAd; }
    bool CanShowInterstitialAd() const { return InterstitialAd; }
    bool CanShowRewardedAd() const { return RewardedAd; }
    bool CanShowRewardedInterstitialAd() const { return RewardedInterstitialAd; }
    bool CanShowMRECAd() const { return MRECAd; }
    bool CanShowAppOpenAd() const { return AppOpenAd; }

    // Applies a fetched configuration's text; false (switches unchanged) when it is not a JSON
    // object.
    bool ApplyRemoteConfig(const std::string& response);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    Routine Fetch();
    // The configuration's boolean under `keyName`, else `defaultVal`.
    static bool LoadKeyValue(const nlohmann::json& config, bool defaultVal, const char* keyName);
};

}  // namespace tb
