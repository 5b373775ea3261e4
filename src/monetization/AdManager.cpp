/*
 * Takes the game from its first scene to the menu behind a loading bar, then answers page and
 * action events from the front end, mostly by opening pop-ups through AdManagerHooks. Awake
 * publishes the object as `instance` and fills the Monetization callbacks; Start sets the rotation
 * positions, begins the menu load and resumes unpaid social rewards. Page events reach RunActions,
 * which decides from M_Ad_Configs what to open, so that object must be set before Start. The
 * advertisement methods here write log lines, move rotation positions and hold the reward
 * callback. Coins for social pages are recorded as owed before a short wait and cleared in the
 * transaction that pays them, so they survive a restart.
 */
#include "monetization/AdManager.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "frontend/Monetization.h"
#include "level/StoreManager.h"
#include "monetization/AdManagerHooks.h"
#include "monetization/MonetizationReport.h"
#include "monetization/PublisherLinks.h"
#include "monetization/ToastHandler.h"
#include "monetization/XMLReader.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/SettingsStore.h"
#include "platform/Time.h"
#include "platform/services/AppServices.h"
#include "platform/services/WebService.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace tb {

namespace {

bool Contains(const std::vector<int>& list, int v) {
    return std::find(list.begin(), list.end(), v) != list.end();
}

const char* Flag(bool b) {
    return b ? "True" : "False";
}

// The front end names its pages with an enumeration of its own.
AdEnums::PageType FromFrontEnd(tb::PageType p) {
    switch (p) {
        case tb::PageType::Menu:
            return AdEnums::PageType::Menu;
        case tb::PageType::LvlSelection:
            return AdEnums::PageType::LvlSelection;
        case tb::PageType::Upgrade:
            return AdEnums::PageType::Upgrade;
        case tb::PageType::LCPage:
            return AdEnums::PageType::LCPage;
        case tb::PageType::LFPage:
            return AdEnums::PageType::LFPage;
        case tb::PageType::InGame:
            return AdEnums::PageType::InGame;
    }
    // Reached only by a value outside the enumerators handled above, which then counts as the
    // menu.
    return AdEnums::PageType::Menu;
}

}  // namespace

// --- start-up and scenes -----------------------------------------------------------------------

void AdManager::Awake() {
    instance = this;
    Register();
    if (M_Ad_Configs) {
        // Puts the last advertisement one full delay into the past: with an AdDelay of 30 the time
        // is -30, so at clock 0 the delay has already run out.
        M_Ad_Configs->LastAdShownTime = -static_cast<float>(M_Ad_Configs->AdDelay);
        M_Ad_Configs->MenuAdUrl = PromotionUrl(m_publisher, Game_Category);
    }
    InitValues();
    // The three callbacks look up `instance` on each call instead of capturing `this`, so a call
    // that comes when no controller exists does nothing.
    Monetization::runActions = [](tb::PageType page, int level, int score) {
        if (instance) instance->RunActions(FromFrontEnd(page), level, score);
    };
    Monetization::toast = [](const std::string& text) {
        if (instance) instance->ShowToast(text);
    };
    Monetization::privacyPolicy = [] {
        if (instance) instance->PrivayPolicyClick();
    };
}

void AdManager::OnEnable() {
    // OnSceneLoaded takes the loading screen down, so this subscription has to be in place before
    // the menu scene finishes loading.
    if (Engine* e = Engine::Current())
        Listen(e->scenes().sceneLoaded,
               [this](Object*, const SceneLoadedArgs& a) { OnSceneLoaded(a.scene); });
}

void AdManager::OnDisable() {
    if (M_Ad_Configs) M_Ad_Configs->InitValues();
}

void AdManager::OnDestroy() {
    Unregister();
    // Only the controller that still holds `instance` clears the callbacks. If another one has
    // taken over in its Awake, they already serve that one and must stay.
    if (instance == this) {
        instance = nullptr;
        Monetization::runActions = nullptr;
        Monetization::toast = nullptr;
        Monetization::privacyPolicy = nullptr;
    }
}

// Resets the two once-only guards: IsMenuLoaded stops a second menu load, and IsMenuAdShown stops
// the menu advertisement from opening again on a later visit to the menu.
void AdManager::InitValues() {
    IsMenuLoaded = false;
    IsMenuAdShown = false;
    if (Upgrades_N_Camera) Upgrades_N_Camera->SetActive(false);
}

