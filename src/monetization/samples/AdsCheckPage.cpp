/*
 * Drives a test page that asks for advertisements and reports from live state whether they came
 * up. Update rebuilds the texts each frame from the adapter, the controller and the remote
 * switches, so the page keeps no copy of their state. Show goes through the adapter: Pending first
 * records the row's shown count, then Update compares it with the current count until it grows or
 * kShowWait passes. Request goes straight to the controller for the full-screen formats. Objects
 * missing from the scene are reported as text.
 */
#include "monetization/samples/AdsCheckPage.h"

#include "monetization/AD_Wrapper.h"
#include "monetization/AdManager.h"
#include "monetization/AdNetworkController_Single.h"
#include "monetization/AdScreens.h"
#include "monetization/FakeLoading.h"
#include "monetization/GDPRAndATT.h"
#include "monetization/RemoteConfigHandler.h"
#include "monetization/samples/SampleCoins.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/services/WebService.h"
#include "platform/ui/Text.h"

namespace tb {

namespace {

using Row = AdsCheckPage::Row;
using ads::Format;

// How long a show may take to come up before the page says it did not happen (real seconds:
// a full-screen advertisement holds game time).
constexpr double kShowWait = 1.5;

// Read afresh at each call and null when the scene has no controller, so callers test it before
// use.
AdNetworkController_Single* Net() {
    return AdNetworkController_Single::instance;
}
AD_Wrapper* Adapter() {
    return AD_Wrapper::instance;
}

bool IsFullScreenRow(Row r) {
    return r == Row::Interstitial || r == Row::Rewarded || r == Row::RewardedInterstitial ||
           r == Row::AppOpen;
}

// LoadingCover has no format of its own and would come out as Mrec, so ShownCount and RowState
// deal with that row before they call this. A new caller must do the same, or the cover would be
// given the medium rectangle's figures.
Format FormatOf(Row r) {
    switch (r) {
        case Row::Interstitial:
            return Format::Interstitial;
        case Row::Rewarded:
            return Format::Rewarded;
        case Row::RewardedInterstitial:
            return Format::RewardedInterstitial;
        case Row::AppOpen:
            return Format::AppOpen;
        case Row::Banner:
            return Format::Banner;
        case Row::Mrec:
        case Row::LoadingCover:
            break;
    }
    return Format::Mrec;
}

// The row's remote switch; without the remote switches in the scene the authored "on" holds.
bool SwitchOn(Row r) {
    const RemoteConfigHandler* s = RemoteConfigHandler::Instance;
    if (!s) return true;
    switch (r) {
        case Row::Interstitial:
            return s->CanShowInterstitialAd();
        case Row::Rewarded:
            return s->CanShowRewardedAd();
        case Row::RewardedInterstitial:
            return s->CanShowRewardedInterstitialAd();
        case Row::AppOpen:
            return s->CanShowAppOpenAd();
        case Row::Banner:
            return s->CanShowBannerAd();
        case Row::Mrec:
            return s->CanShowMRECAd();
        case Row::LoadingCover:
            return true;
    }
    return true;
}

// For the two views this means on screen rather than fetched, which is why RowState words the same
// true result as "loaded" for a full-screen row and "on screen" for a banner or medium rectangle.
bool Loaded(const AdNetworkController_Single& n, Row r) {
    switch (r) {
        case Row::Interstitial:
            return n.IsInterstitialAdAvailable();
        case Row::Rewarded:
            return n.IsRewardedAdAvailable();
        case Row::RewardedInterstitial:
            return n.IsRewardedInterstitialAdAvailable();
        case Row::AppOpen:
            return n.IsAppOpenAdAvailable();
        case Row::Banner:
            return n.IsBannerOnScreen();
        case Row::Mrec:
            return n.IsMrecOnScreen();
        case Row::LoadingCover:
            return false;
    }
    return false;
}

bool Reachable() {
    const WebService* web = WebService::Current();
    return web && web->IsReachable();
}

// Null both without an adapter and with an adapter that has no cover assigned; RowState reports
// either case as "not in this scene".
FakeLoading* Cover() {
    return Adapter() ? Adapter()->fakeLoading : nullptr;
}

bool CoverUp() {
    FakeLoading* f = Cover();
    return f && f->gameObject()->activeSelf();
}

}  // namespace

const char* AdsCheckPage::RowName(Row r) {
    switch (r) {
        case Row::Interstitial:
            return "Interstitial";
        case Row::Rewarded:
            return "Rewarded video";
        case Row::RewardedInterstitial:
            return "Rewarded interstitial";
        case Row::AppOpen:
            return "App open";
        case Row::Banner:
            return "Banner";
        case Row::Mrec:
            return "Medium rectangle";
        case Row::LoadingCover:
            return "Loading cover";
    }
    return "";
}

// The consent and advertisement parts are left out when their objects are absent, so a shorter
// line means a missing object, not an "off" state.
std::string AdsCheckPage::StateText() const {
    std::string s = std::string("Network: ") + (Reachable() ? "reachable" : "offline");
    s += std::string("   Adapter: ") + (!Adapter()                  ? "not in this scene"
                                        : Adapter()->adsInitialized ? "initialized"
                                                                    : "starting");
    if (const GDPRAndATT* g = GDPRAndATT::Instance)
        s += std::string("   Consent: ") + (g->formOpen() ? "asking" : "answered");
    if (const AdManager* m = AdManager::instance; m && m->M_Ad_Configs)
        s += std::string("   Advertisements: ") + (m->M_Ad_Configs->IsAdsOn == 1 ? "on" : "off");
    s += "   Rewards completed: " + std::to_string(rewardsSeen_);
    return s;
}

// The cover has no counter, so being up stands for a count of 1 and being down for 0. That lets
// Update detect a rise from 0 to 1 just as it does for a format's running total.
int AdsCheckPage::ShownCount(Row r) const {
    if (r == Row::LoadingCover) return CoverUp() ? 1 : 0;
    const AdNetworkController_Single* n = Net();
    return n ? n->shownCount[static_cast<size_t>(FormatOf(r))] : 0;
}

// The first matching condition wins: a row whose switch is off reads "switched off" even when an
// advertisement is loaded or showing, and a full-screen one on screen is reported before its
// loaded state. With the switch on, nothing loaded and a request running, the row reads
// "loading...".
std::string AdsCheckPage::RowState(Row r) const {
    if (r == Row::LoadingCover) {
        if (!Cover()) return "not in this scene";
        return CoverUp() ? "on screen" : "ready";
    }
    const AdNetworkController_Single* n = Net();
    if (!n) return "no advertisement controller";
    const Format f = FormatOf(r);
    std::string s;
    const ads::Creative* up = AdScreens::instance ? AdScreens::instance->showing() : nullptr;
    if (!SwitchOn(r))
        s = "switched off";
    else if (IsFullScreenRow(r) && up && up->format == f)
        s = "on screen";
    else if (Loaded(*n, r))
        s = IsFullScreenRow(r) ? "loaded" : "on screen";
    else if (n->loading(f))
        s = "loading...";
    else
        s = IsFullScreenRow(r) ? "not loaded" : "not shown";
    return s + "   (shown " + std::to_string(ShownCount(r)) + ")";
}

void AdsCheckPage::Update() {
    if (pending_) {
        // Looks for a rise, not a nonzero count, because the format may have been shown before:
        // with 3 recorded, only 4 or more means this show came up. It is tested before the time
        // limit, so a show first noticed on a late frame still counts.
        if (ShownCount(pendingRow_) > pendingCount_) {
            pending_ = false;
            last_ = pendingWhat_ + ": shown";
        } else if (Time::unscaledTimeAsDouble() - pendingAt_ > kShowWait) {
            pending_ = false;
            last_ = pendingWhat_ + ": not shown (" + pendingWhy_ + ")";
        }
    }
    SetSampleText(StateTxt, StateText());
    // Relies on the Row values running from 0 to kRows - 1 in the order of RowTxt.
    for (int i = 0; i < kRows; ++i)
        SetSampleText(RowTxt[static_cast<size_t>(i)], RowState(static_cast<Row>(i)));
    SetSampleText(LastTxt, last_);
}

// Must run before the adapter is called: a show that came up at once would otherwise already be in
// pendingCount_, and Update would wait for a further rise and report a failure.
void AdsCheckPage::Pending(Row r, const std::string& what) {
    pending_ = true;
    pendingRow_ = r;
    pendingCount_ = ShownCount(r);
    pendingAt_ = Time::unscaledTimeAsDouble();
    pendingWhat_ = what;
    last_ = what + "...";
    // Why it would not come up is judged as it was asked for: the adapter asks for the next
    // advertisement at once, so a moment later the format may well be loaded again.
    if (!Reachable())
        pendingWhy_ = "no network";
    else if (!SwitchOn(r))
        pendingWhy_ = "its remote switch is off";
    else if (IsFullScreenRow(r) && Net() && !Loaded(*Net(), r))
        pendingWhy_ = "nothing loaded yet";
    else if (r == Row::Interstitial)
        pendingWhy_ = "held back by the pacing: the first level or the delay between two";
    else
        pendingWhy_ = "the network did not serve one";
}

void AdsCheckPage::Request(Row r) {
    AdNetworkController_Single* n = Net();
    if (!n) {
        last_ = "No advertisement controller in this scene";
        return;
    }
    switch (r) {
        case Row::Interstitial:
            n->RequestAndLoadInterstitialAd();
            break;
        case Row::Rewarded:
            n->RequestAndLoadRewardedAd();
            break;
        case Row::RewardedInterstitial:
            n->RequestAndLoadRewardedInterstitialAd();
            break;
        case Row::AppOpen:
            // The adapter's own follow-up of a closed app-open advertisement stays in place.
            n->RequestAndLoadAppOpen([] {
                if (AD_Wrapper* a = Adapter()) a->LoadAnalytics();
            });
            break;
        case Row::Banner:
        case Row::Mrec:
        case Row::LoadingCover:
            Show(r);
            return;  // a view is requested by showing it
    }
    // Drops a show still being waited for, since its timeout would replace this message with "not
    // shown".
    pending_ = false;
    last_ = std::string("Requested: ") + RowName(r);
}

void AdsCheckPage::Show(Row r) {
    AD_Wrapper* a = Adapter();
    if (!a) {
        last_ = "No advertisement adapter in this scene";
        return;
    }
    Pending(r, std::string("Show ") + RowName(r));
    Ref<AdsCheckPage> self(this);
    // The reward may arrive after the page has been destroyed, so the callback holds a Ref and
    // counts only if the page is still there.
    auto paid = [self] {
        if (AdsCheckPage* p = self.get()) ++p->rewardsSeen_;
    };
    switch (r) {
        case Row::Interstitial:
            a->ShowInterstitial();
            break;
        case Row::Rewarded:
            a->ShowRewarded(paid);
            break;
        case Row::RewardedInterstitial:
            a->ShowRewardedInterstitial(paid);
            break;
        case Row::AppOpen:
            a->ShowAppOpen();
            break;
        case Row::Banner:
            a->ShowBanner(AD_Wrapper::BottomBanner(), {});
            break;
        // At the right edge of the page, clear of its buttons.
        case Row::Mrec:
            a->ShowMREC({{1, 0.5f}, {-16, -20}, {0, 0}});
            break;
        case Row::LoadingCover:
            a->ShowFakeLoading(false);
            break;
    }
}

void AdsCheckPage::Hide(Row r) {
    AD_Wrapper* a = Adapter();
    if (!a) return;
    // Without this, hiding a banner within 1.5 seconds of asking for it could let Update overwrite
    // the message below.
    pending_ = false;
    if (r == Row::Banner) a->HideBanner();
    if (r == Row::Mrec) a->HideMREC();
    last_ = std::string("Hidden: ") + RowName(r);
}

void AdsCheckPage::BackClick() {
    // The check's views do not follow the player back to the menu.
    if (AD_Wrapper* a = Adapter()) {
        if (Net() && Net()->IsMrecOnScreen()) a->HideMREC();
    }
    LoadSampleScene("MenuSample");
}

}  // namespace tb
