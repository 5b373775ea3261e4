// The sample pages against the real controller: what each does when it starts, and its buttons.
#include "MonetizationFixture.h"
#include "monetization/AD_Wrapper.h"
#include "monetization/AdScreens.h"
#include "monetization/samples/AdsCheckPage.h"
#include "monetization/samples/InGameSample.h"
#include "monetization/samples/LevelCompleteSample.h"
#include "monetization/samples/LevelFailSample.h"
#include "monetization/samples/LevelSelectionSample.h"
#include "monetization/samples/MenuSample.h"
#include "monetization/samples/PreLFPage.h"
#include "monetization/samples/SampleCoins.h"
#include "monetization/samples/Session_N_PageNav_CountDisplay.h"
#include "monetization/samples/UpgradeSample.h"
#include "platform/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "rewards/CoinsAddedPopUp.h"

namespace tb {
namespace {

using tbtest::Controller;

// The component is added between BeginConstruction and EndConstruction, and the pointer comes back
// only once construction is closed. Fields the page needs during construction can't be supplied
// through this helper; the tests that need them open the construction block themselves and assign
// the fields inside it.
template <typename P>
P* Make(Controller& c, const std::string& name) {
    c.engine.BeginConstruction();
    auto* p = GameObject::Create(name)->AddComponent<P>();
    c.engine.EndConstruction();
    return p;
}

// Each label sits on an object of its own without a parent, so a test can hand it to a page and
// read the text back through the page's field.
ui::Text* Text(const std::string& name) {
    return GameObject::Create(name)->AddComponent<ui::Text>();
}

// A rewarded video that the test finishes (or not).
struct FakeRewarded {
    // Empty means no video is waiting. A test can therefore read it to learn whether a click asked
    // for a video at all.
    std::function<void()> pending;
    FakeRewarded() {
        // The hook keeps a raw pointer to this object, so the object has to stay in scope, at the
        // same address, for as long as a sample may ask for a video.
        Monetization::showRewarded = [this](std::function<void()> done) { pending = std::move(done); };
    }
    void Finish() {
        // The exchange empties pending before the callback runs. A second Finish then does
        // nothing, and a callback that asks for another video can store it without having it wiped
        // afterwards.
        if (pending) std::exchange(pending, nullptr)();
    }
};

TEST(Samples, TheMenuShowsItsCoinsRunsTheMenuHookAfterTheDelayAndPaysOnlyAFinishedVideo) {
    Controller c;
    // One second is about 60 frames: after 2 frames the Menu count must still be 0, and after 62
    // it must be 1.
    c.manager->menuAdDelay = 1.0f;
    c.engine.BeginConstruction();
    auto* menu = GameObject::Create("MenuSample")->AddComponent<MenuSample>();
    menu->CoinsTxt = Text("Coins");
    c.engine.EndConstruction();
    c.Frames(2);
    EXPECT_EQ(menu->CoinsTxt->text, "Coins:100");
    EXPECT_EQ(MonetizationReport::pageCounts["Menu"], 0);
    c.Frames(60);
    EXPECT_EQ(MonetizationReport::pageCounts["Menu"], 1);

    FakeRewarded video;
    std::vector<std::pair<int, AdEnums::RewardDescType>> popUps;
    // This stands in for the coins pop-up and records the amount and the reason for each call, so
    // the test can prove there was exactly one.
    SampleCoins::openCoinsPopUp = [&](int coins, AdEnums::RewardDescType why) {
        popUps.emplace_back(coins, why);
        return true;
    };
    menu->WatchVideoClick();
    EXPECT_EQ(Prefs::GetInt("MyCoins", 100), 100);  // nothing before the video ends
    EXPECT_TRUE(popUps.empty());
    video.Finish();
    // The hook refers to the local popUps, so it is cleared before that goes out of scope. It
    // happens ahead of the ASSERT because a failed ASSERT leaves the test at once.
    SampleCoins::openCoinsPopUp = nullptr;
    ASSERT_EQ(popUps.size(), 1u);
    EXPECT_EQ(popUps[0].first, 1000);
    EXPECT_EQ(popUps[0].second, AdEnums::RewardDescType::WatchVideo);
    // The starting 100 plus the 1000 for the video. The default here is 0, not 100, so the check
    // passes only if the new balance was really stored.
    EXPECT_EQ(Prefs::GetInt("MyCoins", 0), 1100);
    EXPECT_EQ(menu->CoinsTxt->text, "Coins:1100");
    EXPECT_EQ(c.log.Count("------ Menu Watched video successfully"), 1);

    // The two flags move in opposite directions: on sets show and clears force-hide, off does the
    // reverse. Both are checked each time so that neither can be left behind.
    menu->BannerOnClick();
    EXPECT_TRUE(c.manager->IsShowBannerAd);
    EXPECT_FALSE(c.manager->IsForceHideBannerAd);
    menu->BannerOffClick();
    EXPECT_FALSE(c.manager->IsShowBannerAd);
    EXPECT_TRUE(c.manager->IsForceHideBannerAd);
}

TEST(Samples, LevelSelectionAndGarageCountTheirOpeningsAndKeepTheirOwnCoins) {
    Controller c;
    c.engine.BeginConstruction();
    auto* levels = GameObject::Create("LevelSelectionSample")->AddComponent<LevelSelectionSample>();
    levels->CoinsTxt = Text("Coins");
    auto* garage = GameObject::Create("UpgradeSample")->AddComponent<UpgradeSample>();
    garage->CoinsTxt = Text("Coins2");
    c.engine.EndConstruction();
    c.Frames(1);
    EXPECT_EQ(MonetizationReport::pageCounts["LvlSelection"], 1);
    EXPECT_EQ(MonetizationReport::pageCounts["Upgrade"], 1);
    // Both pages add to this one stored counter, so opening the two of them gives 2, while their
    // report counts above stay separate at 1 each.
    EXPECT_EQ(Prefs::GetInt("LevelsPageNavigationCount", 0), 2);
    // The two pages work on one stored balance: 100 + 250 shows 350 on the level page, then the
    // garage's 50 makes 400.
    levels->AddCoins(250);
    EXPECT_EQ(levels->CoinsTxt->text, "Coins:350");
    garage->AddCoins(50);
    EXPECT_EQ(Prefs::GetInt("MyCoins", 0), 400);
    // The chosen level is handed on through a static member, which is where the play page gets its
    // level text from, as the next test shows with Level3.
    levels->LevelClick(4);
    EXPECT_EQ(InGameSample::CurrentLvl, 4);
}

TEST(Samples, PlayOpensItsResultButtonsAfterThreeSecondsAndTheResultsCallTheirHooks) {
    Controller c;
    InGameSample::CurrentLvl = 3;
    FakeRewarded video;
    c.engine.BeginConstruction();
    GameObject* o = GameObject::Create("InGameSample");
    // The result pages are children of the play page's object and are wired to one another before
    // construction ends: the play page knows LevelComplete and PreLevelFail, and PreLevelFail
    // knows LevelFail.
    auto* lc = GameObject::Create("LC", o->transform())->AddComponent<LevelCompleteSample>();
    lc->RewardTxt = Text("Reward");
    auto* lf = GameObject::Create("LF", o->transform())->AddComponent<LevelFailSample>();
    auto* pre = GameObject::Create("PreLF", o->transform())->AddComponent<PreLFPage>();
    pre->Desc = Text("Desc");
    pre->LevelFail = lf;
    auto* game = o->AddComponent<InGameSample>();
    game->LevelTxt = Text("Level");
    game->LevelCompleteBtn = GameObject::Create("Complete")->AddComponent<ui::Button>();
    game->LevelFailBtn = GameObject::Create("Fail")->AddComponent<ui::Button>();
    game->LevelComplete = lc;
    game->PreLevelFail = pre;
    // The result pages start inactive, so the activeSelf checks further down prove that a click
    // opened them.
    lc->gameObject()->SetActive(false);
    lf->gameObject()->SetActive(false);
    pre->gameObject()->SetActive(false);
    c.engine.EndConstruction();
    EXPECT_FALSE(game->LevelCompleteBtn->interactable);
    c.Frames(2);
    EXPECT_EQ(game->LevelTxt->text, "Level3");
    EXPECT_EQ(MonetizationReport::pageCounts["InGame"], 1);
    // With the 2 frames before, this is 172 frames, just short of three seconds at 60 a second.
    // The next 20 bring it to 192, past the 180 at which the buttons open.
    c.Frames(170);
    EXPECT_FALSE(game->LevelFailBtn->interactable);
    c.Frames(20);
    EXPECT_TRUE(game->LevelCompleteBtn->interactable);
    EXPECT_TRUE(game->LevelFailBtn->interactable);

    game->LevelCompleteClick();
    EXPECT_TRUE(lc->gameObject()->activeSelf());
    EXPECT_EQ(lc->RewardTxt->text, "Reward:500");
    EXPECT_EQ(MonetizationReport::pageCounts["LCPage"], 1);
    lc->DoubleRewardClick();
    video.Finish();
    EXPECT_EQ(lc->RewardTxt->text, "Reward:1000");

    // Failing takes two steps: the click opens only the page before the fail page, and closing
    // that one opens the fail page and counts LFPage.
    game->LevelFailClick();
    EXPECT_TRUE(pre->gameObject()->activeSelf());
    EXPECT_EQ(pre->Desc->text, "You Crashed");
    pre->Close();
    EXPECT_FALSE(pre->gameObject()->activeSelf());
    EXPECT_TRUE(lf->gameObject()->activeSelf());
    EXPECT_EQ(MonetizationReport::pageCounts["LFPage"], 1);
}

TEST(Samples, TheCounterShowsTheSessionOrItsPagesNavigationCount) {
    Controller c;
    struct Case {
        bool session;
        AdEnums::PageType page;
        std::string text;
    } cases[] = {
        {true, AdEnums::PageType::Menu, "SessionCount=1"},
        {false, AdEnums::PageType::LvlSelection, "PageNavigationCount=7"},
        {false, AdEnums::PageType::Upgrade, "PageNavigationCount=0"},
        {false, AdEnums::PageType::LCPage, "PageNavigationCount=2"},
    };
    // The two counters get different values so that the text shows which one was read: 7 comes
    // from the levels counter, 2 from the menu counter. The LCPage case reads 2, and the Upgrade
    // case shows 0 although the levels counter holds 7.
    Prefs::SetInt("LevelsPageNavigationCount", 7);
    Prefs::SetInt("MenuPageNavigationCount", 2);
    for (const Case& k : cases) {
        c.engine.BeginConstruction();
        auto* d = GameObject::Create("Count")->AddComponent<Session_N_PageNav_CountDisplay>();
        d->CountTxt = Text("CountTxt");
        d->isSessionNavteCount = k.session;
        d->pageType = k.page;
        c.engine.EndConstruction();
        // 20 frames are a third of a second, before the text is due; 20 more make two thirds,
        // after it.
        c.Frames(20);
        EXPECT_EQ(d->CountTxt->text, "");  // written half a second after the start
        c.Frames(20);
        EXPECT_EQ(d->CountTxt->text, k.text);
    }
}

TEST(Samples, DoubleRewardDoublesOnceAndOnlyForAFinishedVideo) {
    Controller c;
    FakeRewarded video;
    std::vector<std::string> toasts;
    Monetization::toast = [&](const std::string& t) { toasts.push_back(t); };
    auto* lc = Make<LevelCompleteSample>(c, "LC");
    lc->RewardTxt = Text("Reward");
    lc->Open();
    lc->DoubleRewardClick();
    EXPECT_EQ(lc->RewardTxt->text, "Reward:500");  // the video has not ended yet
    // Dropping the callback leaves the reward undoubled, so the next click must be accepted and
    // ask for a video again.
    video.pending = nullptr;                       // closed early: its callback never runs
    lc->DoubleRewardClick();
    video.Finish();
    EXPECT_EQ(lc->RewardTxt->text, "Reward:1000");
    lc->DoubleRewardClick();  // a second video is not offered for the same result
    // Finish emptied pending, so it would be set here only if the third click had asked for
    // another video.
    EXPECT_FALSE(video.pending);
    // The stored amount is doubled too, not just the label: 500 became 1000, and the refused click
    // did not make it 2000.
    EXPECT_EQ(lc->LvlCompleteCoins, 1000);
    ASSERT_FALSE(toasts.empty());
    EXPECT_EQ(toasts.back(), "This reward is already doubled");
}

}  // namespace
}  // namespace tb