void AdManager::Start() {
    log::Info("AdManager Start");
    AppServices::SetSleepTimeout(AppServices::kNeverSleep);
    SetInitialAdIndex();
    // The bar first creeps by itself towards this random point between 30 and 70 %. Update draws
    // it up to there, and LoadScene draws it once the real progress has passed the same point.
    DummyLoadingvalue = Random::Range(0.3f, 0.7f);
    DummyLoadingPercentage = FinalLoadingPercentage = 0;
    if (Loading) Loading->SetActive(true);
    LoadFirstScene();
    // SessionCount holds the number of earlier sessions, so it is 0 in the very first one, while
    // the stored value is already one higher for the next start.
    SessionCount = Prefs::GetInt("SessionCount", 0);
    Prefs::SetInt("SessionCount", SessionCount + 1);
    PayOwedSocialRewards();
    gameObject()->setName("AdManager");
}

// Leaves the loading screen visible only when the menu still has to be loaded. Without a menu
// picture the opening waits 3 seconds, and RestartOpenMenuScene can replace that wait while it is
// pending.
void AdManager::LoadFirstScene() {
    if (Loading) Loading->SetActive(false);
    if (IsMenuLoaded) return;
    if (Loading) Loading->SetActive(true);
    RestartOpenMenuScene(MenuAdTexture ? 0.f : 3.f, false);
}

void AdManager::RestartOpenMenuScene(float waitTime, bool IsFromXml) {
    // Stopping the earlier routine keeps at most one opening pending, so a new wait replaces the
    // old one instead of running beside it.
    if (OpenMenuRoutine) StopRoutine(OpenMenuRoutine);
    OpenMenuRoutine = StartRoutine("OpenMenuScene", OpenMenuScene(waitTime, IsFromXml));
}

Routine AdManager::OpenMenuScene(float waitTime, bool /*IsFromXml*/) {
    co_await Wait(waitTime);
    // Checked after the wait, because the flag may have changed meanwhile. It is set when the load
    // starts, not when it ends, which is enough to keep a second routine from loading the scene
    // again.
    if (!IsMenuLoaded) {
        log::Info("------------- LoadScene call");
        StartRoutine("LoadScene", LoadScene());
        IsMenuLoaded = true;
    }
}

Routine AdManager::LoadScene() {
    Engine* e = Engine::Current();
    if (!e) co_return;
    MonetizationReport::menuLoadStartedAt = Time::timeAsDouble();
    // Scene 1 in the build order is the menu; scene 0 is the one this controller starts in.
    const std::shared_ptr<AsyncOperation> op = e->scenes().LoadSceneAsync(1);
    if (!op) co_return;
    while (!op->isDone()) {
        FinalLoadingPercentage = op->progress();
        // Real progress is drawn only beyond the point the creeping bar aims for, so a low first
        // reading does not pull the bar back. With a point of 0.5, a progress of 0.2 is stored but
        // not shown.
        if (FinalLoadingPercentage > DummyLoadingvalue) ShowProgress(FinalLoadingPercentage);
        co_await NextFrame();
    }
}

void AdManager::Update() {
    // The creep ends as soon as either value reaches the chosen point. It goes by updates and not
    // by time: a point of 0.5 takes about 500 of them at 0.001 each.
    if (FinalLoadingPercentage < DummyLoadingvalue && DummyLoadingPercentage < DummyLoadingvalue) {
        DummyLoadingPercentage += 0.001f;
        ShowProgress(DummyLoadingPercentage);
    }
}

void AdManager::ShowProgress(float value) {
    // A hair over the value, so 0.29 built from many small steps still reads 29 %.
    const int percent = static_cast<int>(std::floor(value * 100.f + 1e-3f));
    if (LoadingTxt) LoadingTxt->text = "Loading " + std::to_string(percent) + "%";
    // The fill is limited to the range 0 to 1, while the text above shows the value as it came.
    if (LoadingBar) LoadingBar->fillAmount = std::clamp(value, 0.f, 1.f);
}

void AdManager::OnSceneLoaded(const SceneInfo& scene) {
    // Index 0 is the first scene, where the loading screen has to stay up.
    if (scene.buildIndex < 1) return;
    IsShowLaunchAppOpenAdFirstTime = false;
    // Input through EventSystemObj is switched off only together with a visible loading screen, so
    // later scene loads leave it as it is.
    if (Loading && Loading->activeSelf()) {
        log::Info("----- Loading Active");
        Loading->SetActive(false);
        if (EventSystemObj) EventSystemObj->SetActive(false);
    }
}

