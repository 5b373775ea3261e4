// The advertisement adapter on the house network: load, show, close and reload of each format,
// the rewarded contract, the remote switches, the fake loading cover and the consent gate. The
// storage is a temporary folder read through file://; nothing leaves the machine.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>

#include "MonetizationFixture.h"
#include "frontend/LevelselectionPage.h"
#include "level/GameSettings.h"
#include "monetization/AD_Wrapper.h"
#include "monetization/AdNetworkController_Single.h"
#include "monetization/AdPanels.h"
#include "monetization/AdScreens.h"
#include "monetization/FakeLoading.h"
#include "monetization/GDPRAndATT.h"
#include "monetization/RemoteConfigHandler.h"
#include "platform/Input.h"
#include "platform/LoopbackServer.h"
#include "platform/Time.h"
#include "platform/services/Analytics.h"
#include "platform/services/AppServices.h"
#include "platform/services/HouseAdNetwork.h"
#include "platform/services/MainThread.h"
#include "platform/ui/Canvas.h"

using namespace tb;
using namespace tbtest;

namespace {

// An inventory with one advertisement of every format; the video plays 2 s.
std::string Inventory() {
    // These times fix the frame counts used in the tests: at 60 frames a second, close_after_s 1
    // is 60 frames, hence the steps of 61, and seconds 2 is 120 frames, hence 2 * 60 + 5.
    return R"({
      "interstitial": [{"id": "i1", "picture": "ads/i.png", "link": "https://store.example/i", "close_after_s": 1}],
      "rewarded": [{"id": "v1", "frames": ["ads/v0.png", "ads/v1.png"], "frame_s": 0.5, "seconds": 2,
                    "reward": {"type": "coins", "amount": 1}}],
      "app_open": [{"id": "o1", "picture": "ads/i.png", "close_after_s": 1}],
      "banner": [{"id": "b1", "picture": "ads/b.png"}],
      "mrec": [{"id": "m1", "picture": "ads/b.png"}],
      "native": [{"id": "n1", "picture": "ads/b.png", "title": "Nitro Hills"}]
    })";
}

// The adapter components on a real HouseAdNetwork that reads from a temporary folder. Calls go
// from the wrapper to the network controller and on to the installed network, which presents
// through the AdScreens component. The installed network, the viewer, the time scale and the
// dispatcher queue belong to the process, so one rig at a time may live, and the destructor hands
// most of them back.
struct AdsRig {
    Storage storage;
    Engine engine;
    MemorySettingsStore store;
    WebService web;
    std::unique_ptr<ads::HouseAdNetwork> house;
    MainThreadDispatcher dispatcher;
    AdNetworkController_Single* net = nullptr;
    AD_Wrapper* wrapper = nullptr;
    RemoteConfigHandler* remote = nullptr;
    AdScreens* screens = nullptr;
    LogCapture log;

