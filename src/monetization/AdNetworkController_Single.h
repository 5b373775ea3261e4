#pragma once
// The network-facing controller: loads, keeps, shows, hides and reloads each advertisement
// format. Every request, show and state change runs on the main thread through
// ExecuteOnMainThread, and so does every answer of the network. It lives in the first scene and
// survives every later load; `instance` is the one registered last.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/DateTime.h"

namespace tb {

class AdNetworkController_Single : public Behaviour {
  public:
    static inline AdNetworkController_Single* instance = nullptr;
    static inline const TimeSpan APPOPEN_TIMEOUT = TimeSpan::FromHours(4);

    // A notification list whose listeners are set with the game's content.
    struct EventList {
        std::vector<std::function<void()>> listeners;
        void Add(std::function<void()> f) { listeners.push_back(std::move(f)); }
        void Invoke() const {
            for (const auto& f : listeners)
                if (f) f();
        }
    };

    DateTime appOpenExpireTime;
    ads::CreativePtr appOpenAd, bannerView, mrecView, interstitialAd, rewardedAd, rewardedInterstitialAd;
    EventList OnAdLoadedEvent, OnAdFailedToLoadEvent, OnAdOpeningEvent, OnAdFailedToShowEvent,
        OnUserEarnedRewardEvent, OnAdClosedEvent;

    std::string appId_Android, interstitialAd_ID_Android, _rewarded_interstitialAd_ID_Android,
        _rewarded_VideoAd_ID_Android, bannerAd_ID_Android, mrecAd_ID_Android, appOpenAd_ID_Android;
    std::string appId_IOS, interstitialAd_ID_IOS, _rewarded_interstitialAd_ID_IOS, _rewarded_VideoAd_ID_IOS,
        bannerAd_ID_IOS, mrecAd_ID_IOS, appOpenAd_ID_IOS;
    std::string appId, interstitialAd_ID, _rewarded_interstitialAd_ID, _rewarded_VideoAd_ID, bannerAd_ID,
        mrecAd_ID, appOpenAd_ID;

    Vector2 sizeVarBanner{0, 0};
    ads::Placement posVarBanner;
    bool isBannerShown = false;
    ads::Placement posVarMrec;
    bool isMRECShown = false;

    // The network to talk to; null: the one installed (ads::AdNetwork::Current()).
    ads::AdNetwork* network = nullptr;

    // --- what the run report tells ---
    std::array<int, ads::kFormatCount> shownCount{};
    int rewardedCompleted = 0;
    int rewardedClosedEarly = 0;
    bool fullScreenShowing() const { return showing_; }

    void InitializeAds(std::function<void()> onInit);
    void RequestAndShowBannerAd(ads::Placement position, Vector2 size);
    void HideBanner();
    void DestroyBannerAd();
    void RequestAndShowMRECAd(ads::Placement position);
    void HideMREC();
    void DestroyMRECAd();
    void RequestAndLoadInterstitialAd();
    void Request_Interstitials();
    void ShowInterstitial();
    void RequestAndLoadRewardedAd();
    void Request_RewardedAds();
    void ShowRewarded(std::function<void(const ads::Reward&)> rewardCallback);
    void RequestAndLoadRewardedInterstitialAd();
    void ShowRewardedInterstitial(std::function<void(const ads::Reward&)> rewardCallback);
    void RequestAndLoadAppOpen(std::function<void()> onAdClosed);
    void ShowAppOpen();
    void DestroyAppOpenAd();
    bool IsInterstitialAdAvailable() const { return interstitialAd != nullptr; }
    bool IsAppOpenAdAvailable() const;
    bool IsRewardedAdAvailable() const { return rewardedAd != nullptr; }
    bool IsRewardedInterstitialAdAvailable() const { return rewardedInterstitialAd != nullptr; }
    bool IsBannerOnScreen() const { return isBannerShown; }
    bool IsMrecOnScreen() const { return isMRECShown; }
    void OnAppStateChanged(const std::string& state);
    void OpenAdInspector();
    void PrintStatus(const std::string& message);
    void ExecuteOnMainThread(std::function<void()> action);
    bool loading(ads::Format f) const { return loading_[static_cast<size_t>(f)]; }

    void Awake() override;
    void OnDestroy() override;

  private:
    ads::AdNetwork* Network() const;
    using Slot = ads::CreativePtr AdNetworkController_Single::*;
    // Loads one advertisement of a full-screen format into its slot; `name` is its log word.
    void LoadFullScreen(ads::Format f, const std::string& unit, Slot slot, const char* name);
    void ShowFullScreen(ads::Format f, Slot slot, const char* name,
                        std::function<void(const ads::Reward&)> rewardCallback,
                        std::function<void()> onClosed);
    void ShowView(ads::Format f, const std::string& unit, Slot slot, ads::Placement where, const char* name,
                  bool AdNetworkController_Single::*shown);

    std::array<bool, ads::kFormatCount> loading_{};
    std::function<void()> appOpenClosed_;
    bool showing_ = false;
};

}  // namespace tb