std::string AdManager::PromotionUrl(e_publisher publisher, GameCategory category) const {
    const int p = static_cast<int>(publisher);
    const std::string name = Name(category);
    // An empty result means that there is no document to ask for: the publisher lies outside the
    // host table, its host is empty, or the category has no name.
    if (p < 0 || p >= static_cast<int>(PromotionHosts.size()) || name.empty()) return "";
    const std::string& host = PromotionHosts[static_cast<size_t>(p)];
    if (host.empty()) return "";
    // Nothing is put between host and path, so a host entry has to end with a slash: "h/" and the
    // name "X" give "h/PromotionXmls/X.xml". This one publisher keeps its documents a folder
    // deeper.
    if (publisher == e_publisher::Orchardpine) return host + "PromotionXmls/Orchardpine/" + name + ".xml";
    return host + "PromotionXmls/" + name + ".xml";
}

std::string AdManager::PromotionHost() const {
    const int p = static_cast<int>(m_publisher);
    return p >= 0 && p < static_cast<int>(PromotionHosts.size()) ? PromotionHosts[static_cast<size_t>(p)]
                                                                 : "";
}

// --- page and action hooks ---------------------------------------------------------------------

void AdManager::FirstRewardedRequest() {
    // Both RunActions overloads come through here, so the first event after the settings have been
    // read makes the one early request. When IsRwdAdBreakEnabled is 1 the request is left to
    // ShowRewardVideoWithCallback.
    const bool read = XMLReader::Instance && XMLReader::Instance->IsXmlDataLoaded;
    if (read && M_Ad_Configs->IsRwdAdBreakEnabled != 1 && !RequestRwdFirstTime) {
        RequestRewardVideo();
        RequestRwdFirstTime = true;
    }
}

void AdManager::RunActions(PageType CurrentPage, int LvlNo, int score) {
    const int page = static_cast<int>(CurrentPage);
    // The page number is used as an index into M_Ad_BannerAtPage below, so the order of PageType
    // and the order of that table must agree.
    if (!M_Ad_Configs || page < 0 || page >= kPageTypes) {
        log::Error("------- RunActions: page {} has no entry in the banner table", page);
        return;
    }
    CurrentLevel = LvlNo;
    IsShowBannerAd = M_Ad_Configs->M_Ad_BannerAtPage[static_cast<size_t>(page)].IsActive;
    log::Info("------- RunActions pageType={} level={}", Name(CurrentPage), LvlNo);
    ++MonetizationReport::pageCounts[Name(CurrentPage)];
    FirstRewardedRequest();
    switch (CurrentPage) {
        case PageType::Menu:
            // The menu advertisement needs its picture and opens once until InitValues resets the
            // flag. It forces the banner to stay hidden, which the next menu visit or the InGame
            // page lifts again.
            if (M_Ad_Configs->IsMenuAdOn == 1 && !IsMenuAdShown && MenuAdTexture) {
                log::Info("Menu show menu ad");
                IsForceHideBannerAd = true;
                AdManagerHooks::Call("the menu advertisement page", AdManagerHooks::openMenuAdPage);
                IsMenuAdShown = true;
            } else {
                log::Info("BBBBBBB Menu check banner ad");
                IsForceHideBannerAd = false;
                // Timed gifts are looked at only when the menu advertisement does not open, so the
                // two do not appear on top of each other.
                CheckNDisplayReopenPopups();
            }
            break;
        case PageType::LvlSelection:
            CountNavigation("LevelsPageNavigationCount");
            break;
        case PageType::Upgrade:
            CountNavigation("UpgradePageNavigationCount");
            break;
        case PageType::InGame:
            IsForceHideBannerAd = false;
            break;
        case PageType::LCPage:
            CheckAndDisplayLCpopUp(LvlNo);
            break;
        case PageType::LFPage:
            CheckAndDisplayLFpopUp(LvlNo);
            break;
        case PageType::Pause:
        case PageType::Settings:
        case PageType::Store:
        case PageType::Loading:
            break;
    }
    // Comes after the switch because the cases above may change IsForceHideBannerAd, which this
    // call reads.
    CheckNShowBannerAd();
}