    // The viewer decides how a shown advertisement ends: Watch sits a video through and closes
    // what may be closed, Close leaves a video early, and Person does nothing until the test calls
    // PressClose.
    explicit AdsRig(AdScreens::Viewer viewer = AdScreens::Viewer::Watch, bool withInventory = true) {
        Prefs::Use(&store);
        // Actions still queued by an earlier test would otherwise run in this one's first frames.
        MainThreadDispatcher::Clear();
        if (withInventory) {
            storage.Write("ads/house.json", Inventory());
            for (const char* p : {"ads/i.png", "ads/v0.png", "ads/v1.png", "ads/b.png"}) storage.Picture(p);
        }
        web.SetReachabilityTarget(storage.base());
        house = std::make_unique<ads::HouseAdNetwork>(storage.base(), &web);
        engine.AddSystem(&web);
        engine.AddSystem(house.get());
        engine.AddSystem(&dispatcher);
        // Installed before any component is created, so whenever one of them asks for the network
        // it gets this one.
        ads::AdNetwork::Install(house.get());
        AdScreens::viewer = viewer;
        engine.BeginConstruction();
        GameObject* canvas = GameObject::Create("AdScreens");
        canvas->AddComponent<ui::Canvas>();
        screens = canvas->AddComponent<AdScreens>();
        house->SetPresenter(screens);
        GameObject* root = GameObject::Create("Ads");
        net = root->AddComponent<AdNetworkController_Single>();
        net->interstitialAd_ID_Android = "house-interstitial";
        wrapper = root->AddComponent<AD_Wrapper>();
        remote = root->AddComponent<RemoteConfigHandler>();
        engine.EndConstruction();
    }
    ~AdsRig() {
        // The house network and the dispatcher are declared after the engine and die before it, so
        // they are uninstalled and unregistered while they are still alive.
        ads::AdNetwork::Uninstall(house.get());
        engine.RemoveSystem(&dispatcher);
        engine.RemoveSystem(house.get());
        engine.RemoveSystem(&web);
        Monetization::Clear();
        AdScreens::viewer = AdScreens::Viewer::Person;
        // A test may end with an advertisement still holding time at 0, which would freeze the
        // next test.
        Time::setTimeScale(1);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(1.0 / 60.0);
    }
    // Steps without sleeping, unlike the FramesUntil of the fixtures; the default limit is 10 s of
    // engine time, and the condition is evaluated once more at the end to give the result.
    template <typename F>
    bool Until(F done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames && !done(); ++i) engine.Frame(1.0 / 60.0);
        return done();
    }
    // Starts the network and waits for the interstitial and the rewarded video.
    void Start() {
        wrapper->InitializeADS();
        // A failed ASSERT leaves only this function. The calling test goes on, so its own later
        // checks may fail as a consequence.
        ASSERT_TRUE(Until([&] { return net->IsInterstitialAdAvailable() && net->IsRewardedAdAvailable(); }));
    }
};

}  // namespace