namespace tb {
namespace {

// A headless run that starts at a sample scene: the samples build the real adapter on the
// shipped house network themselves (the built-in viewer watches, or closes everything).
struct SampleRun {
    // Each run gets its own data folder, so coins and counters from one run don't reach the next.
    std::filesystem::path dir = tbtest::TempDir("samples");
    std::unique_ptr<Application> app;
    SampleRun(const std::string& scene, const std::string& ads = "") {
        Options o;
        o.headless = true;
        o.dataDir = dir;
        o.scene = scene;
        o.ads = ads;
        app = std::make_unique<Application>(o);
        // EXPECT rather than ASSERT, because a fatal assertion can't be used in a constructor. A
        // failed boot is recorded but does not stop the test by itself.
        EXPECT_TRUE(app->Boot());
    }
    ~SampleRun() {
        // The application is destroyed first, so it is finished with the folder before the folder
        // is deleted.
        app.reset();
        std::filesystem::remove_all(dir);
    }
    template <typename F>
    bool Until(F done, int maxFrames) {
        // The condition is tested before each step, so one that already holds costs no frame, and
        // it is tested once more after the last step.
        for (int i = 0; i < maxFrames && !done(); ++i) app->StepHeadless();
        return done();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) app->StepHeadless();
    }
    static void Click(const std::string& name) {
        GameObject* b = GameObject::Find(name);
        // ASSERT leaves only this helper, not the test that called it: a missing button is
        // reported, and the test carries on with its next line.
        ASSERT_NE(b, nullptr) << name;
        b->GetComponent<ui::Button>()->Click();
    }
    // The instance is tested first because it can still be null in the early frames, while the run
    // waits for the adapter.
    static bool AdapterUp() { return AD_Wrapper::instance && AD_Wrapper::instance->adsInitialized; }
};

TEST(SampleScenes, TheMenuSamplesVideoPaysThroughTheAdapterOnlyWhenWatchedToTheEnd) {
    struct Case {
        const char* ads;
        int coins;
    } cases[] = {{"", 1100}, {"close", 100}, {"none", 100}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.ads);
        SampleRun run("MenuSample", k.ads);
        ASSERT_TRUE(run.Until(SampleRun::AdapterUp, 600));
        // With "none" no video is expected to become ready, so waiting for one would fail the
        // case. The click is still made, and must pay nothing.
        if (std::string(k.ads) != "none")
            ASSERT_TRUE(run.Until([] { return Monetization::RewardedReady(); }, 300));
        run.Frames(5);
        SampleRun::Click("WATCH VIDEO");
        run.Frames(7 * 60);  // the shipped video plays 5 s
        // The default of 100 covers the unpaid cases, where the balance may never have been
        // written.
        EXPECT_EQ(Prefs::GetInt("MyCoins", 100), k.coins);
        EXPECT_EQ(GameObject::Find("CoinsTxt")->GetComponent<ui::Text>()->text,
                  "Coins:" + std::to_string(k.coins));
        EXPECT_EQ(Time::timeScale(), 1.f);  // the video gave game time back
    }
}

