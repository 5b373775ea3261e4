// The reading of the two documents: every element in its order with its presence rules, what a
// reading that stops part-way leaves, the switch tables, the gift amounts, the version
// comparison, the more-games chain and the promotion element; and the downloads behind them.
#include <functional>

#include "MonetizationFixture.h"
#include "app/Identity.h"
#include "monetization/UpdatePopHandler.h"
#include "platform/LoopbackServer.h"
#include "platform/services/AppServices.h"

namespace tb {
namespace {

using tbtest::Controller;
using tbtest::Doc;
using tbtest::FullCommonDoc;
using Check = std::function<bool(const Ad_Configs&, const AdManager&)>;

TEST(CommonDocument, AWholeDocumentIsAppliedInFull) {
    Controller c;
    c.ReadCommon(FullCommonDoc().Xml());
    const Ad_Configs& r = c.c();
    EXPECT_TRUE(c.reader->IsXmlDataLoaded);
    EXPECT_EQ(r.AdDelay, 33);
    EXPECT_FLOAT_EQ(r.LastAdShownTime, -33.f);
    EXPECT_EQ(r.AdStartFromlvl, 2);
    EXPECT_FALSE(c.manager->IsShowLaunchAppOpenAdFirstTime);
    EXPECT_EQ(r.LiveVersion, "0.1.0");
    EXPECT_EQ(r.RatingPopInLevels, (std::vector<int>{3, 7}));
    EXPECT_EQ(r.SharingPopInLevels, (std::vector<int>{4, 8}));
    EXPECT_EQ(r.GiftPopInLevels, (std::vector<int>{6, 9}));
    EXPECT_EQ(r.WatchToUnlockPopList_LC, (std::vector<int>{2, 5}));
    EXPECT_EQ(r.WatchToUnlockPopList_LF, (std::vector<int>{3}));
    EXPECT_EQ(r.RotationAdsList, (std::vector<int>{0, 1}));
    EXPECT_EQ(r.RotationVideoAdsList, (std::vector<int>{0, 2}));
    EXPECT_EQ(r.RotationBannerAdsList, (std::vector<int>{0, 3}));
    EXPECT_EQ(r.AdPriorityList, (std::vector<int>{1, 1, 1}));
    const bool pages[] = {true, false, false, false, true, true, false, false, true};
    for (size_t i = 0; i < 9; ++i) EXPECT_EQ(r.M_Ad_ButtonAction[i].IsActive, pages[i]) << i;
    for (size_t i = 0; i < 10; ++i) EXPECT_EQ(r.M_Ad_BannerAtPage[i].IsActive, i == 0 || i == 6) << i;
    EXPECT_EQ(r.IsRwdAdBreakEnabled, 1);
    EXPECT_EQ(r.IsNativeAdOn, 1);
    EXPECT_EQ(r.IsDebugOn, 1);
    EXPECT_EQ(r.MgImgLinkList, (std::vector<std::string>{"a.png"}));
    EXPECT_EQ(r.MgLinkToList, (std::vector<std::string>{"https://store.example/1"}));
    EXPECT_EQ(c.log.Count("--- XmlVersion=0.1.0"), 1);
    EXPECT_EQ(c.log.Count("---- liveVersion=0.1.0::localversion="), 1);

    // The gift box pool: 20 amounts G + 100 r with r from 1 to 9, appended to what was authored.
    ASSERT_EQ(r.GiftBoxCoinsList.size(), 20u);
    for (const int g : r.GiftBoxCoinsList) {
        EXPECT_EQ((g - 300) % 100, 0) << g;
        EXPECT_GE(g, 400);
        EXPECT_LE(g, 1200);
    }
}

TEST(CommonDocument, AReadingThatStopsKeepsWhatCameBeforeAndNothingAfter) {
    struct Case {
        const char* what;
        std::function<void(Doc&)> change;
        Check applied;     // the last thing read before the stop, or the element itself when it is optional
        Check notApplied;  // the next thing after it
        bool loaded;
    };
    const Check nothing = [](const Ad_Configs& r, const AdManager&) { return r.AdDelay == 20; };
    const Check delay = [](const Ad_Configs& r, const AdManager&) { return r.AdDelay == 33; };
    const Check noVersion = [](const Ad_Configs& r, const AdManager&) { return r.LiveVersion == "-1"; };
    const Check version = [](const Ad_Configs& r, const AdManager&) { return r.LiveVersion == "0.1.0"; };
    const Check rateKept = [](const Ad_Configs& r, const AdManager&) {
        return r.RatingPopInLevels == std::vector<int>{2, 5};
    };
    const Check rate = [](const Ad_Configs& r, const AdManager&) {
        return r.RatingPopInLevels == std::vector<int>{3, 7};
    };
    const Check shareKept = [](const Ad_Configs& r, const AdManager&) {
        return r.SharingPopInLevels == std::vector<int>{500};
    };
    const Check giftLevels = [](const Ad_Configs& r, const AdManager&) {
        return r.GiftPopInLevels == std::vector<int>{6, 9};
    };
    const Check noGiftCoins = [](const Ad_Configs& r, const AdManager&) {
        return r.GiftBoxCoinsList.empty();
    };
    const Check giftCoins = [](const Ad_Configs& r, const AdManager&) {
        return r.GiftBoxCoinsList.size() == 20;
    };
    const Check noLC = [](const Ad_Configs& r, const AdManager&) {
        return r.WatchToUnlockPopList_LC.empty();
    };
    const Check lc = [](const Ad_Configs& r, const AdManager&) {
        return r.WatchToUnlockPopList_LC.size() == 2;
    };
    const Check noLF = [](const Ad_Configs& r, const AdManager&) {
        return r.WatchToUnlockPopList_LF.empty();
    };
    const Check lf = [](const Ad_Configs& r, const AdManager&) {
        return r.WatchToUnlockPopList_LF.size() == 1;
    };
    const Check rotKept = [](const Ad_Configs& r, const AdManager&) {
        return r.RotationAdsList == std::vector<int>{1, 2};
    };
    const Check rot = [](const Ad_Configs& r, const AdManager&) {
        return r.RotationAdsList == std::vector<int>{0, 1};
    };
    const Check videoKept = [](const Ad_Configs& r, const AdManager&) {
        return r.RotationVideoAdsList == std::vector<int>{1, 2};
    };
    const Check video = [](const Ad_Configs& r, const AdManager&) {
        return r.RotationVideoAdsList == std::vector<int>{0, 2};
    };
    const Check bannerKept = [](const Ad_Configs& r, const AdManager&) {
        return r.RotationBannerAdsList == std::vector<int>{1, 2};
    };
    const Check banner = [](const Ad_Configs& r, const AdManager&) {
        return r.RotationBannerAdsList == std::vector<int>{0, 3};
    };
    const Check priorityKept = [](const Ad_Configs& r, const AdManager&) {
        return r.AdPriorityList.size() == 3;
    };
    const Check launchOff = [](const Ad_Configs& r, const AdManager&) {
        return !r.M_Ad_ButtonAction[0].IsActive;
    };
    const Check launchOn = [](const Ad_Configs& r, const AdManager&) {
        return r.M_Ad_ButtonAction[0].IsActive;
    };
    const Check bannerPageOff = [](const Ad_Configs& r, const AdManager&) {
        return !r.M_Ad_BannerAtPage[0].IsActive;
    };
    const Check bannerPageOn = [](const Ad_Configs& r, const AdManager&) {
        return r.M_Ad_BannerAtPage[0].IsActive;
    };
    const Check breakOff = [](const Ad_Configs& r, const AdManager&) { return r.IsRwdAdBreakEnabled == 0; };
    const Check breakOn = [](const Ad_Configs& r, const AdManager&) { return r.IsRwdAdBreakEnabled == 1; };
    const Check native = [](const Ad_Configs& r, const AdManager&) { return r.IsNativeAdOn == 1; };
    // Debug comes last before moregames, so the more-games list shows whether it was read.
    const Check debug = [](const Ad_Configs& r, const AdManager&) { return r.MgImgLinkList.size() == 1; };
    const Check noMoreGames = [](const Ad_Configs& r, const AdManager&) { return r.MgImgLinkList.empty(); };
    const Check debugKept = noMoreGames;

    const std::vector<Case> cases = {
        {"no Addelay", [](Doc& d) { d.Drop("Addelay"); }, nothing, noVersion, false},
        {"no Addelay attribute", [](Doc& d) { d.Drop("Addelay", "Addelay"); }, nothing, noVersion, false},
        {"Addelay not a number", [](Doc& d) { d.Set("Addelay", "Addelay", "20s"); }, nothing, noVersion,
         false},
        {"no Version", [](Doc& d) { d.Drop("Version"); }, delay, rateKept, false},
        {"no Version attribute (optional)", [](Doc& d) { d.Drop("Version", "Version"); }, noVersion, debug,
         true},
        {"no PopUpLvls", [](Doc& d) { d.Drop("PopUpLvls"); }, version, rateKept, false},
        {"no RateInLvls", [](Doc& d) { d.Drop("PopUpLvls", "RateInLvls"); }, version, rateKept, false},
        {"RateInLvls empty", [](Doc& d) { d.Set("PopUpLvls", "RateInLvls", ""); },
         [](const Ad_Configs& r, const AdManager&) { return r.RatingPopInLevels.empty(); }, shareKept, false},
        {"no ShareInLvls", [](Doc& d) { d.Drop("PopUpLvls", "ShareInLvls"); }, rate, shareKept, false},
        {"no GiftInLvls (optional, no GiftCoins needed)",
         [](Doc& d) {
             d.Drop("PopUpLvls", "GiftInLvls");
             d.Drop("PopUpLvls", "GiftCoins");
         },
         noGiftCoins, debug, true},
        {"GiftInLvls without GiftCoins", [](Doc& d) { d.Drop("PopUpLvls", "GiftCoins"); }, giftLevels, noLC,
         false},
        {"no WatchToUnlockPop (optional)", [](Doc& d) { d.Drop("WatchToUnlockPop"); }, noLC, rot, true},
        {"no LCCount", [](Doc& d) { d.Drop("WatchToUnlockPop", "LCCount"); }, giftCoins, noLC, false},
        {"no LFCount", [](Doc& d) { d.Drop("WatchToUnlockPop", "LFCount"); }, lc, noLF, false},
        {"no AdType", [](Doc& d) { d.Drop("AdType"); }, lf, rotKept, false},
        {"no RotationType", [](Doc& d) { d.Drop("AdType", "RotationType"); }, lf, rotKept, false},
        {"no RotationRewardType", [](Doc& d) { d.Drop("AdType", "RotationRewardType"); }, rot, videoKept,
         false},
        {"no RotationBannerType", [](Doc& d) { d.Drop("AdType", "RotationBannerType"); }, video, bannerKept,
         false},
        {"no AdPriority", [](Doc& d) { d.Drop("AdType", "AdPriority"); }, banner, launchOff, false},
        {"AdPriority not a list", [](Doc& d) { d.Set("AdType", "AdPriority", "1_x"); }, banner, launchOff,
         false},
        {"no AdIn", [](Doc& d) { d.Drop("AdIn"); }, priorityKept, launchOff, false},
        {"no pages", [](Doc& d) { d.Drop("AdIn", "pages"); }, banner, launchOff, false},
        {"no BannerAdPages", [](Doc& d) { d.Drop("AdIn", "BannerAdPages"); }, launchOn, bannerPageOff, false},
        {"no RwdAdBreak", [](Doc& d) { d.Drop("AdIn", "RwdAdBreak"); }, bannerPageOn, breakOff, false},
        {"no AdsOn", [](Doc& d) { d.Drop("AdIn", "AdsOn"); }, breakOn, debugKept, false},
        {"no MenuAdOn", [](Doc& d) { d.Drop("AdIn", "MenuAdOn"); }, breakOn, debugKept, false},
        {"no NativeAdOn (optional)", [](Doc& d) { d.Drop("AdIn", "NativeAdOn"); }, debug,
         [](const Ad_Configs& r, const AdManager&) { return r.IsNativeAdOn == 0; }, true},
        {"no Debug", [](Doc& d) { d.Drop("Debug"); }, native, debugKept, false},
        {"no IsOn", [](Doc& d) { d.Drop("Debug", "IsOn"); }, native, debugKept, false},
        {"no moregames (optional)", [](Doc& d) { d.Drop("moregames"); }, native, noMoreGames, true},
        {"moregames without IsMgOn (off)", [](Doc& d) { d.Drop("moregames", "IsMgOn"); }, native, noMoreGames,
         true},
        {"not XML at all",
         [](Doc& d) {
             d.root = "";
             d.elements.clear();
         },
         nothing, noVersion, false},
    };
    for (const Case& k : cases) {
        Controller c;
        Doc d = FullCommonDoc();
        k.change(d);
        c.ReadCommon(d.root.empty() ? std::string("this is not XML <<") : d.Xml());
        EXPECT_TRUE(k.applied(c.c(), *c.manager)) << k.what;
        EXPECT_TRUE(k.notApplied(c.c(), *c.manager)) << k.what;
        EXPECT_EQ(c.reader->IsXmlDataLoaded, k.loaded) << k.what;
        // A stopped reading is logged and makes no version comparison.
        EXPECT_EQ(c.log.Count("the common settings document stops here"), k.loaded ? 0 : 1) << k.what;
        EXPECT_EQ(c.log.Count("---- liveVersion="), k.loaded ? 1 : 0) << k.what;
    }
}

TEST(CommonDocument, TheDebugSwitchTurnsTheInformationLinesOff) {
    Controller c;
    c.ReadCommon(FullCommonDoc().Set("Debug", "IsOn", "0").Xml());
    EXPECT_EQ(c.c().IsDebugOn, 0);
    EXPECT_EQ(c.log.Count("---- liveVersion="), 0);  // written after the switch: not shown
    log::Error("still shown");
    EXPECT_EQ(c.log.Count("still shown"), 1);
    c.ReadCommon(FullCommonDoc().Xml());
    EXPECT_EQ(c.log.Count("---- liveVersion="), 1);
}

TEST(CommonDocument, SwitchTablesTakeTheirTokensInOrder) {
    struct Case {
        const char* pages;
        std::vector<bool> expected;  // empty: the reading stops
        size_t appliedBeforeStop;
    } cases[] = {
        // A single token: only Launch_Ad from the document, the rest keep the reset (4 and 5 on).
        {"1", {true, false, false, false, true, true, false, false, false}, 0},
        {"0_2_1_1", {false, false, true, true, true, true, false, false, false}, 0},  // 2 is off too
        {"1_1_1_1_1_1_1_1_1_1", {}, 9},                                               // a tenth entry
        {"1_one", {}, 1},
    };
    for (const Case& k : cases) {
        Controller c;
        c.ReadCommon(FullCommonDoc().Set("AdIn", "pages", k.pages).Xml());
        if (k.expected.empty()) {
            EXPECT_FALSE(c.reader->IsXmlDataLoaded) << k.pages;
            for (size_t i = 0; i < k.appliedBeforeStop; ++i)
                EXPECT_TRUE(c.c().M_Ad_ButtonAction[i].IsActive) << k.pages << " " << i;
            EXPECT_EQ(c.c().IsRwdAdBreakEnabled, 0) << k.pages;  // nothing after the stop
            continue;
        }
        EXPECT_TRUE(c.reader->IsXmlDataLoaded) << k.pages;
        for (size_t i = 0; i < 9; ++i)
            EXPECT_EQ(c.c().M_Ad_ButtonAction[i].IsActive, k.expected[i]) << k.pages << i;
    }
}

TEST(CommonDocument, GiftAmountsAreAppendedToTheAuthoredPool) {
    Ad_Configs::Authored authored;
    authored.GiftBoxCoinsList = {100, 200};
    Controller c("file:///nowhere/", false, authored);
    c.ReadCommon(FullCommonDoc().Xml());
    ASSERT_EQ(c.c().GiftBoxCoinsList.size(), 22u);
    EXPECT_EQ(c.c().GiftBoxCoinsList[0], 100);
    EXPECT_EQ(c.c().GiftBoxCoinsList[1], 200);
    // A reset keeps the authored pool and the design switches.
    c.c().InitValues();
    EXPECT_EQ(c.c().GiftBoxCoinsList.size(), 22u);
    EXPECT_EQ(c.c().RatingPopInLevels, (std::vector<int>{2, 5}));
}

TEST(Versions, ComponentsCompareAsIntegersAndTheFirstDifferenceDecides) {
    struct Case {
        const char* local;
        const char* live;
        bool prompt;
    } cases[] = {
        {"1.2.0", "1.2.0", false},
        {"1.9", "2", true},
        {"1.9", "1.10", true},
        {"1.1.9", "1.2.0", true},
        {"1.3.2", "1.0.5", true},
        {"1.3.2", "1.0.1", false},
        {"2.0", "1.9", false},
        {"1.0", "-1", false},
        {"1.0", "1.0.7", false},
        {"0.1.0", "0.2.0", true},
        {"0.1.0", "0.0.9", true} /* zeros are skipped */,
        {"1.x", "1.2", false},
        {"1.2", "1.y.3", false},
        {"1.2", "", false},
        {"1.2.3", "1.2.3.1", false},
    };
    for (const Case& k : cases)
        EXPECT_EQ(XMLReader::IsUpdateNeeded(k.local, k.live), k.prompt) << k.local << " vs " << k.live;
}

TEST(Versions, ANewerVersionOpensThePromptOnceAndAStoppedReadingNever) {
    const auto run = [](const std::string& live, bool stopEarly) {
        Controller c;
        Engine* e = &c.engine;
        e->BeginConstruction();
        GameObject* pop = GameObject::Create("UpdatePop");
        pop->AddComponent<UpdatePopHandler>();
        e->EndConstruction();
        Doc d = FullCommonDoc().Set("Version", "Version", live);
        if (stopEarly) d.Drop("Debug");
        c.ReadCommon(d.Xml());
        return std::make_pair(pop->activeSelf(), c.log.Count("---- update prompt Open"));
    };
    EXPECT_EQ(run("9.0.0", false), std::make_pair(true, 1));
    EXPECT_EQ(run("0.1.0", false), std::make_pair(false, 0));
    EXPECT_EQ(run("9.0.0", true), std::make_pair(false, 0));
}

TEST(MoreGames, PicturesAndLinksPairByNumberWithGapsSkipped) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> attrs;
        std::vector<std::string> pictures, links;
    } cases[] = {
        {"pictures 1, 2, 4 and links 1, 2, 3",
         {{"IsMgOn", "1"},
          {"mgImgLink1", "p1.png"},
          {"mgImgLink2", "p2.png"},
          {"mgImgLink4", "p4.png"},
          {"mgLinkto1", "https://s.example/1"},
          {"mgLinkto2", "https://s.example/2"},
          {"mgLinkto3", "https://s.example/3"}},
         {"p1.png", "p2.png", "p4.png"},
         {"https://s.example/1", "https://s.example/2", "https://s.example/3"}},
        {"links beyond the number of pictures are not read",
         {{"IsMgOn", "1"},
          {"mgImgLink1", "p1.png"},
          {"mgLinkto1", "https://s.example/1"},
          {"mgLinkto2", "https://s.example/2"}},
         {"p1.png"},
         {"https://s.example/1"}},
        {"picture 11 is beyond the list", {{"IsMgOn", "1"}, {"mgImgLink11", "p11.png"}}, {}, {}},
        {"switched off", {{"IsMgOn", "0"}, {"mgImgLink1", "p1.png"}}, {}, {}},
        {"on without pictures", {{"IsMgOn", "1"}}, {}, {}},
    };
    for (const Case& k : cases) {
        Controller c;
        c.manager->MgImgList.resize(4);  // an earlier list is emptied either way
        Doc d = FullCommonDoc().Drop("moregames");
        d.elements.push_back({"moregames", k.attrs});
        c.ReadCommon(d.Xml());
        EXPECT_TRUE(c.reader->IsXmlDataLoaded) << k.what;
        EXPECT_EQ(c.c().MgImgLinkList, k.pictures) << k.what;
        EXPECT_EQ(c.c().MgLinkToList, k.links) << k.what;
        EXPECT_EQ(c.manager->MgImgList.size(), k.pictures.size()) << k.what;
        EXPECT_EQ(c.reader->IsRoutineRunning("DownloadImg"), !k.pictures.empty()) << k.what;
    }
}