// The reward runs once when the video played to its end, and never otherwise.
TEST(Rewarded, PaysOnceOnlyWhenTheVideoPlayedToItsEnd) {
    struct Case {
        const char* name;
        AdScreens::Viewer viewer;
        bool offline, switchOff, noFill;
        int calls, completed, closedEarly;
        int errorLines;  // "Rewarded ad is not ready yet."
    };
    // Each row changes one condition against the first. Only the missing video logs the error
    // line; a lost network and a closed switch refuse silently, with neither a completed nor an
    // early close counted.
    const Case cases[] = {
        {"watched", AdScreens::Viewer::Watch, false, false, false, 1, 1, 0, 0},
        {"closed early", AdScreens::Viewer::Close, false, false, false, 0, 0, 1, 0},
        {"no network", AdScreens::Viewer::Watch, true, false, false, 0, 0, 0, 0},
        {"switch off", AdScreens::Viewer::Watch, false, true, false, 0, 0, 0, 0},
        {"nothing loaded", AdScreens::Viewer::Watch, false, false, true, 0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdsRig rig(c.viewer);
        // Set before the first load, so that load already comes back empty.
        rig.house->SetNoFill(c.noFill);
        rig.wrapper->InitializeADS();
        rig.Frames(30);
        ASSERT_EQ(rig.net->IsRewardedAdAvailable(), !c.noFill);
        // Network and switch go off only after the video has loaded. The refusal in those two rows
        // therefore comes from the moment of showing, not from a video that was never there.
        rig.web.SetOffline(c.offline);
        rig.remote->RewardedAd = !c.switchOff;
        int calls = 0;
        Monetization::ShowRewarded([&] { ++calls; });  // what a page's button does
        // 240 frames are twice the length of the 2 s video, which leaves time for a second, wrong
        // payment to show up.
        rig.Frames(4 * 60);
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(rig.net->rewardedCompleted, c.completed);
        EXPECT_EQ(rig.net->rewardedClosedEarly, c.closedEarly);
        EXPECT_EQ(rig.log.Count("Rewarded ad is not ready yet."), c.errorLines);
        EXPECT_EQ(rig.screens->showing(), nullptr);
        EXPECT_EQ(Time::timeScale(), 1.f);
    }
}

// InitializeADS is not called here, so the only thing that can start a load is the press itself.
TEST(Rewarded, TwoPressesBeforeAnyVideoLoadedLogTwoErrorsAndPayNothing) {
    AdsRig rig;
    int calls = 0;
    rig.wrapper->ShowRewarded([&] { ++calls; });
    rig.wrapper->ShowRewarded([&] { ++calls; });
    EXPECT_EQ(rig.log.Count("Rewarded ad is not ready yet."), 2);
    // The video that loads during these 4 s must not open by itself to honour the old presses, so
    // both callbacks stay unused.
    rig.Frames(4 * 60);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(rig.net->IsRewardedAdAvailable());  // the presses started a load
}

// A person's card: a countdown and a ring over the frames; the close button before the end
// pays nothing, and the reward comes through the main-thread queue, not inside the press.
TEST(Rewarded, APersonClosingTheCardEarlyGetsNothingAndTheNextVideoLoads) {
    AdsRig rig(AdScreens::Viewer::Person);
    rig.Start();
    int calls = 0;
    rig.wrapper->ShowRewarded([&] { ++calls; });
    // The limit of 5 frames keeps the wait short against the 2 s video, so the frame counts that
    // follow still say where playback stands.
    ASSERT_TRUE(rig.Until([&] { return rig.screens->showing() != nullptr; }, 5));
    EXPECT_EQ(Time::timeScale(), 0.f);
    // 60 frames are 1 s, half of the video, so the close that follows is an early one.
    rig.Frames(60);
    rig.screens->PressClose();
    // The outcome of the press travels through the queue, so it needs a few frames before the
    // counters can be read.
    rig.Frames(3);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(rig.net->rewardedClosedEarly, 1);
    EXPECT_EQ(Time::timeScale(), 1.f);
    // Nothing in the test asks for this load; the adapter requests the next video after the early
    // close.
    ASSERT_TRUE(rig.Until([&] { return rig.net->IsRewardedAdAvailable(); }));
    // Watched to the end this time: the reward waits for the frame after it was earned.
    rig.wrapper->ShowRewarded([&] { ++calls; });
    ASSERT_TRUE(rig.Until([&] { return rig.screens->showing() != nullptr; }, 5));
    // 125 frames are the 120 of the video plus 5 for the queue to deliver the reward. It is paid
    // while the card is still open, and the close afterwards must not pay again.
    rig.Frames(2 * 60 + 5);
    EXPECT_EQ(calls, 1);
    rig.screens->PressClose();
    rig.Frames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(rig.net->rewardedCompleted, 1);
}

TEST(Interstitial, ClosesAfterItsDelayWithGameTimeHeldAndTheNextIsRequestedAtOnce) {
    AdsRig rig(AdScreens::Viewer::Person);
    rig.Start();
    EXPECT_EQ(rig.log.Count("Requesting Interstitial ad."), 1);
    // A scale other than 1 shows that closing brings back the earlier value instead of simply
    // setting 1.
    Time::setTimeScale(0.5f);
    rig.wrapper->ShowInterstitial();
    ASSERT_TRUE(rig.Until([&] { return rig.screens->showing() != nullptr; }, 5));
    EXPECT_EQ(rig.log.Count("Interstitial Call Count: 1"), 1);
    EXPECT_EQ(Time::timeScale(), 0.f);
    EXPECT_FALSE(rig.screens->closeOffered());
    rig.screens->PressClose();  // too soon: nothing
    EXPECT_NE(rig.screens->showing(), nullptr);
    // One frame past the 1 s delay. The time scale is 0 all the while, so the delay has to run on
    // time that the scale does not touch.
    rig.Frames(61);
    ASSERT_TRUE(rig.screens->closeOffered());
    rig.screens->PressClose();
    EXPECT_EQ(Time::timeScale(), 0.5f);
    rig.Frames(3);
    // The first request came from Start, the second from the close; the test makes none itself.
    EXPECT_EQ(rig.log.Count("Requesting Interstitial ad."), 2);
    EXPECT_TRUE(rig.Until([&] { return rig.net->IsInterstitialAdAvailable(); }));
    EXPECT_EQ(rig.net->shownCount[static_cast<size_t>(ads::Format::Interstitial)], 1);
}

// Closing a full-screen advertisement lets go of its own pause only: play stays paused while
// something else holds it (the level's pause page opened when the window lost focus), and runs
// at a scale someone set meanwhile.
TEST(Interstitial, ClosingLeavesPlayPausedWhenSomethingElsePausedItMeanwhile) {
    struct Case {
        const char* what;
        bool pausePageOpens;
        std::optional<float> setMeanwhile;
        // The scale expected after closing: 1 when only the advertisement paused play, 0 while the
        // page still holds its pause, and 0.25 when that was set meanwhile.
        float after;
    };
    for (const Case& c : {Case{"nothing else", false, std::nullopt, 1.f},
                          Case{"pause page opened behind it", true, std::nullopt, 0.f},
                          Case{"scale set meanwhile", false, 0.25f, 0.25f}}) {
        SCOPED_TRACE(c.what);
        AdsRig rig(AdScreens::Viewer::Person);
        // Only its address matters, as the key that tells this holder of the pause from others.
        const int pausePage = 0;
        rig.Start();
        rig.wrapper->ShowInterstitial();
        ASSERT_TRUE(rig.Until([&] { return rig.screens->showing() != nullptr; }, 5));
        ASSERT_EQ(Time::timeScale(), 0.f);
        if (c.pausePageOpens) Time::HoldPause(&pausePage);
        if (c.setMeanwhile) Time::setTimeScale(*c.setMeanwhile);
        rig.Frames(61);
        rig.screens->PressClose();
        ASSERT_EQ(rig.screens->showing(), nullptr);
        EXPECT_EQ(Time::timeScale(), c.after);
        // Checked again half a second later, since a restore arriving late through the queue would
        // slip past the first check.
        rig.Frames(30);
        EXPECT_EQ(Time::timeScale(), c.after);
        // The hold outlives the rig's own state and its key dies with this pass, so it is released
        // here; two of the rows never took it.
        Time::ReleasePause(&pausePage);
    }
}

// The test sets the call count itself, because Interstitial_LowEnd reads it without raising it.
// Counts 1 and 2 are skipped with a log line each, and count 3 shows.
TEST(Interstitial, LowEndShowsOnEveryThirdCall) {
    AdsRig rig;
    rig.Start();
    const bool shown[] = {false, false, true};
    for (int count = 1; count <= 3; ++count) {
        SCOPED_TRACE(count);
        rig.wrapper->interstitialCallCount = count;
        const int before = rig.net->shownCount[0];
        rig.wrapper->Interstitial_LowEnd();
        rig.Frames(3 * 60);  // the watcher closes it when it may
        EXPECT_EQ(rig.net->shownCount[0] - before, shown[count - 1] ? 1 : 0);
        EXPECT_EQ(rig.wrapper->interstitialCallCount, count);
        // The next pass needs a loaded advertisement, otherwise a count that should show could
        // fail for lack of one. On the last pass this checks the reload after the close.
        ASSERT_TRUE(rig.Until([&] { return rig.net->IsInterstitialAdAvailable(); }));
    }
    EXPECT_EQ(rig.log.Count("Skipped Interstitial"), 2);
}

TEST(AppOpen, LoadedFiveHoursAgoGivesTheBottomBannerInstead) {
    AdsRig rig;
    // Must be set before Start, which initializes the adapter; the wait after Start then covers
    // the app-open load.
    rig.wrapper->showAppOpen = true;
    rig.Start();
    ASSERT_TRUE(rig.Until([&] { return rig.net->IsAppOpenAdAvailable(); }));
    // The stored value is the expiry, not the load time. With a life of four hours, a load five
    // hours ago expired one hour ago.
    rig.net->appOpenExpireTime = DateTime::UtcNow() - TimeSpan::FromHours(1);  // loaded 5 h ago
    EXPECT_FALSE(rig.net->IsAppOpenAdAvailable());
    rig.wrapper->ShowAppOpen();
    ASSERT_TRUE(rig.Until([&] { return rig.net->IsBannerOnScreen(); }));
    EXPECT_TRUE(rig.screens->bannerUp());
    EXPECT_EQ(rig.net->shownCount[static_cast<size_t>(ads::Format::AppOpen)], 0);
}

TEST(FakeLoading, FillsInTwoSecondsThenHidesItsRectangleAndAsksForAnInterstitial) {
    AdsRig rig;
    rig.Start();
    rig.engine.BeginConstruction();
    GameObject* panel = GameObject::Create("FakeLoading");
    // Kept inactive so that the filling starts with ShowFakeLoading and not while the scene is
    // being built.
    panel->SetActive(false);
    auto* fake = panel->AddComponent<FakeLoading>();
    fake->fillingTime = 2;
    fake->targetFillValue = 1;
    int actions = 0;
    fake->Action.push_back([&] { ++actions; });
    rig.wrapper->fakeLoading = fake;
    rig.engine.EndConstruction();
    rig.wrapper->ShowFakeLoading(true);
    ASSERT_TRUE(rig.Until([&] { return rig.net->IsMrecOnScreen(); }, 10));
    // 58 frames, since the wait above has used a frame or two; together they make about 1 s of the
    // 2 s filling. The tolerance of 0.02 stands for 0.04 s, a little over two frames.
    rig.Frames(60 - 2);
    EXPECT_NEAR(fake->fill(), 0.5f, 0.02f);
    EXPECT_TRUE(panel->activeSelf());
    // 58 and 62 make 120 frames, and with those of the wait the 2 s are over.
    rig.Frames(62);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FLOAT_EQ(fake->fill(), 1.f);
    EXPECT_EQ(rig.wrapper->interstitialCallCount, 1);
    EXPECT_EQ(actions, 1);
    // The rectangle is not expected to be gone in the very frame the panel hides, only a couple of
    // frames later.
    rig.Frames(2);
    EXPECT_FALSE(rig.net->IsMrecOnScreen());
    EXPECT_FALSE(rig.screens->mrecUp());
}

TEST(RemoteSwitches, AKeyTheConfigurationLacksKeepsItsAuthoredValue) {
    AdsRig rig;
    RemoteConfigHandler& r = *rig.remote;
    // The document below has no key for this switch, so the value set here has to survive.
    r.MRECAd = true;
    EXPECT_TRUE(r.ApplyRemoteConfig(R"({"BannerAd": false, "InterstitialAd": false, "RewardedAd": true,
                                       "RewardedInterstitialAd": false, "AppOpenAd": false})"));
    EXPECT_TRUE(r.isInitialized);
    EXPECT_FALSE(r.CanShowBannerAd());
    EXPECT_FALSE(r.CanShowInterstitialAd());
    EXPECT_TRUE(r.CanShowRewardedAd());
    EXPECT_FALSE(r.CanShowAppOpenAd());
    EXPECT_TRUE(r.CanShowMRECAd());
    // A broken answer, and test mode, keep what is there.
    EXPECT_FALSE(r.ApplyRemoteConfig("not json"));
    EXPECT_FALSE(r.CanShowBannerAd());
    r.isTestMode = true;
    // True although nothing was applied: in test mode the result does not tell whether a switch
    // changed.
    EXPECT_TRUE(r.ApplyRemoteConfig(R"({"BannerAd": true})"));
    EXPECT_FALSE(r.CanShowBannerAd());
}

TEST(RemoteSwitches, AreFetchedFromTheStorageAndAnUnreachableOneKeepsThemAll) {
    for (const bool present : {true, false}) {
        SCOPED_TRACE(present);
        AdsRig rig;
        // The key is spelled MrecAd although the field is MRECAd. RewardedAd is left out on
        // purpose and has to stay on.
        if (present) rig.storage.Write("remote-config.json", R"({"InterstitialAd": false, "MrecAd": false})");
        // In the second pass this address names a file that was never written. The fetch fails,
        // isInitialized stays false and the switches keep their starting values.
        rig.remote->ConfigUrl = rig.storage.base() + "remote-config.json";
        rig.Frames(10);
        EXPECT_EQ(rig.remote->isInitialized, present);
        EXPECT_EQ(rig.remote->CanShowInterstitialAd(), !present);
        EXPECT_EQ(rig.remote->CanShowMRECAd(), !present);
        EXPECT_TRUE(rig.remote->CanShowRewardedAd());
    }
}

// Only text is parsed here, so none of the named files need exist. A picture outside the base
// folder drops the whole entry, while a link of another kind is merely emptied and its entry
// stays.
TEST(HouseNetwork, InventoryEntriesWithForeignPicturesOrLinksAreRefused) {
    const std::string base = "file:///srv/pub/";
    const auto inv = ads::HouseAdNetwork::ParseInventory(R"J({
      "interstitial": [{"id": "ok", "picture": "ads/a.png", "link": "https://store.example/a"},
                       {"id": "escape", "picture": "../secret.png"},
                       {"id": "other-folder", "picture": "file:///etc/passwd"},
                       {"id": "bad-link", "picture": "ads/a.png", "link": "javascript:alert(1)"}],
      "rewarded": "not a list"})J",
                                                         base);
    ASSERT_TRUE(inv);
    const auto& list = (*inv)[static_cast<size_t>(ads::Format::Interstitial)];
    // Four entries go in and two come out: "escape" climbs out of the base and "other-folder"
    // names an absolute address elsewhere.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].creative.id, "ok");
    EXPECT_EQ(list[0].pictures.front(), base + "ads/a.png");
    EXPECT_EQ(list[1].creative.id, "bad-link");
    EXPECT_EQ(list[1].creative.link, "");
    // A format whose value is not a list ends up empty without spoiling the others; a document
    // whose root is not an object, as below, gives no inventory at all.
    EXPECT_TRUE((*inv)[static_cast<size_t>(ads::Format::Rewarded)].empty());
    EXPECT_FALSE(ads::HouseAdNetwork::ParseInventory("[1, 2]", base));
}