// Reached from the game, the menu sample's video ends on the framework's coins pop-up.
TEST(SampleScenes, FromTheGameTheMenuSamplesVideoEndsOnTheCoinsPopUp) {
    tbtest::GameRun run("");
    ASSERT_TRUE(run.FramesUntil([&] { return run.scene() == "Menu"; }, 600));
    LoadSampleScene("MenuSample");
    ASSERT_TRUE(run.FramesUntil([&] { return run.scene() == "MenuSample"; }, 60));
    ASSERT_TRUE(run.FramesUntil([] { return Monetization::RewardedReady(); }, 600));
    // A pop-up left open would satisfy the wait below at once, before the video had played, so it
    // is closed first.
    if (CoinsAddedPopUp::instance) CoinsAddedPopUp::instance->Close();  // a first-run gift, say
    SampleRun::Click("WATCH VIDEO");
    ASSERT_TRUE(run.FramesUntil(
        [] { return CoinsAddedPopUp::instance && CoinsAddedPopUp::instance->gameObject()->activeSelf(); },
        8 * 60));
    EXPECT_EQ(CoinsAddedPopUp::instance->RewardDesc->text, "1000");
    EXPECT_EQ(CoinsAddedPopUp::instance->Desc->text, "Thank you for Watching!");
    EXPECT_EQ(Prefs::GetInt("MyCoins", 100), 1100);
}

