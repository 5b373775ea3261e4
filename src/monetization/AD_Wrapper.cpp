/*
 * Connects the game's pages to the advertisement controller. Awake fills the hooks of Monetization
 * and ReviveOffer, and pages reach the live instance through them. InitializeADS starts the
 * controller, whose answer leads to OnAdsInitialized and the first loads. The show methods first
 * pass the network, remote switch and controller checks, then either show a loaded advertisement
 * or ask for one to be loaded for a later call. Analytics events are sent along the way for shown
 * advertisements, rewards and level results.
 */
#include "monetization/AD_Wrapper.h"

#include <utility>

#include "frontend/LevelselectionPage.h"
#include "frontend/Monetization.h"
#include "level/ReviveOffer.h"
#include "monetization/AdManager.h"
#include "monetization/AdNetworkController_Single.h"
#include "monetization/AdsReport.h"
#include "monetization/FakeLoading.h"
#include "monetization/RemoteConfigHandler.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/SettingsStore.h"
#include "platform/Time.h"
#include "platform/services/Analytics.h"
#include "platform/services/WebService.h"
#include "platform/ui/Text.h"

namespace tb {

namespace {
// Read afresh at each use because the controller may be absent; callers test it for null before
// going on.
AdNetworkController_Single* Net() {
    return AdNetworkController_Single::instance;
}
const RemoteConfigHandler* Switches() {
    return RemoteConfigHandler::Instance;
}
// Without the remote switches in the scene, the authored "on" holds.
bool Allowed(bool (RemoteConfigHandler::*can)() const) {
    // Takes the switch as a pointer to a member function, so one helper serves every format and
    // the rule for a missing handler sits in one place.
    return !Switches() || (Switches()->*can)();
}
}  // namespace

void AD_Wrapper::Awake() {
    if (instance && instance != this) Destroy(instance);  // the earlier one goes; its object may hold more
    instance = this;
    // The hooks capture nothing and look up the static instance when called, so they follow a
    // replacement wrapper and do nothing when there is none.
    Monetization::showRewarded = [](std::function<void()> done) {
        if (instance) instance->ShowRewarded(std::move(done));
    };
    Monetization::showInterstitial = [] {
        if (instance) instance->ShowInterstitial();
    };
    Monetization::showFakeLoading = [](bool withInterstitial) {
        if (instance) instance->ShowFakeLoading(withInterstitial);
    };
    Monetization::rewardedReady = [] { return instance && instance->IsRewardedReady(); };
    Monetization::adShowing = [] { return Net() && Net()->fullScreenShowing(); };
    Monetization::rewardedPending = [] { return instance && instance->IsRewardedPending(); };
    ReviveOffer::available = [] { return instance && instance->IsRewardedReady(); };
    Monetization::pageOpened = [](tb::PageType page, int level, int score) {
        // Only the level complete and level failed pages are logged; other pages pass through
        // without an event.
        if (page == tb::PageType::LCPage)
            Analytics::LogEvent("level_win", {{"level", level}, {"score", score}});
        if (page == tb::PageType::LFPage) Analytics::LogEvent("level_fail", {{"level", level}});
    };
}

void AD_Wrapper::OnEnable() {
    if (Engine* e = Engine::Current())
        Listen(e->scenes().sceneLoaded, [](Object*, const SceneLoadedArgs& a) {
            if (a.scene.name == "THEME_CITY")
                Analytics::LogEvent("level_start", {{"level", LevelselectionPage::CurrentLevel}});
        });
}

void AD_Wrapper::OnDestroy() {
    // A wrapper replaced in Awake is no longer the instance and must leave the hooks alone, since
    // they now serve its successor.
    if (instance != this) return;
    instance = nullptr;
    Monetization::showRewarded = nullptr;
    Monetization::showInterstitial = nullptr;
    Monetization::showFakeLoading = nullptr;
    Monetization::rewardedReady = nullptr;
    Monetization::adShowing = nullptr;
    Monetization::rewardedPending = nullptr;
    ReviveOffer::available = nullptr;
    Monetization::pageOpened = nullptr;
}

// A missing web service counts as being offline, so nothing is shown then.
bool AD_Wrapper::Reachable() const {
    const WebService* web = WebService::Current();
    return web && web->IsReachable();
}

void AD_Wrapper::ShowStatus(const std::string& status) {
    if (isTestMode && statusText) statusText->text = status;
}

void AD_Wrapper::InitializeADS() {
    if (!Net()) {
        log::Error("no advertisement controller in the first scene");
        return;
    }
    // Set before the call, so that a callback run straight away can clear it and the value is not
    // overwritten afterwards. Until then IsRewardedPending answers true if its checks pass.
    initializing_ = true;
    // The answer may come after this component is gone, so the callback tests a Ref instead of
    // using a bare this.
    Ref<AD_Wrapper> self(this);
    Net()->InitializeAds([self] {
        if (self) self->OnAdsInitialized();
    });
}

void AD_Wrapper::OnAdsInitialized() {
    adsInitialized = true;
    initializing_ = false;
    ShowStatus("Ads initialized");
    AdsReport::initialized = true;
    if (!Net()) return;
    if (showAppOpen) {
        Ref<AD_Wrapper> self(this);
        // Analytics start from the callback of the app-open request, while the interstitial and
        // rewarded requests below go out without waiting for it.
        Net()->RequestAndLoadAppOpen([self] {
            if (self) self->LoadAnalytics();
        });
    }
    Net()->Request_Interstitials();
    Net()->Request_RewardedAds();
}

void AD_Wrapper::LoadAnalytics() {
    if (Analytics::CheckDependencies()) log::Info("analytics dependencies are available");
    // The stored value defaults to 0, so the install event is sent on the first run and skipped
    // once 1 has been saved.
    if (Prefs::GetInt("FirstTimeUser", 0) == 0) {
        Analytics::LogEvent("App_First_Install");
        Prefs::SetInt("FirstTimeUser", 1);
    }
}

// Tests the same conditions as ShowRewarded, so a page that offers a video on a true answer can
// expect it to play if asked at once.
bool AD_Wrapper::IsRewardedReady() const {
    return Reachable() && Allowed(&RemoteConfigHandler::CanShowRewardedAd) && Net() &&
           Net()->IsRewardedAdAvailable() && !Net()->fullScreenShowing();
}

bool AD_Wrapper::IsRewardedPending() const {
    if (!Reachable() || !Allowed(&RemoteConfigHandler::CanShowRewardedAd) || !Net()) return false;
    // initializing_ covers the time before the first request exists; after that the loading state
    // of the rewarded format decides.
    return initializing_ || Net()->loading(ads::Format::Rewarded);
}

void AD_Wrapper::ShowRewarded(std::function<void()> actionOnCompleted) {
    if (!Reachable() || !Allowed(&RemoteConfigHandler::CanShowRewardedAd) || !Net()) return;
    // A call that cannot be served drops its callback: the request made here only prepares a later
    // call, and the caller has to ask again. An advertisement already filling the screen leads
    // here too.
    if (!Net()->IsRewardedAdAvailable() || Net()->fullScreenShowing()) {
        log::Error("Rewarded ad is not ready yet.");
        Net()->Request_RewardedAds();
        return;
    }
    ShowStatus("Showing rewarded ad");
    // The callback is moved into the closure, so it lives until the controller reports the reward.
    // The impression below is logged without waiting for that report.
    Net()->ShowRewarded([actionOnCompleted = std::move(actionOnCompleted)](const ads::Reward& r) {
        Analytics::LogEvent("ad_reward", {{"format", "rewarded"}, {"type", r.type}, {"amount", r.amount}});
        if (actionOnCompleted) actionOnCompleted();
    });
    Analytics::LogEvent("ad_impression", {{"format", "rewarded"}});
}

void AD_Wrapper::ShowRewardedInterstitial(std::function<void()> actionOnCompleted) {
    if (!Reachable() || !Allowed(&RemoteConfigHandler::CanShowRewardedInterstitialAd) || !Net()) return;
    if (!Net()->IsRewardedInterstitialAdAvailable() || Net()->fullScreenShowing()) {
        log::Error("Rewarded interstitial ad is not ready yet.");
        // OnAdsInitialized does not request this format, so this is where the class gets one
        // loaded: a first call that finds none starts the load.
        Net()->RequestAndLoadRewardedInterstitialAd();
        return;
    }
    Net()->ShowRewardedInterstitial([actionOnCompleted = std::move(actionOnCompleted)](const ads::Reward& r) {
        log::Info("Rewarded interstitial granted a reward: {}", r.amount);
        if (actionOnCompleted) actionOnCompleted();
    });
    Analytics::LogEvent("ad_impression", {{"format", "rewarded_interstitial"}});
}

void AD_Wrapper::ShowInterstitial() {
    if (!Reachable() || !Allowed(&RemoteConfigHandler::CanShowInterstitialAd) || !Net()) return;
    // Counts calls that pass the checks, not advertisements shown, because pacing may still stop
    // this one. Interstitial_LowEnd reads the same counter.
    ++interstitialCallCount;
    log::Info("Interstitial Call Count: {}", interstitialCallCount);
    Interstitial();
}

// Uses Net() without testing it, so callers must have done so. Without an AdManager or its
// configs, neither pacing rule applies.
void AD_Wrapper::Interstitial() {
    // The publisher's pacing: no interstitial before its first level, nor sooner than AdDelay
    // seconds after the last one.
    if (const AdManager* m = AdManager::instance; m && m->M_Ad_Configs) {
        const Ad_Configs& c = *m->M_Ad_Configs;
        // The first level itself is allowed: with AdStartFromlvl 3, level 2 is held back and level
        // 3 goes on.
        if (LevelselectionPage::CurrentLevel < c.AdStartFromlvl) {
            log::Info("Interstitial held back: level {} is before level {}", LevelselectionPage::CurrentLevel,
                      c.AdStartFromlvl);
            return;
        }
        // Unscaled time keeps running while the game is paused. The starting value of -1e9 makes
        // the first wait look long over. With AdDelay 30 and a showing at 100 s, a call at 120 s
        // is held back and one at 130 s passes.
        const double since = Time::unscaledTimeAsDouble() - lastInterstitialAt_;
        if (since < c.AdDelay) {
            log::Info("Interstitial held back: {:.0f} s since the last one, {} s between two", since,
                      c.AdDelay);
            return;
        }
    }
    if (Net()->IsInterstitialAdAvailable() && !Net()->fullScreenShowing()) {
        // Stamped only when one is really shown, so a call that merely starts a load does not
        // begin a new wait.
        lastInterstitialAt_ = Time::unscaledTimeAsDouble();
        ShowStatus("Showing interstitial");
        Net()->ShowInterstitial();
        Analytics::LogEvent("ad_impression", {{"format", "interstitial"}});
        return;
    }
    log::Info("Load Interstitial");
    Net()->Request_Interstitials();
}

void AD_Wrapper::Interstitial_LowEnd() {
    if (!Reachable() || !Allowed(&RemoteConfigHandler::CanShowInterstitialAd) || !Net()) return;
    // Lets through counts 0, 3 and 6 and skips 4 and 5. This method does not advance the count
    // itself; in this class ShowInterstitial does.
    if (interstitialCallCount % 3 != 0) {
        log::Info("Skipped Interstitial");
        return;
    }
    Interstitial();
}

void AD_Wrapper::ShowAppOpen() {
    if (!Reachable() || !Allowed(&RemoteConfigHandler::CanShowAppOpenAd) || !Net()) return;
    if (Net()->IsAppOpenAdAvailable() && !Net()->fullScreenShowing()) {
        Net()->ShowAppOpen();
        Analytics::LogEvent("ad_impression", {{"format", "app_open"}});
        return;
    }
    // With no app-open advertisement to show, a bottom banner takes its place, subject to the
    // banner's own switch.
    ShowBanner(BottomBanner(), {});
}

void AD_Wrapper::ShowBanner(ads::Placement position, Vector2 size) {
    if (!Reachable() || !Allowed(&RemoteConfigHandler::CanShowBannerAd) || !Net()) return;
    Net()->RequestAndShowBannerAd(position, size);
}

void AD_Wrapper::HideBanner() {
    // Hiding is never held back: whatever is on screen must be able to go.
    if (Net()) Net()->DestroyBannerAd();
}

void AD_Wrapper::ShowMREC(ads::Placement position) {
    if (!Reachable() || !Allowed(&RemoteConfigHandler::CanShowMRECAd) || !Net()) return;
    Net()->RequestAndShowMRECAd(position);
}

// Like HideBanner, this and DestryMREC ignore the network and the switch, so a rectangle shown
// earlier can still be removed after either goes off.
void AD_Wrapper::HideMREC() {
    if (Net()) Net()->HideMREC();
}

void AD_Wrapper::DestryMREC() {
    if (Net()) Net()->DestroyMRECAd();
}

void AD_Wrapper::ShowFakeLoading(bool InterShow) {
    if (!fakeLoading) return;
    fakeLoading->gameObject()->SetActive(true);
    // Written after activation, so the caller's choice stands whatever enabling the panel does,
    // and on every call, so an earlier true does not linger.
    fakeLoading->ShowInterOnDisable = InterShow;
}

}  // namespace tb