TEST(HouseNetwork, AMissingStorageLoadsNothingAndSaysWhy) {
    AdsRig rig(AdScreens::Viewer::Watch, /*withInventory=*/false);
    rig.wrapper->InitializeADS();
    rig.Frames(30);
    EXPECT_FALSE(rig.net->IsInterstitialAdAvailable());
    EXPECT_FALSE(rig.net->IsRewardedAdAvailable());
    // Exactly one line per format in these 30 frames: a failed load is not repeated on every
    // frame.
    EXPECT_EQ(rig.log.Count("Interstitial ad failed to load with error: inventory not fetched"), 1);
    EXPECT_EQ(rig.log.Count("Rewarded ad failed to load with error: inventory not fetched"), 1);
}

TEST(Consent, AlreadyGivenStartsTheAdapterAfterOneSecondAndOnlyOnce) {
    AdsRig rig;
    // Stored before the gate exists, so the gate finds the consent when it starts and leaves the
    // form closed.
    rig.store.SetInt("GDPRConsent", 1);
    rig.engine.BeginConstruction();
    GameObject* form = GameObject::Create("ConsentForm");
    form->SetActive(false);
    auto* gate = GameObject::Create("Gate")->AddComponent<GDPRAndATT>();
    gate->ConsentForm = form;
    rig.engine.EndConstruction();
    // 55 frames lie just before the one-second mark and the 10 after them just past it, which pins
    // the delay from both sides.
    rig.Frames(55);
    EXPECT_FALSE(gate->isInitializationDone);
    rig.Frames(10);
    EXPECT_TRUE(gate->isInitializationDone);
    EXPECT_EQ(rig.log.Count("GDPR Consent Provided"), 1);
    // Runs to 245 frames, past the three-second start that the declined path relies on, to show
    // that it does not initialize a second time.
    rig.Frames(3 * 60);
    EXPECT_EQ(rig.log.Count("Initializing Advertiser..."), 1);
    EXPECT_FALSE(form->activeSelf());
    EXPECT_TRUE(rig.wrapper->adsInitialized);
}