// Every format of the check page against the adapter: requested, shown, hidden, and the page
// telling why a show did not happen.
TEST(SampleScenes, TheAdvertisementCheckRequestsShowsAndHidesEveryFormat) {
    using Row = AdsCheckPage::Row;
    SampleRun run("AdsCheckPage");
    AdsCheckPage* page = GameObject::Find("SampleCanvas")->GetComponent<AdsCheckPage>();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(run.Until(SampleRun::AdapterUp, 600));
    auto state = [page](Row r) { return page->RowState(r); };
    // Matches only at the start of the text. The position matters: "not loaded" also contains
    // "loaded", and a row may carry more after its state, such as "(shown 1)".
    auto starts = [&](Row r, const std::string& s) { return state(r).rfind(s, 0) == 0; };
    ASSERT_TRUE(run.Until(
        [&] { return starts(Row::Interstitial, "loaded") && starts(Row::Rewarded, "loaded"); }, 300));
    EXPECT_TRUE(starts(Row::Banner, "not shown"));

    // The views: shown where they belong, hidden again.
    SampleRun::Click("SHOW Banner");
    SampleRun::Click("SHOW Medium rectangle");
    ASSERT_TRUE(
        run.Until([&] { return starts(Row::Banner, "on screen") && starts(Row::Mrec, "on screen"); }, 120));
    // The page's own words are checked against the ad screens themselves, so a row can't claim a
    // view that isn't up.
    EXPECT_TRUE(AdScreens::instance->bannerUp());
    EXPECT_TRUE(AdScreens::instance->mrecUp());
    SampleRun::Click("HIDE Banner");
    SampleRun::Click("HIDE Medium rectangle");
    run.Frames(3);
    EXPECT_TRUE(starts(Row::Banner, "not shown   (shown 1)")) << state(Row::Banner);
    EXPECT_FALSE(AdScreens::instance->mrecUp());

    // The full-screen formats: the interstitial comes up and goes, the video pays once.
    SampleRun::Click("SHOW Interstitial");
    ASSERT_TRUE(run.Until([&] { return page->LastText() == "Show Interstitial: shown"; }, 60));
    ASSERT_TRUE(run.Until([] { return AdScreens::instance->showing() == nullptr; }, 6 * 60));
    ASSERT_TRUE(run.Until([&] { return starts(Row::Interstitial, "loaded"); }, 120));  // asked for again
    SampleRun::Click("SHOW Rewarded video");
    ASSERT_TRUE(run.Until([&] { return page->rewardsSeen() == 1; }, 8 * 60));
    EXPECT_NE(page->StateText().find("Rewards completed: 1"), std::string::npos);

    // The rewarded interstitial is loaded on request (the house network plays its videos), pays
    // once, and is used up: shown again at once, the page says nothing is loaded.
    EXPECT_TRUE(starts(Row::RewardedInterstitial, "not loaded")) << state(Row::RewardedInterstitial);
    SampleRun::Click("REQUEST Rewarded interstitial");
    ASSERT_TRUE(run.Until([&] { return starts(Row::RewardedInterstitial, "loaded"); }, 120));
    SampleRun::Click("SHOW Rewarded interstitial");
    // The count runs over the whole visit: one from the rewarded video and one from this, so 2.
    ASSERT_TRUE(run.Until([&] { return page->rewardsSeen() == 2; }, 8 * 60));
    // The reward can be counted while the ad is still up. Waiting for the screen to clear makes
    // sure the next show is refused because nothing is loaded, not because an ad is showing.
    ASSERT_TRUE(run.Until([] { return AdScreens::instance->showing() == nullptr; }, 60));
    SampleRun::Click("SHOW Rewarded interstitial");
    ASSERT_TRUE(run.Until([&] { return page->LastText().find("not shown") != std::string::npos; }, 3 * 60))
        << page->LastText();
    // The wait accepts any refusal; this comparison pins down the reason given.
    EXPECT_EQ(page->LastText(), "Show Rewarded interstitial: not shown (nothing loaded yet)");
    EXPECT_EQ(page->rewardsSeen(), 2);

    SampleRun::Click("SHOW Loading cover");
    run.Frames(2);
    EXPECT_TRUE(starts(Row::LoadingCover, "on screen"));
    // Nobody clicks HIDE here: the cover has to go away by itself within four seconds.
    ASSERT_TRUE(run.Until([&] { return starts(Row::LoadingCover, "ready"); }, 4 * 60));

    // Going offline comes last, since the steps above need ads to load. The interstitial was last
    // seen loaded, so the refusal below must name the network and not a missing ad.
    WebService::Current()->SetOffline(true);
    SampleRun::Click("SHOW Interstitial");
    ASSERT_TRUE(run.Until([&] { return page->LastText().find("not shown") != std::string::npos; }, 3 * 60));
    EXPECT_EQ(page->LastText(), "Show Interstitial: not shown (no network)");
    EXPECT_EQ(AdScreens::instance->showing(), nullptr);
}

}  // namespace
}  // namespace tb