// A missing key counts as 1, so the first visit stores 2 and leaves PageNavigateCount at 2. Each
// page has its own key but they share the field, which therefore holds the count of the page
// visited last.
void AdManager::CountNavigation(const char* key) {
    PageNavigateCount = Prefs::GetInt(key, 1);
    Prefs::SetInt(key, PageNavigateCount + 1);
    PageNavigateCount += 1;
}

void AdManager::RunActions(Actiontype CurrentAction, int LvlNo, int score) {
    const int action = static_cast<int>(CurrentAction);
    if (!M_Ad_Configs || action < 0 || action >= kActiontypes) {
        log::Error("------- RunActions: action {} has no entry in the action table", action);
        return;
    }
    CurrentLevel = LvlNo;
    log::Info("------- RunActions ActionType={} level={} index={}", Name(CurrentAction), LvlNo, action);
    log::Info("RRRRRRRRRRR IsXml loaded={}",
              Flag(XMLReader::Instance && XMLReader::Instance->IsXmlDataLoaded));
    FirstRewardedRequest();
    Ad_ButtonAction& entry = M_Ad_Configs->M_Ad_ButtonAction[static_cast<size_t>(action)];
    if (entry.IsActive) {
        ShowAd();
        // The launch entry is switched off in the settings object itself, so a later launch action
        // finds it inactive unless the settings are filled again.
        if (CurrentAction == Actiontype::Launch_Ad) entry.IsActive = false;
    }
}

void AdManager::CheckNDisplayReopenPopups() {
    // Both time keepers are required even if just one gift is switched on, because both are asked
    // before anything is decided.
    if (!AdManagerHooks::hoursSinceDailyGift || !AdManagerHooks::hoursSinceOfflineEarnings) {
        log::Info("---- the timed gifts' time keeper is not in the game yet: skipped");
        return;
    }
    const double offline = AdManagerHooks::hoursSinceOfflineEarnings();
    const double daily = AdManagerHooks::hoursSinceDailyGift();
    // The daily gift goes first and the return keeps it to one page. With both designs on, 25
    // hours since the daily gift and 3 since the offline earnings open the daily gift only; 5 and
    // 3 open the offline earnings with 3.
    if (Ad_Configs::IsOn(M_Ad_Configs->DailyGiftsPopDesign) && daily >= 24.0) {
        AdManagerHooks::Call("the daily gift page", AdManagerHooks::openDailyGift);
        return;
    }
    if (Ad_Configs::IsOn(M_Ad_Configs->OfflineEarningsPopDesign) && offline >= 1.0)
        AdManagerHooks::Call("the offline earnings page", AdManagerHooks::openOfflineEarnings, offline);
}

void AdManager::CheckAndDisplayLCpopUp(int LvlNo) {
    if (!isWifi_OR_Data_Availble()) return;
    const Ad_Configs& c = *M_Ad_Configs;
    log::Info("Check And Display LCPopUp LvlNo={}", LvlNo);
    std::string list;
    for (const int l : c.WatchToUnlockPopList_LC) list += std::to_string(l) + " ";
    log::Info("---- WatchToUnlockPopList_LC={}", list);
    // A level that is in both lists gets the gift box only.
    if (Ad_Configs::IsOn(c.GiftBoxPopDesign) && Contains(c.GiftPopInLevels, LvlNo)) {
        AdManagerHooks::Call("the gift box pop-up", AdManagerHooks::openGiftBox);
        return;
    }
    // Once UpgradeSingleItemWatch holds anything but 0, this pop-up no longer opens; a missing key
    // counts as 0.
    if (Ad_Configs::IsOn(c.WatchToUnlockPopDesign) && Contains(c.WatchToUnlockPopList_LC, LvlNo) &&
        Prefs::GetInt("UpgradeSingleItemWatch", 0) == 0)
        AdManagerHooks::Call("the watch-to-unlock pop-up", AdManagerHooks::openWatchToUnlock);
}