TEST(Consent, TheFormAsksOnceAndADeclineWaitsForTheThreeSecondStart) {
    AdsRig rig;
    rig.engine.BeginConstruction();
    GameObject* form = GameObject::Create("ConsentForm");
    form->SetActive(false);
    auto* gate = GameObject::Create("Gate")->AddComponent<GDPRAndATT>();
    gate->ConsentForm = form;
    rig.engine.EndConstruction();
    rig.Frames(3);
    ASSERT_TRUE(gate->formOpen());
    gate->Decline();
    // The default of -1 tells a stored refusal, 0, from no answer at all.
    EXPECT_EQ(rig.store.GetInt("GDPRConsent", -1), 0);
    // 3 + 120 frames are just over 2 s, still short of the three-second start; the 62 after them
    // reach 185, past its 180.
    rig.Frames(2 * 60);
    EXPECT_FALSE(gate->isInitializationDone);
    rig.Frames(62);
    EXPECT_TRUE(gate->isInitializationDone);
    EXPECT_EQ(rig.log.Count("GDPR Consent Provided"), 0);
}

TEST(Analytics, TheFirstInstallIsSentOnceAndUnpostedLinesWaitForTheNextStart) {
    const fs::path dir = TempDir("analytics");
    LoopbackServer server;
    int posts = 0;
    bool accept = false;
    std::string body;
    // The handler runs on the server's own thread. The test reads the counters and the body only
    // after Close or Open has returned, by which time the post is expected to be over.
    server.server.Post("/events", [&](const httplib::Request& req, httplib::Response& res) {
        ++posts;
        body = req.body;
        res.status = accept ? 200 : 503;
    });
    server.Start();
    Analytics::Open(dir, server.base() + "events");
    AdsRig rig;
    rig.wrapper->LoadAnalytics();
    // The first call sets FirstTimeUser, so the second adds no event; the batch of one further
    // down confirms it.
    rig.wrapper->LoadAnalytics();
    EXPECT_EQ(rig.store.GetInt("FirstTimeUser"), 1);
    Analytics::Close();  // the post fails: kept
    EXPECT_EQ(posts, 1);
    accept = true;
    Analytics::Open(dir, server.base() + "events");  // the next start posts it
    EXPECT_EQ(posts, 2);
    const auto batch = nlohmann::json::parse(body);
    ASSERT_EQ(batch.size(), 1u);
    EXPECT_EQ(batch[0]["event"], "App_First_Install");
    EXPECT_EQ(batch[0]["install"].get<std::string>().size(), 32u);
    Analytics::Close();
    EXPECT_EQ(posts, 2);  // nothing left to post
    // The file still holds its line after the successful post, so delivery is not recorded by
    // deleting lines.
    std::ifstream lines(dir / "analytics.jsonl");
    int n = 0;
    for (std::string l; std::getline(lines, l);) ++n;
    EXPECT_EQ(n, 1);
    fs::remove_all(dir);
}