namespace tb {
namespace {

// Each sample scene builds, starts and runs in the real game, and its buttons lead where they say.
TEST(SampleScenes, EachSceneRunsAndItsNavigationLoadsTheNextSample) {
    // Each case boots straight into its scene instead of walking there from the one before, so a
    // broken page fails only its own case. InGameSample has no button to click and must simply
    // still be the active scene at the end.
    struct Case {
        const char* scene;
        const char* button;  // clicked after a few frames; "" for none
        const char* next;
    } cases[] = {
        {"MenuSample", "PLAY", "LevelSelectionSample"},
        {"LevelSelectionSample", "LEVEL 2", "UpgradeSample"},
        {"UpgradeSample", "RIDE THIS BIKE", "InGameSample"},
        {"InGameSample", "", "InGameSample"},
        {"AdsCheckPage", "BACK", "MenuSample"},
    };
    for (const Case& k : cases) {
        const auto dir = tbtest::TempDir("samples");
        Options o;
        o.headless = true;
        o.dataDir = dir;
        o.scene = k.scene;
        Application app(o);
        ASSERT_TRUE(app.Boot()) << k.scene;
        // A few frames let the starting scene become active and build its buttons before one is
        // looked up by name.
        for (int i = 0; i < 5; ++i) app.StepHeadless();
        EXPECT_EQ(app.engine().scenes().activeScene().name, k.scene);
        // Tests the first character, so the empty name skips the click.
        if (*k.button) {
            GameObject* b = GameObject::Find(k.button);
            ASSERT_NE(b, nullptr) << k.button;
            b->GetComponent<ui::Button>()->Click();
            // The next scene is not expected at once after the click; it has three frames to
            // become the active one.
            for (int i = 0; i < 3; ++i) app.StepHeadless();
        }
        EXPECT_EQ(app.engine().scenes().activeScene().name, k.next) << k.scene;
        std::filesystem::remove_all(dir);
    }
}

}  // namespace
}  // namespace tb