void AdManager::CheckAndDisplayLFpopUp(int LvlNo) {
    if (!isWifi_OR_Data_Availble()) return;
    const Ad_Configs& c = *M_Ad_Configs;
    // The same conditions as after a completed LCPage check, but with the LF list and without a
    // gift box before it.
    if (Ad_Configs::IsOn(c.WatchToUnlockPopDesign) && Contains(c.WatchToUnlockPopList_LF, LvlNo) &&
        Prefs::GetInt("UpgradeSingleItemWatch", 0) == 0)
        AdManagerHooks::Call("the watch-to-unlock pop-up", AdManagerHooks::openWatchToUnlock);
}

bool AdManager::CheckAndDisplayRateNSharePopUp(int LvlNo) {
    log::Info("---- Check And Display RatePopup Lvno={}", LvlNo);
    const bool online = isWifi_OR_Data_Availble();
    // Rating has precedence: a level in both lists reaches the share pop-up only after IsRated has
    // changed from "false", which is also what a missing key reads as.
    if (online && Contains(M_Ad_Configs->RatingPopInLevels, LvlNo) &&
        Prefs::GetString("IsRated", "false") == "false")
        log::Info("---- Check And Display RatePopup before check ratepop");
    else if (online && Contains(M_Ad_Configs->SharingPopInLevels, LvlNo))
        ShowSharePopUp();
    // The result is false on every path, so it does not tell the caller whether the share pop-up
    // was opened.
    return false;
}

// --- the controller's own advertisement hooks ---------------------------------------------------

void AdManager::ShowAd() {
    log::Info("------------- ShowAd currentlevel={}", CurrentLevel);
}

void AdManager::CheckNShowBannerAd() {
    log::Info(" BBBBBB Check NShowBannerAd IsShowBannerAd={}::IsForceHideBannerAd={}", Flag(IsShowBannerAd),
              Flag(IsForceHideBannerAd));
}

void AdManager::hideBannerAd() {
    log::Info("--- AdManager HideBanner Ad");
}

void AdManager::RequestRewardVideo() {
    const std::vector<int>& list = M_Ad_Configs->RotationVideoAdsList;
    // The rotation position is 0 even for an empty list, so it has to be checked against the size
    // before it is used.
    const bool at = AdIndexAtVideoRAdsList >= 0 && AdIndexAtVideoRAdsList < static_cast<int>(list.size());
    log::Info("RRRRRRRRRRR  RequestRewardVideo Index={}",
              at ? std::to_string(list[static_cast<size_t>(AdIndexAtVideoRAdsList)]) : std::string("none"));
}

void AdManager::ShowRewardVideoWithCallback(RewardVideoCallback SuccessCallback) {
    // Only one callback is held: a new call replaces an earlier one that has not been answered
    // yet.
    RewardSuccessEvent = std::move(SuccessCallback);
    if (M_Ad_Configs->IsRwdAdBreakEnabled == 1) RequestRewardVideo();
}

void AdManager::VideoWatchedSuccessfully(bool isRewarded) {
    if (!RewardSuccessEvent) return;
    // Moved out and cleared before the call, so the callback may ask for another reward video
    // without having its new registration wiped afterwards. A second report for the same video
    // finds nothing to call.
    RewardVideoCallback callback = std::move(RewardSuccessEvent);
    RewardSuccessEvent = nullptr;
    callback(isRewarded);
}

// --- rotation bookkeeping ------------------------------------------------------------------------

namespace {
// Entry i of the priority list; a list too short for it counts as "always the first network".
int Priority(const std::vector<int>& p, size_t i) {
    return i < p.size() ? p[i] : 1;
}
// Steps round the list: with three entries 0, 1, 2 is followed by 0 again. A position of -1 gives
// 0, and so does an empty list, which avoids a division by zero.
int Next(int position, const std::vector<int>& list) {
    return list.empty() ? 0 : (position + 1) % static_cast<int>(list.size());
}
}  // namespace

void AdManager::setNextInterstitialAdIndex() {
    const Ad_Configs& c = *M_Ad_Configs;
    // A position of -1 means that the rotation has not started. A priority of 1 pins it to the
    // first entry; other values step on. Entry 0 of the priority list is for videos, 1 for
    // interstitials and 2 for banners.
    if (AdIndexAtRAdsList == -1 || Priority(c.AdPriorityList, 1) == 1)
        AdIndexAtRAdsList = 0;
    else
        AdIndexAtRAdsList = Next(AdIndexAtRAdsList, c.RotationAdsList);
}