// The publisher's pacing: no interstitial before AdStartFromlvl, nor within AdDelay seconds of
// the last one shown; the call still counts.
TEST(Interstitial, WaitsForItsFirstLevelAndItsDelayBetweenTwo) {
    AdsRig rig;
    rig.engine.BeginConstruction();
    auto configs = std::make_shared<Ad_Configs>();
    configs->OnLoaded();
    configs->AdDelay = 10;
    configs->AdStartFromlvl = 2;
    auto* manager = GameObject::Create("AdManager")->AddComponent<AdManager>();
    manager->M_Ad_Configs = configs;
    rig.engine.EndConstruction();
    rig.Start();
    struct Step {
        int level;
        double waitBefore;  // seconds
        bool shown;
    };
    // With AdDelay 10 and AdStartFromlvl 2: level 1 comes too early, level 2 shows, 5 s later is
    // too soon, and 6 s more make at least 11 s since the last one, so it shows again.
    const Step steps[] = {{1, 0, false}, {2, 0, true}, {2, 5, false}, {3, 6, true}};
    int calls = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(calls);
        rig.Frames(static_cast<int>(s.waitBefore * 60));
        // An advertisement is ready before every step, so one that does not appear was held back
        // by the pacing and not by a missing load.
        ASSERT_TRUE(rig.Until([&] { return rig.net->IsInterstitialAdAvailable(); }));
        LevelselectionPage::CurrentLevel = s.level;
        const int before = rig.net->shownCount[0];
        rig.wrapper->ShowInterstitial();
        rig.Frames(3);
        EXPECT_EQ(rig.net->shownCount[0] - before, s.shown ? 1 : 0);
        EXPECT_EQ(rig.wrapper->interstitialCallCount, ++calls);
        rig.Until([&] { return rig.screens->showing() == nullptr; });  // the watcher closes it
    }
    EXPECT_EQ(rig.log.Count("Interstitial held back"), 2);
    // The level is static and would carry over into later tests.
    LevelselectionPage::CurrentLevel = 1;
}

