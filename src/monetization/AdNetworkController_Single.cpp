/*
 * Loads and shows the advertisements of one network. Full-screen formats are loaded into a slot in
 * advance and shown later, while the banner and the medium rectangle appear as soon as they have
 * loaded. Most work, including the handling of the network's answers, is posted to the main
 * thread, where slots, loading flags and counters are changed. LoadFullScreen fills a slot,
 * ShowFullScreen empties it, and closing an interstitial or rewarded advertisement asks for the
 * next. InitializeAds copies the unit ids that the requests use, so it has to run before them.
 */
#include "monetization/AdNetworkController_Single.h"

#include <utility>

#include "monetization/AD_Wrapper.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/services/MainThread.h"

namespace tb {

using ads::Format;

void AdNetworkController_Single::Awake() {
    if (instance && instance != this) Destroy(instance);  // the earlier one goes; its object may hold more
    instance = this;
}

void AdNetworkController_Single::OnDestroy() {
    // A controller that was replaced may go after the newer one has taken `instance`, and must
    // then leave it alone.
    if (instance == this) instance = nullptr;
}

ads::AdNetwork* AdNetworkController_Single::Network() const {
    // An explicitly set network has precedence over the current one. Asked again at each use, so
    // callers have to expect null whenever there is none.
    return network ? network : ads::AdNetwork::Current();
}

void AdNetworkController_Single::ExecuteOnMainThread(std::function<void()> action) {
    // The queue may outlive this controller: a queued step finds it gone and does nothing.
    Ref<AdNetworkController_Single> self(this);
    MainThreadDispatcher::Post([self, action = std::move(action)] {
        // This check is what allows the queued actions in this class to use a bare `this` or `c`:
        // they run only while the controller exists.
        if (self) action();
    });
}

void AdNetworkController_Single::PrintStatus(const std::string& message) {
    log::Info("{}", message);
}

void AdNetworkController_Single::InitializeAds(std::function<void()> onInit) {
    // The ids are copied at once and not in the queued step, so a request made right after this
    // call already finds them.
    appId = appId_Android;
    interstitialAd_ID = interstitialAd_ID_Android;
    _rewarded_interstitialAd_ID = _rewarded_interstitialAd_ID_Android;
    _rewarded_VideoAd_ID = _rewarded_VideoAd_ID_Android;
    bannerAd_ID = bannerAd_ID_Android;
    mrecAd_ID = mrecAd_ID_Android;
    appOpenAd_ID = appOpenAd_ID_Android;
    ExecuteOnMainThread([this, onInit = std::move(onInit)]() mutable {
        ads::AdNetwork* n = Network();
        // onInit is not called on this path, so nothing that a caller puts into it may be needed
        // when there is no network.
        if (!n) {
            log::Error("no advertisement network in this build: advertisements stay off");
            return;
        }
        Ref<AdNetworkController_Single> self(this);
        n->Initialize([self, onInit = std::move(onInit)]() mutable {
            // The network's answer goes through the queue once more, so onInit runs on the main
            // thread whichever thread the network answers on.
            if (self) self->ExecuteOnMainThread(std::move(onInit));
        });
    });
}

// --- full-screen formats ---

void AdNetworkController_Single::LoadFullScreen(Format f, const std::string& unit, Slot slot,
                                                const char* name) {
    // The name is copied into a string because the load may answer long after this call has
    // returned.
    ExecuteOnMainThread([this, f, unit, slot, name = std::string(name)] {
        ads::AdNetwork* n = Network();
        if (!n) return;
        // One flag for each format, set until the answer is handled. It prevents two overlapping
        // requests from filling the same slot.
        if (loading_[static_cast<size_t>(f)]) {
            log::Info("{} is already being requested.", name);
            return;
        }
        this->*slot = nullptr;  // the old one goes before a new one is asked for
        loading_[static_cast<size_t>(f)] = true;
        log::Info("Requesting {}.", name);
        Ref<AdNetworkController_Single> self(this);
        n->Load(f, unit, [self, f, slot, name](ads::CreativePtr ad, const std::string& error) {
            if (!self) return;
            self->ExecuteOnMainThread([c = self.get(), f, slot, name, ad, error] {
                // Cleared for success and failure alike; if it stayed set, this format could not
                // be requested again.
                c->loading_[static_cast<size_t>(f)] = false;
                // A null advertisement is the sign of failure; the error text may be empty and
                // only chooses the log line.
                if (!ad) {
                    if (!error.empty())
                        log::Error("{} failed to load with error: {}", name, error);
                    else
                        log::Error("{} failed to load.", name);
                    c->OnAdFailedToLoadEvent.Invoke();
                    return;
                }
                log::Info("{} loaded.", name);
                c->*slot = ad;
                if (f == Format::AppOpen) c->appOpenExpireTime = DateTime::UtcNow() + APPOPEN_TIMEOUT;
                c->OnAdLoadedEvent.Invoke();
            });
        });
    });
}

void AdNetworkController_Single::ShowFullScreen(Format f, Slot slot, const char* name,
                                                std::function<void(const ads::Reward&)> rewardCallback,
                                                std::function<void()> onClosed) {
    // The slot is emptied before the check below. If there is no advertisement or no network,
    // nothing is shown and onClosed does not run, so no reload starts from here either.
    ads::CreativePtr ad = std::exchange(this->*slot, nullptr);  // a shown advertisement is used up
    ads::AdNetwork* n = Network();
    if (!ad || !n) return;
    showing_ = true;
    // Counted when the show is asked for, so an advertisement that then fails to open is included.
    ++shownCount[static_cast<size_t>(f)];
    Ref<AdNetworkController_Single> self(this);
    // Shared between the reward and the close events, which are separate functions and have to see
    // the same flag.
    auto earned = std::make_shared<bool>(false);
    const std::string word = name;
    ads::ShowEvents e;
    e.opening = [self, word] {
        if (self)
            self->ExecuteOnMainThread([c = self.get(), word] {
                log::Info("{} full screen content opened.", word);
                c->OnAdOpeningEvent.Invoke();
            });
    };
    e.impression = [word] { log::Info("{} recorded an impression.", word); };
    e.clicked = [word] { log::Info("{} was clicked.", word); };
    e.paid = [word](const std::string& currency, double value) {
        log::Info("{} (currency: {}, value: {}", word + " paid", currency, value);
    };
    e.earnedReward = [self, earned, rewardCallback](const ads::Reward& r) {
        if (!self || *earned) return;  // once, whatever the network says
        *earned = true;
        // The flag above is set at once and not in this queued step. A second report that arrives
        // before the queue runs is therefore refused, and the close step can already see the
        // reward.
        self->ExecuteOnMainThread([c = self.get(), r, rewardCallback] {
            ++c->rewardedCompleted;
            c->OnUserEarnedRewardEvent.Invoke();
            if (rewardCallback) rewardCallback(r);
        });
    };
    e.failedToShow = [self, word](const std::string& error) {
        if (self)
            self->ExecuteOnMainThread([c = self.get(), word, error] {
                // A failed show ends here without onClosed, so the automatic reload after closing
                // does not happen on this path.
                c->showing_ = false;
                log::Error("{} failed to open full screen content with error: {}", word, error);
                c->OnAdFailedToShowEvent.Invoke();
            });
    };
    e.closed = [self, f, word, earned, onClosed] {
        if (!self) return;
        self->ExecuteOnMainThread([c = self.get(), f, word, earned, onClosed] {
            c->showing_ = false;
            log::Info("{} full screen content closed.", word);
            // Closing without a reward counts as closed early, for the two rewarded formats only.
            // The flag is read when this step runs, so a reward reported just after the close but
            // before this step still counts as earned.
            if ((f == Format::Rewarded || f == Format::RewardedInterstitial) && !*earned)
                ++c->rewardedClosedEarly;
            c->OnAdClosedEvent.Invoke();
            if (onClosed) onClosed();
        });
    };
    n->Show(ad, {}, std::move(e));
}

void AdNetworkController_Single::RequestAndLoadInterstitialAd() {
    LoadFullScreen(Format::Interstitial, interstitialAd_ID, &AdNetworkController_Single::interstitialAd,
                   "Interstitial ad");
}

void AdNetworkController_Single::Request_Interstitials() {
    // RequestAndLoadInterstitialAd empties the slot before it asks for a new advertisement, so
    // this check keeps one that is ready from being thrown away.
    if (IsInterstitialAdAvailable()) return;
    log::Info("Request Interstitial");
    RequestAndLoadInterstitialAd();
}

void AdNetworkController_Single::ShowInterstitial() {
    // The slot is read in the queued step, so a load whose answer was queued earlier can still be
    // shown. Closing the advertisement asks for the next one.
    ExecuteOnMainThread([this] {
        ShowFullScreen(Format::Interstitial, &AdNetworkController_Single::interstitialAd, "Interstitial ad",
                       nullptr, [this] { Request_Interstitials(); });
    });
}

void AdNetworkController_Single::RequestAndLoadRewardedAd() {
    LoadFullScreen(Format::Rewarded, _rewarded_VideoAd_ID, &AdNetworkController_Single::rewardedAd,
                   "Rewarded ad");
}

void AdNetworkController_Single::Request_RewardedAds() {
    // As with interstitials, an advertisement that is ready is kept and no request is made.
    if (IsRewardedAdAvailable()) return;
    log::Info("Request_rewardedAd");
    RequestAndLoadRewardedAd();
}

void AdNetworkController_Single::ShowRewarded(std::function<void(const ads::Reward&)> rewardCallback) {
    // The reward callback is kept in the queued step and runs only if the network reports a
    // reward; closing asks for the next advertisement whether or not one was earned.
    ExecuteOnMainThread([this, rewardCallback = std::move(rewardCallback)] {
        ShowFullScreen(Format::Rewarded, &AdNetworkController_Single::rewardedAd, "Rewarded ad",
                       rewardCallback, [this] { Request_RewardedAds(); });
    });
}

void AdNetworkController_Single::RequestAndLoadRewardedInterstitialAd() {
    LoadFullScreen(Format::RewardedInterstitial, _rewarded_interstitialAd_ID,
                   &AdNetworkController_Single::rewardedInterstitialAd, "Rewarded interstitial ad");
}

void AdNetworkController_Single::ShowRewardedInterstitial(
    std::function<void(const ads::Reward&)> rewardCallback) {
    ExecuteOnMainThread([this, rewardCallback = std::move(rewardCallback)] {
        // Not reloaded when it closes.
        ShowFullScreen(Format::RewardedInterstitial, &AdNetworkController_Single::rewardedInterstitialAd,
                       "Rewarded interstitial ad", rewardCallback, nullptr);
    });
}

void AdNetworkController_Single::RequestAndLoadAppOpen(std::function<void()> onAdClosed) {
    // Stored at once, so it replaces the earlier callback even if the request below is skipped
    // because one is already running. ShowAppOpen calls it when the advertisement closes.
    appOpenClosed_ = std::move(onAdClosed);
    ExecuteOnMainThread([this] {
        ads::AdNetwork* n = Network();
        // The same guard as in LoadFullScreen; this format has its own path because a failed load
        // has to bring up the bottom banner.
        if (!n || loading_[static_cast<size_t>(Format::AppOpen)]) return;
        appOpenAd = nullptr;
        loading_[static_cast<size_t>(Format::AppOpen)] = true;
        log::Info("Requesting App open ad.");
        Ref<AdNetworkController_Single> me(this);
        n->Load(Format::AppOpen, appOpenAd_ID, [me](ads::CreativePtr ad, const std::string& error) {
            if (!me) return;
            me->ExecuteOnMainThread([c = me.get(), ad, error] {
                c->loading_[static_cast<size_t>(Format::AppOpen)] = false;
                if (!ad) {
                    if (!error.empty())
                        log::Error("App open ad failed to load with error: {}", error);
                    else
                        log::Error("App open ad failed to load.");
                    c->OnAdFailedToLoadEvent.Invoke();
                    // No app-open advertisement: the bottom banner instead.
                    if (AD_Wrapper::instance)
                        AD_Wrapper::instance->ShowBanner(AD_Wrapper::BottomBanner(), {});
                    return;
                }
                log::Info("App Open ad loaded. Please background the app and return.");
                c->appOpenAd = ad;
                // The lifetime is counted from the moment the load is handled, not from the
                // request.
                c->appOpenExpireTime = DateTime::UtcNow() + APPOPEN_TIMEOUT;
                c->OnAdLoadedEvent.Invoke();
            });
        });
    });
}

bool AdNetworkController_Single::IsAppOpenAdAvailable() const {
    // An expired advertisement counts as not available but stays in the slot until the next
    // request or DestroyAppOpenAd drops it.
    return appOpenAd != nullptr && DateTime::UtcNow() < appOpenExpireTime;
}

void AdNetworkController_Single::ShowAppOpen() {
    ExecuteOnMainThread([this] {
        // Checked in the queued step, so the expiry is judged at the moment of showing.
        if (!IsAppOpenAdAvailable()) return;
        ShowFullScreen(Format::AppOpen, &AdNetworkController_Single::appOpenAd, "App open ad", nullptr,
                       [this] {
                           log::Info("App open ad closed.");
                           if (AD_Wrapper::instance)
                               AD_Wrapper::instance->ShowBanner(AD_Wrapper::BottomBanner(), {});
                           // Runs after the banner has been asked for. It is not cleared, so it is
                           // called again at the next close unless a new request replaces it.
                           if (appOpenClosed_) appOpenClosed_();
                       });
    });
}

void AdNetworkController_Single::DestroyAppOpenAd() {
    appOpenAd = nullptr;
}

// --- banner and medium rectangle ---

void AdNetworkController_Single::ShowView(Format f, const std::string& unit, Slot slot, ads::Placement where,
                                          const char* name, bool AdNetworkController_Single::*shown) {
    log::Info("Requesting {}.", name);
    ExecuteOnMainThread([this, f, unit, slot, where, name = std::string(name), shown] {
        ads::AdNetwork* n = Network();
        if (!n) return;
        // The old view is hidden and dropped before the load, so the place stays empty until the
        // new one arrives, and remains empty if the load fails.
        if (this->*slot) n->Hide(f);
        this->*slot = nullptr;
        this->*shown = false;
        Ref<AdNetworkController_Single> self(this);
        n->Load(f, unit, [self, f, slot, where, name, shown](ads::CreativePtr ad, const std::string& error) {
            if (!self) return;
            self->ExecuteOnMainThread([c = self.get(), f, slot, where, name, shown, ad, error] {
                if (!ad) {
                    log::Error("{} failed to load with error: {}", name, error);
                    c->OnAdFailedToLoadEvent.Invoke();
                    return;
                }
                // Looked up again, because the network may have changed or gone between the
                // request and its answer.
                ads::AdNetwork* net = c->Network();
                if (!net) return;
                log::Info("{} loaded.", name);
                c->*slot = ad;
                // Set before Show, so a failure reported during that call is the last to write the
                // flag and leaves it false.
                c->*shown = true;
                ++c->shownCount[static_cast<size_t>(f)];
                ads::ShowEvents e;
                e.clicked = [name] { log::Info("{} was clicked.", name); };
                e.failedToShow = [c, shown, name](const std::string& why) {
                    c->*shown = false;
                    log::Error("{} failed to show: {}", name, why);
                };
                net->Show(ad, where, std::move(e));
                c->OnAdLoadedEvent.Invoke();
            });
        });
    });
}

void AdNetworkController_Single::RequestAndShowBannerAd(ads::Placement position, Vector2 size) {
    posVarBanner = position;
    sizeVarBanner = size;
    // The size goes into the local copy only: posVarBanner keeps the placement as it was passed,
    // and sizeVarBanner keeps the size beside it.
    position.size = size;
    ShowView(Format::Banner, bannerAd_ID, &AdNetworkController_Single::bannerView, position, "Banner ad",
             &AdNetworkController_Single::isBannerShown);
}

void AdNetworkController_Single::HideBanner() {
    ExecuteOnMainThread([this] {
        // Hiding leaves bannerView in its slot, whereas DestroyBannerAd also lets go of it. Either
        // way, bringing a banner back through this class means a new load.
        if (ads::AdNetwork* n = Network()) n->Hide(Format::Banner);
        if (isBannerShown) isBannerShown = false;
    });
}

void AdNetworkController_Single::DestroyBannerAd() {
    ExecuteOnMainThread([this] {
        if (ads::AdNetwork* n = Network()) n->Hide(Format::Banner);
        bannerView = nullptr;
        isBannerShown = false;
    });
}

void AdNetworkController_Single::RequestAndShowMRECAd(ads::Placement position) {
    // Unlike the banner, this format takes no separate size; the placement is passed on as it
    // came.
    posVarMrec = position;
    ShowView(Format::Mrec, mrecAd_ID, &AdNetworkController_Single::mrecView, position, "MREC ad",
             &AdNetworkController_Single::isMRECShown);
}

void AdNetworkController_Single::HideMREC() {
    ExecuteOnMainThread([this] {
        // Keeps mrecView, as HideBanner does with its view; only the shown flag changes.
        if (ads::AdNetwork* n = Network()) n->Hide(Format::Mrec);
        if (isMRECShown) isMRECShown = false;
    });
}

void AdNetworkController_Single::DestroyMRECAd() {
    ExecuteOnMainThread([this] {
        // Hidden first and released afterwards, so the network is told to remove the view while
        // this class still holds it.
        if (ads::AdNetwork* n = Network()) n->Hide(Format::Mrec);
        mrecView = nullptr;
        isMRECShown = false;
    });
}

void AdNetworkController_Single::OnAppStateChanged(const std::string& state) {
    log::Info("App State is {}", state);
}

void AdNetworkController_Single::OpenAdInspector() {
    log::Info("Opening Ad inspector.");
    ads::AdNetwork* n = Network();
    // No inspector is opened: the line only reports the name of the network, or that there is
    // none.
    log::Info("Ad inspector: {}", n ? "the " + n->name() + " network has no inspector" : "no network");
}

}  // namespace tb