TEST(MoreGames, APictureListedTwiceIsDownloadedOnceAndAFailedOneLeavesItsSlotEmpty) {
    tbtest::LoopbackServer http;
    http.server.Get("/same.png", [](const httplib::Request&, httplib::Response& r) {
        tbtest::Storage s;
        s.Picture("x.png", 5, 5);
        std::ifstream in(s.root / "x.png", std::ios::binary);
        r.set_content(std::string((std::istreambuf_iterator<char>(in)), {}), "image/png");
    });
    http.Start();
    Controller c(http.base(), false);
    ASSERT_TRUE(c.FramesUntil([&] { return c.web.reachabilityKnown(); }));
    Doc d = FullCommonDoc().Drop("moregames");
    d.elements.push_back({"moregames",
                          {{"IsMgOn", "1"},
                           {"mgImgLink1", "same.png"},
                           {"mgImgLink2", "missing.png"},
                           {"mgImgLink3", "same.png"},
                           {"mgLinkto1", "https://s.example/1"},
                           {"mgLinkto2", "https://s.example/2"},
                           {"mgLinkto3", "https://s.example/3"}}});
    c.ReadCommon(d.Xml());
    ASSERT_TRUE(c.FramesUntil([&] { return !c.reader->IsRoutineRunning("DownloadImg"); }));
    ASSERT_EQ(c.manager->MgImgList.size(), 3u);
    EXPECT_NE(c.manager->MgImgList[0], nullptr);
    EXPECT_EQ(c.manager->MgImgList[1], nullptr);  // 404: no placeholder tile
    EXPECT_EQ(c.manager->MgImgList[2], c.manager->MgImgList[0]);
    EXPECT_EQ(http.hits.load(), 2);  // same.png once, missing.png once
    EXPECT_EQ(c.reader->NextMGIndex, 3);
    EXPECT_EQ(c.reader->IsFoundMGLink(2), 0);
    EXPECT_EQ(c.reader->IsFoundMGLink(1), -1);
}