// The back key belongs to the advertisement on top: it closes it once closing is offered, and
// the game under it never sees the press.
TEST(Interstitial, TheBackKeyClosesItOnceOfferedAndGoesNoFurther) {
    AdsRig rig(AdScreens::Viewer::Person);
    rig.Start();
    rig.wrapper->ShowInterstitial();
    ASSERT_TRUE(rig.Until([&] { return rig.screens->showing() != nullptr; }, 5));
    auto& down = Input::state().down;
    const auto escape = static_cast<size_t>(KeyCode::Escape);
    // The press is written straight into the shared key state, and the frame below has to clear it
    // again for the game not to see it.
    down[escape] = true;
    rig.Frames(1);
    EXPECT_FALSE(down[escape]);  // taken, though too soon to close
    EXPECT_NE(rig.screens->showing(), nullptr);
    // One frame was spent on the early press, so 62 have passed and the 1 s delay is over.
    rig.Frames(61);
    down[escape] = true;
    rig.Frames(1);
    EXPECT_FALSE(down[escape]);
    EXPECT_EQ(rig.screens->showing(), nullptr);
    EXPECT_EQ(Time::timeScale(), 1.f);
    Input::Reset();
}

// The first launch goes full screen a second in, through the settings, so their page shows it
// and a later change of any setting keeps it; a later launch leaves the window as it is.
TEST(FullScreen, TheFirstLaunchSwitchesThroughTheSettingsOnce) {
    AdsRig rig;
    // Stands for a start of the game: a new controller component, while the rig's preference store
    // carries over what the previous launch saved.
    const auto launch = [&rig] {
        rig.engine.BeginConstruction();
        GameObject::Create("FullScreen")->AddComponent<FullScreenController>();
        rig.engine.EndConstruction();
    };
    launch();
    rig.Frames(30);
    EXPECT_FALSE(GameSettings::fullScreen());
    // 70 frames in all, past the one-second mark that the first 30 had not reached.
    rig.Frames(40);
    EXPECT_TRUE(GameSettings::fullScreen());
    EXPECT_TRUE(AppServices::fullScreen());
    EXPECT_EQ(Prefs::GetInt("EnableFullScreen", 0), 1);

    GameSettings::SetFullScreen(false);  // the player turned it off
    launch();
    // 1.5 s, well beyond the moment of the first switch, so a controller that ignored the earlier
    // launch would have acted by now.
    rig.Frames(90);
    EXPECT_FALSE(GameSettings::fullScreen());
    // The full-screen state belongs to the process, not to the rig, so it is put back for the
    // tests that follow.
    AppServices::SetFullScreen(false);
}
