#pragma once
// The advertisement adapter the game's pages call: interstitials, rewarded videos, the app-open
// advertisement, banners, the medium rectangle and the short fake loading cover. Before every
// call it checks that the device reaches the network and that the format's remote switch is on,
// and otherwise does nothing. It lives in the first scene and survives every later load.
//
// The rewarded contract: `actionOnCompleted` runs once, on the main thread, only when the video
// played to its end; with no network, the switch off or no video loaded it never runs, so a page
// gives its reward only inside it.
#include <functional>
#include <string>

#include "platform/Behaviour.h"
#include "platform/services/AdNetwork.h"

namespace tb {

class FakeLoading;
namespace ui {
class Text;
}

class AD_Wrapper : public Behaviour {
  public:
    static inline AD_Wrapper* instance = nullptr;

    bool adsInitialized = false;
    bool showAppOpen = true;
    int interstitialCallCount = 0;
    bool isTestMode = false;
    ui::Text* statusText = nullptr;
    FakeLoading* fakeLoading = nullptr;  // the panel of the first scene (`FakeLoading`)

    // Shows a rewarded video; `actionOnCompleted` runs when the player watched it to the end.
    void ShowRewarded(std::function<void()> actionOnCompleted);
    void ShowRewardedInterstitial(std::function<void()> actionOnCompleted);
    void ShowInterstitial();
    void Interstitial_LowEnd();
    void ShowAppOpen();
    void ShowBanner(ads::Placement position, Vector2 size);
    void HideBanner();
    void ShowMREC(ads::Placement position);
    void HideMREC();
    void DestryMREC();
    void ShowFakeLoading(bool InterShow);
    void InitializeADS();
    void OnAdsInitialized();
    void LoadAnalytics();
    void ShowStatus(const std::string& status);
    void SetDeviceSettings() {}

    // Whether a rewarded video would play now (network, switch and a loaded video).
    bool IsRewardedReady() const;
    // Whether one is on its way: the network is starting or a video is loading.
    bool IsRewardedPending() const;
    // The bottom banner's place and the house network's standard banner size.
    static ads::Placement BottomBanner() { return {{0.5f, 0}, {0, 0}, {0, 0}}; }

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

  private:
    bool Reachable() const;
    // The interstitial itself, after the checks and the count.
    void Interstitial();
    double lastInterstitialAt_ = -1e9;  // unscaled seconds
    bool initializing_ = false;
};

}  // namespace tb