void AdManager::setNextVideoAdIndex() {
    const Ad_Configs& c = *M_Ad_Configs;
    if (AdIndexAtVideoRAdsList == -1 || Priority(c.AdPriorityList, 0) == 1)
        AdIndexAtVideoRAdsList = 0;
    else
        AdIndexAtVideoRAdsList = Next(AdIndexAtVideoRAdsList, c.RotationVideoAdsList);
}

void AdManager::SetBannerAdIndex() {
    const Ad_Configs& c = *M_Ad_Configs;
    // The same rule as for the other two formats, written the other way round: a missing third
    // priority also keeps the banner at the first entry.
    if (AdIndexAtBannerAdsList != -1 && c.AdPriorityList.size() > 2 && c.AdPriorityList[2] != 1)
        AdIndexAtBannerAdsList = Next(AdIndexAtBannerAdsList, c.RotationBannerAdsList);
    else
        AdIndexAtBannerAdsList = 0;
}

// Moves the video position as it searches. With priority 1 it scans from the start for the first
// entry other than Value and leaves the position alone if there is none. Otherwise it takes
// exactly one step and judges only that entry: for the list 3, 5 at position 0, Value 3 gives
// position 1 and true, Value 5 gives position 1 and false.
bool AdManager::IsOtherAdNetworkAvailable(int Value) {
    const std::vector<int>& list = M_Ad_Configs->RotationVideoAdsList;
    if (Priority(M_Ad_Configs->AdPriorityList, 0) == 1) {
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i] != Value) {
                AdIndexAtVideoRAdsList = static_cast<int>(i);
                return true;
            }
        return false;
    }
    if (list.empty()) return false;
    AdIndexAtVideoRAdsList = Next(AdIndexAtVideoRAdsList, list);
    return list[static_cast<size_t>(AdIndexAtVideoRAdsList)] != Value;
}

void AdManager::SetDefaultValues() {
    IsForceHideBannerAd = true;
    AdIndexAtRAdsList = AdIndexAtVideoRAdsList = AdIndexAtBannerAdsList = -1;
    M_Ad_Configs->LastAdShownTime = -static_cast<float>(M_Ad_Configs->AdDelay);
}

void AdManager::SetInitialAdIndex() {
    // Must come first: it sets the positions to -1, which makes each of the three calls below
    // settle on 0 instead of stepping on.
    SetDefaultValues();
    setNextInterstitialAdIndex();
    setNextVideoAdIndex();
    SetBannerAdIndex();
}

// --- rewards, links and messages -----------------------------------------------------------------

void AdManager::Share(int /*rewardCoins*/) {
    AdManagerHooks::Call("the share sheet", AdManagerHooks::nativeShareLink);
}

namespace {
// The services of the follow-us panel: the flag that the page was opened, and the coins owed for
// it until they are in the wallet.
struct SocialService {
    const char* usedKey;
    const char* owedKey;
};
// These keys are stored on the player's device, so renaming one would lose a recorded visit or
// coins still owed.
constexpr SocialService kSocialServices[] = {
    {"FacebookUsed", "FacebookRewardOwed"},
    {"YoutubeUsed", "YoutubeRewardOwed"},
    {"TwitterUsed", "TwitterRewardOwed"},
    {"InstagramUsed", "InstagramRewardOwed"},
};
constexpr float kSocialRewardDelay = 2.0f;

const char* OwedKey(std::string_view usedKey) {
    for (const SocialService& s : kSocialServices)
        if (usedKey == s.usedKey) return s.owedKey;
    return nullptr;
}
}  // namespace

void AdManager::OpenSocialPage(const std::string& address, const char* usedKey, int rewardCoins) {
    AppServices::OpenURL(address);
    // Null when there is no reward or the flag is not in the table, and then no debt is recorded.
    const char* owedKey = rewardCoins >= 1 ? OwedKey(usedKey) : nullptr;
    {
        // The flag and the coins owed for it are stored together: a game that ends before the
        // coins arrive pays them at its next start, and one that pays them never pays again.
        StoreTransaction follow;
        Prefs::SetString(usedKey, "true");
        // Adds to what is still owed: a second visit before the first is paid turns 50 into 100,
        // and each of the two routines then pays its own 50. The sum is made in 64 bits and capped
        // at INT_MAX, and a negative stored value counts as 0.
        if (owedKey)
            Prefs::SetInt(owedKey,
                          static_cast<int>(std::min<int64_t>(
                              int64_t{std::max(0, Prefs::GetInt(owedKey, 0))} + rewardCoins, INT_MAX)));
        follow.Commit();
    }
    if (rewardCoins >= 1)
        StartRoutine("AddCoinsWithDelay", AddCoinsWithDelay(kSocialRewardDelay, rewardCoins,
                                                            RewardDescType::Sharing, owedKey ? owedKey : ""));
}