TEST(PromotionDocument, TheGamesOwnElementWinsOverTheOrientation) {
    AppServices::SetIdentity(kGameIdentity);
    const std::string id = kGameIdentity.identifier;
    const std::string own = "<" + id + " mimg=\"own.png\" linkto=\"https://s.example/own\"/>";
    const std::string land =
        "<Landscape mimg=\"land.png\" linkto=\"https://s.example/land\" Eimg=\"e.png\" "
        "Elinkto=\"https://s.example/e\"/>";
    const std::string port = "<Portrait mimg=\"port.png\" linkto=\"https://s.example/port\"/>";
    struct Case {
        std::string doc;
        bool landscape;
        std::string menuPicture, exitPicture;
        bool downloads;  // the picture downloads start (the reading went to its end)
    } cases[] = {
        {"<games>" + land + port + own + "</games>", true, "own.png", "", true},
        {"<games>" + land + port + "</games>", true, "land.png", "e.png", true},
        {"<games>" + land + port + "</games>", false, "port.png", "", true},
        {"<games>" + port + "</games>", true, "", "", false},  // no element for this game
        {"<games><Landscape linkto=\"https://s.example/l\"/></games>", true, "", "", false},  // mimg required
        // Elinkto is required with Eimg: the reading stops before the exit picture.
        {"<games><Landscape mimg=\"m.png\" linkto=\"https://s.example/l\" Eimg=\"e.png\"/></games>", true,
         "m.png", "", false},
    };
    for (const Case& k : cases) {
        Controller c;
        c.manager->b_IslandScape = k.landscape;
        c.ReadPromotion(k.doc);
        EXPECT_EQ(c.c().MenuAdImgLink, k.menuPicture) << k.doc;
        EXPECT_EQ(c.c().ExitAdImgLink, k.exitPicture) << k.doc;
        EXPECT_EQ(c.reader->IsRoutineRunning("LoadMenuAd"), k.downloads) << k.doc;
        EXPECT_EQ(c.reader->IsRoutineRunning("LoadExitAd"), k.downloads && !k.exitPicture.empty()) << k.doc;
    }
}

