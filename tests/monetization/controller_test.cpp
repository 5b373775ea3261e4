// The controller's hooks: the page table, the action table, the pop-up decisions, the rotation
// of networks, the social links and their delayed reward, and the toast.
#include <memory>
#include <type_traits>
#include <variant>

#include "MonetizationFixture.h"
#include "monetization/ToastHandler.h"
#include "platform/render/Texture.h"
#include "platform/services/AppServices.h"
#include "platform/ui/Text.h"

namespace tb {
namespace {

using tbtest::Controller;
using Page = AdManager::PageType;

// The later pop-ups as fakes that count their openings.
struct Popups {
    int daily = 0, gift = 0, watch = 0, menuAd = 0, share = 0;
    std::vector<double> offline;
    double dailyHours = 0, offlineHours = 0;
    Popups() {
        AdManagerHooks::hoursSinceDailyGift = [this] { return dailyHours; };
        AdManagerHooks::hoursSinceOfflineEarnings = [this] { return offlineHours; };
        AdManagerHooks::openDailyGift = [this] { ++daily; };
        AdManagerHooks::openOfflineEarnings = [this](double h) { offline.push_back(h); };
        AdManagerHooks::openGiftBox = [this] { ++gift; };
        AdManagerHooks::openWatchToUnlock = [this] { ++watch; };
        AdManagerHooks::openMenuAdPage = [this] { ++menuAd; };
        AdManagerHooks::openSharePopUp = [this] { ++share; };
    }
};

TEST(RunActions, TheMenuOffersTheTimedGiftsByTheirSpans) {
    struct Case {
        double daily, offline;
        int dailyOpens;
        std::vector<double> offlineOpens;
    } cases[] = {
        {25, 3, 1, {}},      // both due: only the daily gift
        {5, 1.0, 0, {1.0}},  // offline exactly one hour
        {23.9, 0.99, 0, {}},
        {-3, -3, 0, {}},  // clock set back
    };
    for (const Case& k : cases) {
        Controller c;
        Popups p;
        p.dailyHours = k.daily;
        p.offlineHours = k.offline;
        c.manager->RunActions(Page::Menu, 1, 0);
        EXPECT_EQ(p.daily, k.dailyOpens) << k.daily;
        EXPECT_EQ(p.offline, k.offlineOpens) << k.daily;
        EXPECT_FALSE(c.manager->IsForceHideBannerAd);
    }
    // Switched off by its design value, a pop-up never opens.
    Ad_Configs::Authored off;
    off.DailyGiftsPopDesign = 0.5f;
    Controller c("file:///nowhere/", false, off);
    Popups p;
    p.dailyHours = 30;
    p.offlineHours = 2;
    c.manager->RunActions(Page::Menu, 1, 0);
    EXPECT_EQ(p.daily, 0);
    EXPECT_EQ(p.offline, std::vector<double>{2});
}

TEST(RunActions, TheMenuAdvertisementShowsOnceAfterItsPictureArrived) {
    {
        Controller c;
        Popups p;
        p.dailyHours = 30;
        c.manager->RunActions(Page::Menu, 1, 0);  // no picture yet: the daily gift
        EXPECT_EQ(p.menuAd, 0);
        EXPECT_EQ(p.daily, 1);
        c.manager->MenuAdTexture = std::make_shared<Texture>(4, 4);
        c.manager->RunActions(Page::Menu, 1, 0);
        EXPECT_EQ(p.menuAd, 1);
        EXPECT_TRUE(c.manager->IsForceHideBannerAd);
        EXPECT_TRUE(c.manager->IsMenuAdShown);
        c.manager->RunActions(Page::Menu, 1, 0);  // the page's own close calls back: the gifts again
        EXPECT_EQ(p.menuAd, 1);
        EXPECT_EQ(p.daily, 2);
    }
    // With the menu advertisement switched off it never shows.
    Controller off;
    Popups q;
    off.c().IsMenuAdOn = 0;
    off.manager->MenuAdTexture = std::make_shared<Texture>(4, 4);
    off.manager->RunActions(Page::Menu, 1, 0);
    EXPECT_EQ(q.menuAd, 0);
}

TEST(RunActions, ResultPagesChooseOnePopUpByTheLevelLists) {
    Controller c;
    Popups p;
    c.c().GiftPopInLevels = {3};
    c.c().WatchToUnlockPopList_LC = {3, 4};
    c.c().WatchToUnlockPopList_LF = {4};
    c.manager->RunActions(Page::LCPage, 3, 0);  // in both lists: only the gift box
    EXPECT_EQ(p.gift, 1);
    EXPECT_EQ(p.watch, 0);
    c.manager->RunActions(Page::LCPage, 4, 0);
    EXPECT_EQ(p.watch, 1);
    c.manager->RunActions(Page::LFPage, 4, 0);
    EXPECT_EQ(p.watch, 2);
    c.manager->RunActions(Page::LFPage, 3, 0);
    EXPECT_EQ(p.watch, 2);
    // Once an item was unlocked by video, the offer never opens again, on either page.
    Prefs::SetInt("UpgradeSingleItemWatch", 1);
    c.manager->RunActions(Page::LCPage, 4, 0);
    c.manager->RunActions(Page::LFPage, 4, 0);
    EXPECT_EQ(p.watch, 2);
    // Without network the result pages open nothing.
    Prefs::SetInt("UpgradeSingleItemWatch", 0);
    c.web.SetOffline(true);
    c.manager->RunActions(Page::LCPage, 3, 0);
    c.manager->RunActions(Page::LFPage, 4, 0);
    EXPECT_EQ(p.gift, 1);
    EXPECT_EQ(p.watch, 2);
    EXPECT_FALSE(c.manager->CheckAndDisplayRateNSharePopUp(4));
}

TEST(RunActions, NavigationCountsBannersAndTheFirstRewardedRequest) {
    Controller c;
    c.manager->RunActions(Page::LvlSelection, 2, 0);
    EXPECT_EQ(c.store.GetInt("LevelsPageNavigationCount"), 2);  // absent counts as 1
    c.manager->RunActions(Page::LvlSelection, 2, 0);
    EXPECT_EQ(c.store.GetInt("LevelsPageNavigationCount"), 3);
    EXPECT_EQ(c.manager->PageNavigateCount, 3);
    c.manager->RunActions(Page::Upgrade, 2, 0);
    EXPECT_EQ(c.store.GetInt("UpgradePageNavigationCount"), 2);
    EXPECT_EQ(c.manager->CurrentLevel, 2);

    c.manager->RunActions(Page::Pause, 7, 0);
    EXPECT_TRUE(c.manager->IsShowBannerAd);  // the reset switches the pause page's banner on
    c.manager->IsForceHideBannerAd = true;
    c.manager->RunActions(Page::InGame, 7, 0);
    EXPECT_FALSE(c.manager->IsShowBannerAd);
    EXPECT_FALSE(c.manager->IsForceHideBannerAd);
    EXPECT_EQ(c.manager->CurrentLevel, 7);
    EXPECT_EQ(MonetizationReport::pageCounts["LvlSelection"], 2);
    EXPECT_EQ(MonetizationReport::pageCounts["InGame"], 1);

    // The first rewarded-video request waits for the document and then happens once.
    EXPECT_EQ(c.log.Count("RequestRewardVideo Index="), 0);
    c.reader->IsXmlDataLoaded = true;
    c.manager->RunActions(Page::Store, 7, 0);
    c.manager->RunActions(AdManager::Actiontype::Menu_Play, 7, 0);
    EXPECT_EQ(c.log.Count("RequestRewardVideo Index=1"), 1);
    EXPECT_TRUE(c.manager->RequestRwdFirstTime);

    // A value outside the page table is refused, not read past the end.
    c.manager->RunActions(static_cast<Page>(12), 1, 0);
    EXPECT_EQ(c.log.Count("has no entry in the banner table"), 1);
}

TEST(RunActions, TheLaunchInterstitialIsAskedForOncePerRun) {
    Controller c;
    c.c().M_Ad_ButtonAction[0].IsActive = true;
    c.manager->RunActions(AdManager::Actiontype::Launch_Ad, 1, 0);
    c.manager->RunActions(AdManager::Actiontype::Launch_Ad, 1, 0);
    EXPECT_EQ(c.log.Count("------------- ShowAd currentlevel=1"), 1);
    EXPECT_FALSE(c.c().M_Ad_ButtonAction[0].IsActive);
    c.manager->RunActions(AdManager::Actiontype::Lvl_Win, 4, 0);
    c.manager->RunActions(AdManager::Actiontype::Lvl_Win, 4, 0);
    EXPECT_EQ(c.log.Count("------------- ShowAd currentlevel=4"), 2);
    c.manager->RunActions(AdManager::Actiontype::Menu_Play, 5, 0);  // off after the reset
    EXPECT_EQ(c.log.Count("------------- ShowAd currentlevel=5"), 0);
}

TEST(Rotation, PositionsFollowThePriorities) {
    Controller c;
    AdManager& m = *c.manager;
    c.c().RotationAdsList = {0, 1, 2};
    c.c().RotationVideoAdsList = {3, 3, 1};
    c.c().RotationBannerAdsList = {0, 2};
    c.c().AdPriorityList = {1, 1, 1};
    m.SetInitialAdIndex();
    for (int i = 0; i < 4; ++i) {
        m.setNextInterstitialAdIndex();
        m.setNextVideoAdIndex();
        m.SetBannerAdIndex();
    }
    EXPECT_EQ(m.AdIndexAtRAdsList, 0);
    EXPECT_EQ(m.AdIndexAtVideoRAdsList, 0);
    EXPECT_EQ(m.AdIndexAtBannerAdsList, 0);
    EXPECT_TRUE(m.IsOtherAdNetworkAvailable(3));  // the first other network: position 2
    EXPECT_EQ(m.AdIndexAtVideoRAdsList, 2);
    c.c().RotationVideoAdsList = {3, 3};
    EXPECT_FALSE(m.IsOtherAdNetworkAvailable(3));

    c.c().AdPriorityList = {0, 0, 0};
    c.c().RotationVideoAdsList = {3, 3, 1};
    m.SetInitialAdIndex();
    EXPECT_EQ(m.AdIndexAtRAdsList, 0);
    const int expected[] = {1, 2, 0, 1};
    for (const int e : expected) {
        m.setNextInterstitialAdIndex();
        EXPECT_EQ(m.AdIndexAtRAdsList, e);
    }
    m.SetBannerAdIndex();
    EXPECT_EQ(m.AdIndexAtBannerAdsList, 1);
    m.SetBannerAdIndex();
    EXPECT_EQ(m.AdIndexAtBannerAdsList, 0);
    EXPECT_FALSE(m.IsOtherAdNetworkAvailable(3));  // 0 -> 1: the same network
    EXPECT_TRUE(m.IsOtherAdNetworkAvailable(3));   // 1 -> 2
    // Short priority lists and empty rotations do not read past their ends.
    c.c().AdPriorityList = {0};
    c.c().RotationAdsList.clear();
    m.setNextInterstitialAdIndex();
    m.SetBannerAdIndex();
    EXPECT_EQ(m.AdIndexAtRAdsList, 0);
    EXPECT_EQ(m.AdIndexAtBannerAdsList, 0);
}

TEST(Rewards, SocialLinksRecordTheFollowAndPayTwoSecondsLater) {
    Controller c;
    std::vector<std::string> opened;
    AppServices::SetUrlOpener([&](const std::string& u) {
        opened.push_back(u);
        return true;
    });
    std::vector<std::pair<int, AdEnums::RewardDescType>> paid;
    AdManagerHooks::addCoins = [&](int coins, AdEnums::RewardDescType why) { paid.emplace_back(coins, why); };
    c.Frames(1);
    c.manager->FBLike(0);
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(c.store.GetString("FacebookUsed"), "true");
    EXPECT_FALSE(c.manager->IsRoutineRunning("AddCoinsWithDelay"));
    c.manager->FBLike(100);
    c.Frames(119);  // 1.98 s
    EXPECT_TRUE(paid.empty());
    c.Frames(2);
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_EQ(paid[0].first, 100);
    EXPECT_EQ(paid[0].second, AdEnums::RewardDescType::Sharing);
    c.manager->YoutubeSubscribe(0);
    c.manager->TwitterFollow(0);
    c.manager->InstagramFollow(0);
    for (const char* key : {"YoutubeUsed", "TwitterUsed", "InstagramUsed"})
        EXPECT_EQ(c.store.GetString(key), "true");
    EXPECT_EQ(opened.size(), 5u);

    // Without the game's reward hook the coins go into the wallet.
    AdManagerHooks::addCoins = nullptr;
    c.store.SetInt("STORECOINS", 10);
    c.manager->TwitterFollow(250);
    c.Frames(125);
    EXPECT_EQ(c.store.GetInt("STORECOINS"), 260);

    c.manager->ShowMoreGames();
    c.manager->PrivayPolicyClick();
    EXPECT_EQ(opened.size(), 8u);
    for (const std::string& u : opened) EXPECT_TRUE(AppServices::IsOpenableAddress(u)) << u;
    AppServices::SetUrlOpener([](const std::string&) { return true; });
}

namespace {
// What a game that ended at this moment leaves behind: every stored value, into another store.
void CopyStore(const SettingsStore& from, SettingsStore& to) {
    for (const auto& [key, value] : from.Entries())
        std::visit(
            [&](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, int>)
                    to.SetInt(key, v);
                else if constexpr (std::is_same_v<V, float>)
                    to.SetFloat(key, v);
                else
                    to.SetString(key, v);
            },
            value);
}
}  // namespace

TEST(Rewards, AFollowRewardCutOffByTheGameEndingIsPaidOnceAtTheNextStart) {
    AppServices::SetUrlOpener([](const std::string&) { return true; });
    // Killed one second after the tap: the flag is stored, the coins are not in the wallet yet.
    auto first = std::make_unique<Controller>();
    first->Frames(1);
    first->store.SetInt("STORECOINS", 10);
    first->manager->FBLike(500);
    first->manager->YoutubeSubscribe(300);
    first->Frames(60);
    EXPECT_EQ(first->store.GetInt("STORECOINS"), 10);
    EXPECT_EQ(first->store.GetString("FacebookUsed"), "true");
    MemorySettingsStore left;
    CopyStore(first->store, left);
    first.reset();

    // The next start pays both, two seconds in, and only once.
    auto second = std::make_unique<Controller>();
    CopyStore(left, second->store);
    second->Frames(110);
    EXPECT_EQ(second->store.GetInt("STORECOINS"), 10);
    second->Frames(20);
    EXPECT_EQ(second->store.GetInt("STORECOINS"), 810);
    EXPECT_EQ(second->log.Count("were not paid before the game ended"), 2);
    second->Frames(200);
    EXPECT_EQ(second->store.GetInt("STORECOINS"), 810);
    MemorySettingsStore paid;
    CopyStore(second->store, paid);
    second.reset();

    // Paid in the game of the tap, or at the start after it: a further start pays nothing.
    auto third = std::make_unique<Controller>();
    CopyStore(paid, third->store);
    third->Frames(1);
    third->manager->TwitterFollow(250);
    third->Frames(130);
    EXPECT_EQ(third->store.GetInt("STORECOINS"), 1060);
    MemorySettingsStore after;
    CopyStore(third->store, after);
    third.reset();
    Controller fourth;
    CopyStore(after, fourth.store);
    fourth.Frames(300);
    EXPECT_EQ(fourth.store.GetInt("STORECOINS"), 1060);
    EXPECT_EQ(fourth.log.Count("were not paid before the game ended"), 0);
}

TEST(Rewards, ARewardedCallbackIsCalledAtMostOnce) {
    Controller c;
    std::vector<bool> calls;
    c.manager->ShowRewardVideoWithCallback([&](bool r) { calls.push_back(r); });
    c.manager->ShowRewardVideoWithCallback([&](bool r) { calls.push_back(!r); });  // replaces the first
    c.manager->VideoWatchedSuccessfully(true);
    c.manager->VideoWatchedSuccessfully(true);
    EXPECT_EQ(calls, std::vector<bool>{false});
}

TEST(Toast, ASecondToastReplacesTheFirstAndStartsOver) {
    Controller c;
    c.engine.BeginConstruction();
    GameObject* o = GameObject::Create("Toast");
    auto* toast = o->AddComponent<ToastHandler>();
    toast->ToastTxt = GameObject::Create("ToastTxt", o->transform())->AddComponent<ui::Text>();
    c.engine.EndConstruction();
    EXPECT_FALSE(o->activeSelf());  // hides itself when created
    c.manager->ShowToast("You have insufficient coins");
    c.Frames(60);
    EXPECT_TRUE(o->activeSelf());
    c.manager->ShowToast("Locked Level");
    EXPECT_EQ(toast->ToastTxt->text, "Locked Level");
    EXPECT_FLOAT_EQ(toast->shownFor(), 0.f);
    c.Frames(100);  // 1.67 s after the second, 2.67 s after the first: still up
    EXPECT_TRUE(o->activeSelf());
    c.Frames(60);
    EXPECT_FALSE(o->activeSelf());
    EXPECT_EQ(c.log.Count("--------------------- show msg 11111"), 2);
    EXPECT_EQ(MonetizationReport::toasts.size(), 2u);
    // The front end's toasts reach it through the controller.
    Monetization::Toast("Coins Added Successfully");
    EXPECT_EQ(toast->ToastTxt->text, "Coins Added Successfully");
}

}  // namespace
}  // namespace tb