void AdManager::PayOwedSocialRewards() {
    for (const SocialService& s : kSocialServices) {
        // The whole debt of a service is paid in one go, even if several visits built it up. The
        // key is not touched here, so a game that ends during the wait still owes it at the next
        // start.
        const int owed = Prefs::GetInt(s.owedKey, 0);
        if (owed <= 0) continue;
        log::Info("---- {} coins for '{}' were not paid before the game ended: they come now", owed,
                  s.usedKey);
        StartRoutine("AddCoinsWithDelay",
                     AddCoinsWithDelay(kSocialRewardDelay, owed, RewardDescType::Sharing, s.owedKey));
    }
}

void AdManager::YoutubeSubscribe(int rewardCoins) {
    OpenSocialPage(publisher::kYoutube, "YoutubeUsed", rewardCoins);
}
void AdManager::TwitterFollow(int rewardCoins) {
    OpenSocialPage(publisher::kTwitter, "TwitterUsed", rewardCoins);
}
void AdManager::FBLike(int rewardCoins) {
    OpenSocialPage(publisher::kFacebook, "FacebookUsed", rewardCoins);
}
void AdManager::InstagramFollow(int rewardCoins) {
    OpenSocialPage(publisher::kInstagram, "InstagramUsed", rewardCoins);
}

Routine AdManager::AddCoinsWithDelay(float waitTime, int coins, RewardDescType TypeofDesc,
                                     std::string owedKey) {
    // The key is taken as a string by value because the routine goes on after its caller has
    // returned.
    co_await Wait(waitTime);
    // The coins and the end of what is owed for them are stored together.
    StoreTransaction pay;
    if (!owedKey.empty()) {
        // Read after the wait, so payments made meanwhile count. With 50 coins to pay and 30 owed,
        // 30 are paid and 0 remain; a routine that finds 0 owed pays nothing.
        const int owed = std::max(0, Prefs::GetInt(owedKey, 0));
        coins = std::min(coins, owed);  // already paid (or never owed): nothing more
        Prefs::SetInt(owedKey, owed - coins);
    }
    if (coins > 0) {
        // The hook runs inside the open transaction, so it has to add the coins before it returns
        // if they are to be stored together with the lowered debt.
        if (AdManagerHooks::addCoins) {
            AdManagerHooks::addCoins(coins, TypeofDesc);
        } else {
            // Until the reward pop-ups are in the game, the reward goes straight into the wallet.
            log::Info("---- the reward hook is not in the game yet: {} coins go to the wallet", coins);
            StoreManager::ADDCOINS(coins);
        }
    }
    pay.Commit();
}

void AdManager::ShowSharePopUp() {
    AdManagerHooks::Call("the share pop-up", AdManagerHooks::openSharePopUp);
}
void AdManager::ShowSocialBtns() {
    AdManagerHooks::Call("the social buttons panel", AdManagerHooks::showSocialBtns);
}
void AdManager::HideSocialBtns() {
    AdManagerHooks::Call("the social buttons panel", AdManagerHooks::hideSocialBtns);
}

void AdManager::ShowMoreGames() {
    const int p = static_cast<int>(m_publisher);
    // A publisher without an entry in the page table opens nothing.
    if (p >= 0 && p < static_cast<int>(publisher::kDeveloperPages.size()))
        AppServices::OpenURL(publisher::kDeveloperPages[static_cast<size_t>(p)]);
}

void AdManager::PrivayPolicyClick() {
    AppServices::OpenURL(publisher::kPrivacyPolicy);
}

void AdManager::ShowToast(const std::string& msg) {
    log::Info("--------------------- show msg 11111");
    if (ToastHandler::Instance) ToastHandler::Instance->ShowToast(msg);
}

bool AdManager::isWifi_OR_Data_Availble() const {
    const WebService* web = WebService::Current();
    // Without a web service the game counts as offline, which keeps the level pop-ups that ask
    // this closed.
    return web && web->IsReachable();
}

}  // namespace tb