TEST(Downloads, FailuresOfTheCommonDocumentCountAsRead) {
    tbtest::LoopbackServer http;
    http.server.Get("/allcomman.xml", [](const httplib::Request& q, httplib::Response& r) {
        r.status = 404;
        r.set_content("no", "text/plain");
    });
    http.Start();
    Controller c(http.base(), true);
    c.manager->M_Ad_Configs->AdPriorityList = {1, 1, 1};
    ASSERT_TRUE(c.FramesUntil([&] { return c.reader->IsXmlDataLoaded; }));
    EXPECT_EQ(c.c().LiveVersion, "-1");
    EXPECT_EQ(c.c().AdDelay, 20);
    EXPECT_GE(c.log.Count("allcomman.xml did not arrive: HTTP/1.1 404"), 1);
}

TEST(Downloads, BothDocumentsAndTheirPicturesArriveFromAServer) {
    tbtest::LoopbackServer http;
    tbtest::Storage s;
    s.Complete(FullCommonDoc());
    http.server.set_mount_point("/", s.root.string());
    http.Start();
    Controller c(http.base(), true);
    ASSERT_TRUE(c.FramesUntil([&] {
        return c.reader->IsXmlDataLoaded && c.manager->MenuAdTexture && c.manager->ExitAdTexture &&
               !c.manager->MgImgList.empty() && c.manager->MgImgList[0];
    }));
    EXPECT_EQ(c.c().AdDelay, 33);
    EXPECT_EQ(c.c().MenuAdLinkTo, "https://store.example/m");
    EXPECT_EQ(c.log.Count("------------- MenuAdDownloaded"), 1);
}

TEST(Downloads, APictureAddressOutsideTheStorageIsNeverFetched) {
    tbtest::Storage s;
    tbtest::Storage other;
    other.Picture("secret.png");
    s.Write("allcomman.xml",
            FullCommonDoc()
                .Set("moregames", "mgImgLink1", "../" + other.root.filename().string() + "/secret.png")
                .Xml());
    s.Write(
        "PromotionXmls/Orchardpine/Racing.xml",
        "<games><Landscape mimg=\"" + other.base() + "secret.png\" linkto=\"https://s.example/\"/></games>");
    Controller c(s.base(), true);
    ASSERT_TRUE(c.FramesUntil([&] {
        return c.reader->IsXmlDataLoaded && !c.reader->IsRoutineRunning("LoadMenuAd") &&
               !c.reader->IsRoutineRunning("DownloadImg") && !c.reader->IsRoutineRunning("LoadMenuAdXML");
    }));
    EXPECT_EQ(c.manager->MenuAdTexture, nullptr);
    ASSERT_EQ(c.manager->MgImgList.size(), 1u);
    EXPECT_EQ(c.manager->MgImgList[0], nullptr);
    EXPECT_EQ(c.log.Count("is not an address the game fetches"), 2);
}

}  // namespace
}  // namespace tb
