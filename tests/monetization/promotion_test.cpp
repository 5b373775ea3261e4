// Cross-promotion, sharing, the follow-us panel and the reminders: the exit prompt and the back
// key, the more-games rotation, the menu advertisement handing over to the daily gift, the social
// panel's order, the share sheet and the reminder schedule with its desktop service.
#include <fstream>
#include <sstream>

#include "MonetizationFixture.h"
#include "app/Identity.h"
#include "monetization/ExitPopUp.h"
#include "monetization/MenuAdPage.h"
#include "monetization/NativeShareHandler.h"
#include "monetization/NotificationHandler.h"
#include "monetization/OtherGameController.h"
#include "monetization/SharePage.h"
#include "monetization/SocialBtnsController.h"
#include "monetization/ToastHandler.h"
#include "platform/Input.h"
#include "platform/Time.h"
#include "platform/input/InputRecording.h"
#include "platform/render/Texture.h"
#include "platform/services/AppServices.h"
#include "platform/services/LocalNotifications.h"
#include "platform/services/ShareSheet.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"

namespace tb {
namespace {

using tbtest::Controller;

// Puts the exit prompt, the more-games panel, the menu advertisement, the social panel, the share
// page and the reminders in front of a Controller and checks what they show, store and open. Small
// builders create the objects and wire the components' fields inside a construction block, and the
// tests then act through keys, clicks and frames. Opened addresses, shares, reminders and timer
// commands go to recording hooks. Many of those hooks, like the clock and the input, are shared by
// the whole process, so the helpers put them back when a test ends. One test runs the game program
// itself from a recorded input file.
std::shared_ptr<Texture> Pic() {
    return std::make_shared<Texture>(4, 4);
}

// Opened addresses, without a browser.
struct Urls {
    std::vector<std::string> opened;
    Urls() {
        AppServices::SetUrlOpener([this](const std::string& u) {
            opened.push_back(u);
            return true;
        });
    }
    // The opener is process-wide and the one set above points into this object, so it is replaced
    // before the object goes; the new one reports success and opens nothing.
    ~Urls() {
        AppServices::SetUrlOpener([](const std::string&) { return true; });
    }
};

// One call is one key press, seen for one frame. Were the edge not cleared afterwards, the next
// frame would see the same press again and a toggle would flip back.
void Press(Controller& c, KeyCode k) {
    Input::state().down[static_cast<size_t>(k)] = true;
    c.Frames(1);
    Input::state().ClearEdges();
}

struct Exit {
    ExitPopUp* popup = nullptr;
    GameObject *land = nullptr, *port = nullptr, *none = nullptr;
    ui::RawImage *imgL = nullptr, *imgP = nullptr;
    explicit Exit(Controller& c) {
        c.engine.BeginConstruction();
        GameObject* root = GameObject::Create("ExitCanvas");
        land = GameObject::Create("PopUp_Ad_Landscape", root->transform());
        port = GameObject::Create("PopUp_Ad_Portrait", root->transform());
        none = GameObject::Create("PopUp_NoAd", root->transform());
        // The plain layout starts off-centre on purpose, so that finding it at the origin later
        // shows that opening the prompt centred it.
        none->transform()->setLocalPosition({40, 12, 0});
        imgL = GameObject::Create("ExitAdImg_L", land->transform())->AddComponent<ui::RawImage>();
        imgP = GameObject::Create("ExitAdImg_P", port->transform())->AddComponent<ui::RawImage>();
        popup = root->AddComponent<ExitPopUp>();
        // The fields are wired before construction ends, so they are set by the time the component
        // starts.
        popup->PopUp_Ad_Landscape = land;
        popup->PopUp_Ad_Portrait = port;
        popup->PopUp_NoAd = none;
        popup->ExitAdImg_L = imgL;
        popup->ExitAdImg_P = imgP;
        c.engine.EndConstruction();
        c.Frames(1);
    }
    // Time scale and key state are static and would otherwise carry over into the next test, which
    // might begin paused or with a key down.
    ~Exit() {
        Time::setTimeScale(1);
        Input::Reset();
    }
    // Lists the layouts in a fixed order, each followed by a space, so one comparison also catches
    // two being up together. An empty string means the prompt is hidden.
    std::string Shown() const {
        std::string s;
        if (land->activeSelf()) s += "landscape ";
        if (port->activeSelf()) s += "portrait ";
        if (none->activeSelf()) s += "none ";
        return s;
    }
};

TEST(ExitPopUp, TheBackKeyPausesAndResumesPlayUnlessPlayWasAlreadyPaused) {
    Controller c;
    Exit e(c);
    EXPECT_EQ(e.Shown(), "");  // hidden once built

    // During play: opens (no picture: the plain layout, centred) and pauses; again: resumes.
    Press(c, KeyCode::Escape);
    EXPECT_TRUE(e.popup->isNativeExitOpened);
    EXPECT_EQ(e.Shown(), "none ");
    EXPECT_EQ(e.none->transform()->localPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(Time::timeScale(), 0.f);
    Press(c, KeyCode::Escape);
    EXPECT_FALSE(e.popup->isNativeExitOpened);
    EXPECT_EQ(e.Shown(), "");
    EXPECT_EQ(Time::timeScale(), 1.f);

    // While the pause page holds play: it opens, and closing it leaves play paused.
    Time::setTimeScale(0);
    Press(c, KeyCode::Escape);
    // Play was stopped through the base scale here, with no pause held by an owner. The prompt
    // notes that at its opening and leaves the scale at 0 when it closes.
    EXPECT_TRUE(e.popup->IsTimeScalezeroAlready);
    Press(c, KeyCode::Escape);
    EXPECT_FALSE(e.popup->isNativeExitOpened);
    EXPECT_EQ(Time::timeScale(), 0.f);

    // A later opening while play runs pauses it again; "no" closes it like the key.
    Time::setTimeScale(1);
    Press(c, KeyCode::Escape);
    // What the prompt noted at the last opening must not linger, or this close would leave play
    // stopped.
    EXPECT_EQ(Time::timeScale(), 0.f);
    e.popup->NoClick();
    EXPECT_EQ(Time::timeScale(), 1.f);
    // Openings are counted and closings are not: three so far, by the first, third and fifth key
    // press.
    EXPECT_EQ(MonetizationReport::exitPopupOpened, 3);

    // The pause page opened behind the prompt (the window lost focus): play stays paused.
    const int pausePage = 0;
    Press(c, KeyCode::Escape);
    // This time the other pause comes second. Closing the prompt ends its own hold, and the scale
    // stays 0 because this one is still there.
    Time::HoldPause(&pausePage);
    Press(c, KeyCode::Escape);
    EXPECT_FALSE(e.popup->isNativeExitOpened);
    EXPECT_EQ(Time::timeScale(), 0.f);
    // The hold is known by the address of a local variable, so it is released before that variable
    // goes out of scope.
    Time::ReleasePause(&pausePage);
}

// Who gets the back key depends on the prompt's state. Shut, it opens only on a press that no page
// has used; open, it takes the press ahead of the pages.
TEST(ExitPopUp, ABackPressAPageWentBackWithDoesNotOpenIt) {
    Controller c;
    Exit e(c);
    // A page later in the frame takes the press (as the menu's pages do when they go back).
    c.engine.BeginConstruction();
    struct TakesBack : Behaviour {
        int took = 0;
        // UseKeyDown takes the press as well as reading it, which is how the prompt can tell that
        // a page went back with it.
        void Update() override { took += Input::UseKeyDown(KeyCode::Escape) ? 1 : 0; }
    };
    auto* page = GameObject::Create("Page")->AddComponent<TakesBack>();
    c.engine.EndConstruction();
    c.Frames(1);
    Press(c, KeyCode::Escape);
    EXPECT_EQ(page->took, 1);
    EXPECT_FALSE(e.popup->isNativeExitOpened);
    // Open, the prompt takes every back press before the page sees it.
    e.popup->ToggleExit();
    // The count stays at 1 while the prompt closes: the page did not see this press, so one key
    // does not both close the prompt and leave the page.
    Press(c, KeyCode::Escape);
    EXPECT_EQ(page->took, 1);
    EXPECT_FALSE(e.popup->isNativeExitOpened);
}

// Each row sets the picture, the advertisement switch and the orientation, then names the layout
// expected and which of the two images was given the texture. In the third row the picture has
// arrived but the switch is off, so neither image gets it.
TEST(ExitPopUp, TheAdvertisementLayoutNeedsThePictureAndAdvertisementsOn) {
    struct Case {
        bool picture;
        int adsOn;
        bool landscape;
        std::string shown;
        bool givenL, givenP;
    } cases[] = {
        {true, 1, true, "landscape ", true, false},
        {true, 1, false, "portrait ", false, true},
        {true, 0, true, "none ", false, false},  // advertisements off: no advertisement at all
        {false, 1, true, "none ", false, false},
    };
    for (const Case& k : cases) {
        Controller c;
        Exit e(c);
        c.c().IsAdsOn = k.adsOn;
        // The switch and the orientation are set before the picture's hook runs and before the
        // prompt opens, so both steps work with the row's values.
        c.manager->b_IslandScape = k.landscape;
        if (k.picture) {
            c.manager->ExitAdTexture = Pic();
            AdManagerHooks::Call("exit", AdManagerHooks::setExitAdTexture);  // as the reader does
        }
        e.popup->ToggleExit();
        EXPECT_EQ(e.Shown(), k.shown) << k.adsOn << k.picture;
        EXPECT_EQ(e.imgL->texture != nullptr, k.givenL);
        EXPECT_EQ(e.imgP->texture != nullptr, k.givenP);
    }
}

TEST(ExitPopUp, TheAdvertisementOpensItsWebLinkOnlyAndYesQuits) {
    Controller c;
    Exit e(c);
    Urls urls;
    // An empty link and a file link are tapped first. Neither may reach the opener, so after three
    // taps the list holds the one https address.
    c.c().ExitAdLinkTo = "";
    e.popup->ExitAdClick();
    c.c().ExitAdLinkTo = "file:///etc/passwd";
    e.popup->ExitAdClick();
    c.c().ExitAdLinkTo = "https://store.example/e";
    e.popup->ToggleExit();
    e.popup->ExitAdClick();
    EXPECT_EQ(urls.opened, std::vector<std::string>{"https://store.example/e"});
    EXPECT_TRUE(e.popup->isNativeExitOpened);  // stays open
    EXPECT_EQ(c.log.Count("ExitadLink=https://store.example/e"), 1);

    // The quit request is process-wide: it is cleared first so that the check sees this key press,
    // and again afterwards so that no later test finds it set.
    AppServices::ClearQuit();
    Press(c, KeyCode::Y);
    EXPECT_TRUE(AppServices::quitRequested());
    AppServices::ClearQuit();
}

TEST(ExitPopUp, KeysMoveTheFocusFromNoToYesAndEnterPressesIt) {
    Controller c;
    Exit e(c);
    std::vector<bool> shown;
    e.popup->ShowFocus = [&shown](bool yes) { shown.push_back(yes); };
    AppServices::ClearQuit();
    e.popup->ToggleExit();
    // Enter on "no" must close the prompt without a quit request, so an unthinking Enter does not
    // end the game.
    Press(c, KeyCode::Return);  // the focus starts on "no"
    EXPECT_FALSE(e.popup->isNativeExitOpened);
    EXPECT_FALSE(AppServices::quitRequested());
    e.popup->ToggleExit();
    Press(c, KeyCode::RightArrow);
    EXPECT_TRUE(e.popup->yesFocused);
    Press(c, KeyCode::Return);
    EXPECT_TRUE(AppServices::quitRequested());
    // The focus is reported once for each opening, both times on "no", and once for the arrow key.
    // The second false shows that reopening starts from "no" again.
    EXPECT_EQ(shown, (std::vector<bool>{false, false, true}));
    AppServices::ClearQuit();
}

// The game itself, driven by a recorded player: Escape during the menu, then "yes".
TEST(ExitPopUp, YesEndsTheGameCleanlyWithTheStoreKept) {
    const auto dir = tbtest::TempDir("quit");
    const auto rec = dir / "quit.rec";
    {
        // The inner block closes the stream, so the whole recording is on disk before the game
        // opens it.
        std::ofstream out(rec);
        out << kRecordingHeader << "\n";
        // 600 frames are the ten seconds asked for on the command line at sixty frames a second,
        // so a run that ignored the quit would last well past frame 310.
        for (int f = 0; f < 600; ++f) {
            InputState s;
            // Each key is down in a single frame. The ten frames between them give the prompt time
            // to open before Y arrives.
            if (f == 300) s.down[static_cast<size_t>(KeyCode::Escape)] = true;
            if (f == 310) s.down[static_cast<size_t>(KeyCode::Y)] = true;
            out << input::EncodeFrame(f, s) << "\n";
        }
    }
    // Standard error is dropped, so the pipe carries standard output alone, where the report is
    // looked for.
    const std::string cmd = std::string(TB_GAME_BINARY) + " --headless --seconds 10 --report --data-dir " +
                            dir.string() + " --input " + rec.string() + " 2>/dev/null";
    std::string report;
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    char buf[4096];
    // The pipe is read to its end before pclose waits for the program; a child with more output
    // than the pipe can hold would otherwise block.
    for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) report.append(buf, n);
    const int status = pclose(p);
    // The program must have ended by itself with status 0; death by a signal fails the first half.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // Frames count from 0, so a game that stops in the frame of the Y press, number 310, has run
    // 311.
    EXPECT_NE(report.find("\"frames\": 311"), std::string::npos) << report;
    EXPECT_NE(report.find("\"exit_popup_opened\": 1"), std::string::npos);
    SqliteSettingsStore store(dir / "settings.db");
    // The store is opened from disk after the process is gone, so a count of 1 means the session
    // was written out despite the early quit.
    EXPECT_EQ(store.GetInt("SessionCount", 0), 1);
    std::filesystem::remove_all(dir);
}

// --- more games ---------------------------------------------------------------------------------

struct MoreGames {
    OtherGameController* panel = nullptr;
    GameObject* parent = nullptr;
    explicit MoreGames(Controller& c) {
        c.engine.BeginConstruction();
        parent = GameObject::Create("MenuPage");
        GameObject* o = GameObject::Create("MoreGames", parent->transform());
        panel = o->AddComponent<OtherGameController>();
        panel->OtherGameImage = GameObject::Create("Img", o->transform())->AddComponent<ui::RawImage>();
        // The parent is hidden before construction ends, so the panel's first showing is the one a
        // test asks for.
        parent->SetActive(false);
        c.engine.EndConstruction();
    }
    // The menu page opens again with the panel on it.
    void Show() {
        parent->SetActive(false);
        // The panel switches itself off after a tap or when its picture is missing. Its own flag
        // is set again while the parent is hidden, so that switching the parent on gives one
        // showing.
        panel->gameObject()->SetActive(true);
        parent->SetActive(true);
    }
};

// Fills the picture addresses, the pictures and the links as lists that share one index. A false
// in arrived leaves a null picture in its slot, so arrived needs at least as many entries as
// pictures; links may be shorter, which leaves the last slots without one.
void MoreGamesList(Controller& c, int pictures, std::vector<bool> arrived, int links) {
    c.c().MgImgLinkList.clear();
    c.c().MgLinkToList.clear();
    c.manager->MgImgList.clear();
    for (int i = 0; i < pictures; ++i) {
        c.c().MgImgLinkList.push_back("mg" + std::to_string(i) + ".png");
        c.manager->MgImgList.push_back(arrived[static_cast<size_t>(i)] ? Pic() : nullptr);
    }
    for (int i = 0; i < links; ++i)
        c.c().MgLinkToList.push_back("https://store.example/mg" + std::to_string(i));
}

TEST(OtherGameController, EachShowingPresentsTheNextSlotAndWraps) {
    Controller c;
    MoreGames mg(c);
    MoreGamesList(c, 3, {true, true, true}, 3);
    // Slot 2 is the last of three, so the next showing wraps to 0 and stores that at once.
    Prefs::SetInt("LastShownMGIndex", 2);
    mg.Show();
    EXPECT_EQ(mg.panel->OtherGameIndex, 0);
    // The default -9 is no valid slot, so a missing entry cannot pass for slot 0.
    EXPECT_EQ(Prefs::GetInt("LastShownMGIndex", -9), 0);
    EXPECT_EQ(mg.panel->OtherGameImage->texture, c.manager->MgImgList[0]);
    EXPECT_TRUE(mg.panel->gameObject()->activeInHierarchy());
    mg.Show();
    EXPECT_EQ(mg.panel->OtherGameIndex, 1);

    Urls urls;
    mg.panel->MGBtnClick();
    EXPECT_EQ(urls.opened, std::vector<std::string>{"https://store.example/mg1"});
    EXPECT_FALSE(mg.panel->gameObject()->activeSelf());  // closed after the tap
    EXPECT_EQ(c.log.Count("MGBtnClick url=https://store.example/mg1"), 1);
}

TEST(OtherGameController, APictureStillDownloadingHidesThePanelAndTheIndexMovesOn) {
    Controller c;
    MoreGames mg(c);
    MoreGamesList(c, 3, {false, true, true}, 3);
    mg.Show();  // fresh install: slot 0, not here yet
    EXPECT_FALSE(mg.panel->gameObject()->activeSelf());
    // The slot is stored even though the panel hid itself. Otherwise each showing would try slot 0
    // again and one slow download would block the other pictures.
    EXPECT_EQ(Prefs::GetInt("LastShownMGIndex", -9), 0);
    mg.Show();
    EXPECT_TRUE(mg.panel->gameObject()->activeSelf());
    EXPECT_EQ(mg.panel->OtherGameIndex, 1);

    // No list at all: hidden, nothing stored.
    Controller none;
    MoreGames empty(none);
    empty.Show();
    EXPECT_FALSE(empty.panel->gameObject()->activeSelf());
    // Getting the default back shows that the empty list wrote no index, not even 0.
    EXPECT_EQ(Prefs::GetInt("LastShownMGIndex", -9), -9);
}

TEST(OtherGameController, ASlotWithoutALinkOpensNothingAndStays) {
    Controller c;
    MoreGames mg(c);
    MoreGamesList(c, 2, {true, true}, 1);
    // Slot 0 was shown last, so slot 1 comes next: it has a picture, but the list holds a single
    // link.
    Prefs::SetInt("LastShownMGIndex", 0);
    mg.Show();
    ASSERT_EQ(mg.panel->OtherGameIndex, 1);
    Urls urls;
    mg.panel->MGBtnClick();
    EXPECT_TRUE(urls.opened.empty());
    // A tap that opens an address also closes the panel; this one opened nothing, so the panel
    // stays.
    EXPECT_TRUE(mg.panel->gameObject()->activeSelf());
}

// --- the menu advertisement ---------------------------------------------------------------------

TEST(MenuAdPage, ATapOpensTheStoreClosesThePageAndTheDailyGiftFollows) {
    Controller c;
    int daily = 0;
    // 30 hours make the daily gift due, while 0 hours keep the offline earnings out, so the daily
    // counter alone tells whether the gifts were offered.
    AdManagerHooks::hoursSinceDailyGift = [] { return 30.0; };
    AdManagerHooks::hoursSinceOfflineEarnings = [] { return 0.0; };
    AdManagerHooks::openDailyGift = [&daily] { ++daily; };
    c.engine.BeginConstruction();
    GameObject* o = GameObject::Create("MenuAdPage");
    auto* page = o->AddComponent<MenuAdPage>();
    page->MenuAdImg = GameObject::Create("MenuAdImg", o->transform())->AddComponent<ui::RawImage>();
    page->CloseBtn = GameObject::Create("CloseBtn", o->transform());
    c.engine.EndConstruction();
    EXPECT_FALSE(o->activeSelf());

    // The picture arrives, then the menu opens: the page shows after the delay, the gift waits.
    c.manager->MenuAdTexture = Pic();
    // The hook is called by hand to pass the picture to the page, which takes it while still
    // hidden.
    AdManagerHooks::Call("menu ad", AdManagerHooks::showMenuAdPicture, c.manager->MenuAdTexture);
    EXPECT_EQ(page->MenuAdImg->texture, c.manager->MenuAdTexture);
    c.c().MenuAdLinkTo = "https://store.example/m";
    c.manager->menuAdDelay = 0.5f;
    c.manager->RunActions(AdEnums::PageType::Menu, 1, 0);
    EXPECT_TRUE(c.manager->IsMenuAdShown);
    // The 0.5 s delay is 30 frames: after 20 the page is still down, after 40 it is up.
    c.Frames(20);
    EXPECT_FALSE(o->activeSelf());
    c.Frames(20);
    EXPECT_TRUE(o->activeSelf());
    EXPECT_EQ(daily, 0);

    Urls urls;
    page->MenuAdClick();
    EXPECT_EQ(urls.opened, std::vector<std::string>{"https://store.example/m"});
    EXPECT_FALSE(o->activeSelf());
    // Closing the page leads back to the controller's menu action. The advertisement is marked as
    // shown by now, so this time the daily gift opens.
    EXPECT_EQ(daily, 1);
    EXPECT_TRUE(MonetizationReport::menuAdShown);
    // Shown once per run: the next menu opening goes straight to the gifts.
    c.manager->RunActions(AdEnums::PageType::Menu, 1, 0);
    c.Frames(60);
    EXPECT_FALSE(o->activeSelf());
    EXPECT_EQ(daily, 2);
}

TEST(MenuAdPage, LeavingTheMenuTakesThePageDownSoItNeverCoversARide) {
    Controller c;
    int daily = 0;
    // The gift is due throughout, so a count of 0 at the end means that taking the page down with
    // the scene did not offer it as an ordinary close does.
    AdManagerHooks::hoursSinceDailyGift = [] { return 30.0; };
    AdManagerHooks::openDailyGift = [&daily] { ++daily; };
    // The scenes have empty builders; the test needs the change of scene and nothing in them.
    c.engine.scenes().Register("Loader", [] {});
    c.engine.scenes().Register("Menu", [] {});
    c.engine.scenes().Register("THEME_CITY", [] {});
    // The controller and the page have to outlive the scene loads below, so both are marked before
    // the first one.
    DontDestroyOnLoad(c.manager->gameObject());
    c.engine.BeginConstruction();
    GameObject* o = GameObject::Create("MenuAdPage");
    DontDestroyOnLoad(o);
    auto* page = o->AddComponent<MenuAdPage>();
    page->CloseBtn = GameObject::Create("CloseBtn", o->transform());
    c.engine.EndConstruction();
    c.manager->MenuAdTexture = Pic();
    c.manager->menuAdDelay = 0.5f;
    struct Case {
        const char* what;
        int leaveAfterFrames;  // in the menu, before the ride's scene loads
    };
    // The delay is 30 frames. After 40 the page is already up when the ride loads; after 10 it is
    // still waiting, and the wait itself must be called off.
    for (const Case& k : {Case{"shown, then the menu is left", 40}, Case{"left before it shows", 10}}) {
        SCOPED_TRACE(k.what);
        // The advertisement shows once per run, so its flag is cleared to let the second case ask
        // for it again.
        c.manager->IsMenuAdShown = false;
        c.engine.scenes().LoadScene("Menu");
        c.Frames(1);
        c.manager->RunActions(AdEnums::PageType::Menu, 1, 0);
        c.Frames(k.leaveAfterFrames);
        c.engine.scenes().LoadScene("THEME_CITY");
        // 60 frames are twice the delay, so a wait that had survived the load would have brought
        // the page up by now.
        c.Frames(60);
        EXPECT_FALSE(o->activeSelf());
        EXPECT_EQ(daily, 0);  // the gifts wait for the next menu opening
    }
}

// --- the social panel ---------------------------------------------------------------------------

struct Social {
    SocialBtnsController* panel = nullptr;
    explicit Social(Controller& c) {
        c.engine.BeginConstruction();
        GameObject* o = GameObject::Create("SocialBtns");
        panel = o->AddComponent<SocialBtnsController>();
        // Two tables of pointers to the panel's fields let one loop fill them. Their order must
        // match kServiceNames, because the buttons take their names from it and Shown prints those
        // names.
        GameObject** buttons[4] = {&panel->FacebookBtn, &panel->YoutubeBtn, &panel->TwitterBtn,
                                   &panel->InstagramBtn};
        ui::Text** coins[4] = {&panel->FBCoinsTxt, &panel->YoutubeCoinsTxt, &panel->TwitterCoinsTxt,
                               &panel->InstagramCoinsTxt};
        for (int i = 0; i < 4; ++i) {
            *buttons[i] = GameObject::Create(SocialBtnsController::kServiceNames[static_cast<size_t>(i)],
                                             o->transform());
            *coins[i] = GameObject::Create("Coins", (*buttons[i])->transform())->AddComponent<ui::Text>();
        }
        // Hidden before construction ends, so no turn is used up before a test calls Open.
        o->SetActive(false);
        c.engine.EndConstruction();
    }
    // Joins the names of all visible buttons, so a second button showing by mistake makes the
    // comparison fail.
    std::string Shown() const {
        std::string s;
        for (GameObject* b : {panel->FacebookBtn, panel->YoutubeBtn, panel->TwitterBtn, panel->InstagramBtn})
            if (b->activeSelf()) s += b->name() + " ";
        return s;
    }
    std::string Open() {
        // Closing first makes each call a fresh showing, which is what moves the turn on.
        panel->Close();
        panel->Open();
        return Shown();
    }
};

// The stored number is the place of the service whose turn is next, one past the one just shown.
// In the second row 2 means twitter, which is followed, so instagram shows and 4 is stored; the
// next opening wraps to the start, skips facebook and shows youtube.
TEST(SocialBtnsController, OneButtonAtATimeInTurnSkippingFollowedServices) {
    struct Case {
        std::vector<const char*> used;
        int stored;  // -1: absent
        std::string first;
        int storedAfter;
        std::string second;
    } cases[] = {
        {{}, -1, "facebook ", 1, "youtube "},  // fresh install
        {{"FacebookUsed", "TwitterUsed"}, 2, "instagram ", 4, "youtube "},
        {{}, 3, "instagram ", 4, "facebook "},
        {{"YoutubeUsed"}, 7, "facebook ", 1, "twitter "},   // out of range: from the first again
        {{"FacebookUsed"}, -5, "youtube ", 2, "twitter "},  // damaged: from the first, not forever
    };
    for (const Case& k : cases) {
        Controller c;
        Social s(c);
        for (const char* key : k.used) Prefs::SetString(key, "true");
        // A row with -1 writes no entry at all, as on a fresh install, instead of storing -1.
        if (k.stored != -1) Prefs::SetInt("ScocialBtnType", k.stored);
        EXPECT_EQ(s.Open(), k.first) << k.stored;
        EXPECT_EQ(Prefs::GetInt("ScocialBtnType", -9), k.storedAfter) << k.stored;
        EXPECT_TRUE(s.panel->IsFoundPossibility);
        EXPECT_EQ(s.Open(), k.second) << k.stored;
    }
}

TEST(SocialBtnsController, FollowingEachServicePaysItsRewardOnceAndThenNoButtonShows) {
    Controller c;
    Social s(c);
    Urls urls;
    std::vector<int> paid;
    AdManagerHooks::addCoins = [&paid](int coins, AdEnums::RewardDescType) { paid.push_back(coins); };
    EXPECT_EQ(s.Open(), "facebook ");
    EXPECT_EQ(s.panel->FBCoinsTxt->text, "500");
    s.panel->FacebookBtnClick();
    // A click moves on to the next service at once, without waiting for the reward or for another
    // opening.
    EXPECT_EQ(s.Shown(), "youtube ");
    s.panel->YoutubeBtnClick();
    EXPECT_EQ(s.Shown(), "twitter ");
    s.panel->TwitterBtnClick();
    EXPECT_EQ(s.Shown(), "instagram ");
    EXPECT_TRUE(paid.empty());  // the reward comes a moment after the page opened
    s.panel->InstagramBtnClick();
    EXPECT_EQ(s.Shown(), "");
    EXPECT_EQ(urls.opened.size(), 4u);
    // No frame has run between the four clicks, so their two-second waits run side by side and 130
    // frames are enough for all of them.
    c.Frames(130);
    EXPECT_EQ(paid, (std::vector<int>{500, 500, 500, 500}));
    EXPECT_EQ(MonetizationReport::socialFollowed,
              (std::vector<std::string>{"facebook", "youtube", "twitter", "instagram"}));

    // All four followed: nothing shown, the stored turn left alone.
    const int before = Prefs::GetInt("ScocialBtnType", -9);
    EXPECT_EQ(s.Open(), "");
    EXPECT_FALSE(s.panel->IsFoundPossibility);
    EXPECT_EQ(Prefs::GetInt("ScocialBtnType", -9), before);
}

// --- sharing ------------------------------------------------------------------------------------

TEST(SharePage, ShareCopiesTheStoreLinkAndSaysSoAndAnUndesignedPopUpStaysShut) {
    Controller c;
    // The expected share title is the product name, and the store link ends in the identifier, so
    // both are fixed here first.
    AppServices::SetIdentity({.identifier = "com.throttlebrawl.game",
                              .productName = "Throttle Brawl",
                              .organisation = "ThrottleBrawl",
                              .fileName = "throttle-brawl"});
    std::vector<std::pair<std::string, std::string>> shared;
    // The handler holds this variable by reference, so changing it later changes the answer of the
    // handler already installed.
    ShareSheet::Result result = ShareSheet::Result::Copied;
    ShareSheet::SetHandler([&](const std::string& title, const std::string& text) {
        shared.emplace_back(title, text);
        return result;
    });
    c.engine.BeginConstruction();
    GameObject* root = GameObject::Create("AdManagerExtras");
    // The share handler sits on an object of its own; it is reached through its static Instance.
    root->AddComponent<NativeShareHandler>();
    GameObject* page = GameObject::Create("SharePage");
    auto* share = page->AddComponent<SharePage>();
    GameObject* toastObj = GameObject::Create("Toast");
    auto* toast = toastObj->AddComponent<ToastHandler>();
    toast->ToastTxt = GameObject::Create("ToastTxt", toastObj->transform())->AddComponent<ui::Text>();
    c.engine.EndConstruction();

    c.manager->ShowSharePopUp();
    EXPECT_TRUE(page->activeSelf());
    share->ShareClick();
    EXPECT_FALSE(page->activeSelf());
    // The share is remembered in the preferences as text, not as a number.
    EXPECT_EQ(Prefs::GetString("IsFBShared", ""), "true");
    ASSERT_EQ(shared.size(), 1u);
    EXPECT_EQ(shared[0].first, "Throttle Brawl");
    EXPECT_EQ(shared[0].second,
              "All New Exciting Game\nhttps://play.google.com/store/apps/details?id=com.throttlebrawl.game");
    EXPECT_EQ(NativeShareHandler::Instance->appUrl,
              "https://play.google.com/store/apps/details?id=com.throttlebrawl.game");
    EXPECT_EQ(toast->ToastTxt->text, "Store link copied - paste it to share");
    // The toast follows the handler's answer: a copied link and a failure give different messages.
    result = ShareSheet::Result::Failed;
    c.manager->Share(0);
    EXPECT_EQ(toast->ToastTxt->text, "Could not share the link");
    EXPECT_EQ(MonetizationReport::shareCount, 1);
    // The handler refers to local variables of this test, so it is removed before they are gone.
    ShareSheet::ResetHandler();

    // A design value of 0.5 counts as no design, so the request is logged and the page stays shut.
    c.c().SharePopDesign = 0.5f;
    c.manager->ShowSharePopUp();
    EXPECT_FALSE(page->activeSelf());
    EXPECT_EQ(c.log.Count("Sharepopup activated from xml but not designed"), 1);
}

// --- reminders ----------------------------------------------------------------------------------

struct FakeNotifications : NotificationService {
    struct Entry {
        double hours;
        std::string message;
        int at;  // the fake clock's day when it was scheduled
    };
    std::vector<Entry> pending;
    int cancels = 0;
    int day = 0;
    // The fake installs itself as the service in use and its destructor removes it, so no pointer
    // to a dead object remains. It has to exist before a handler starts, because the handler
    // schedules right away.
    FakeNotifications() { Use(this); }
    ~FakeNotifications() override { Use(nullptr); }
    void CancelAll() override {
        ++cancels;
        // Cancelling empties the list as a real service would, so what is pending afterwards comes
        // from the latest start.
        pending.clear();
    }
    void Schedule(const LocalNotification& n) override { pending.push_back({n.delayHours, n.message, day}); }
    std::string delivery() const override { return "file-only"; }
};

NotificationHandler* StartHandler(Controller& c, std::vector<std::string> texts) {
    c.engine.BeginConstruction();
    auto* h = GameObject::Create("Notifications")->AddComponent<NotificationHandler>();
    // The texts are handed over before construction ends, since they are read at that moment.
    h->Allnotificaiontexts = std::move(texts);
    c.engine.EndConstruction();  // Awake schedules
    return h;
}

TEST(NotificationHandler, EachStartReplacesTheRemindersFromThatStart) {
    Controller c;
    AppServices::SetIdentity({.identifier = "com.throttlebrawl.game",
                              .productName = "Throttle Brawl",
                              .organisation = "ThrottleBrawl",
                              .fileName = "throttle-brawl"});
    FakeNotifications service;
    StartHandler(c, {"one", "two", "three"});
    EXPECT_EQ(service.cancels, 1);
    ASSERT_EQ(service.pending.size(), 3u);
    // The reminders are a day apart: the text at place i is due after 24 * (i + 1) hours.
    EXPECT_EQ(service.pending[0].hours, 24);
    EXPECT_EQ(service.pending[1].hours, 48);
    EXPECT_EQ(service.pending[2].hours, 72);
    // The message reaches the service with a space in front of the text.
    EXPECT_EQ(service.pending[2].message, " three");
    EXPECT_EQ(MonetizationReport::notificationsScheduled, (std::vector<int>{24, 48, 72}));

    service.day = 1;  // a day later, the next start
    StartHandler(c, {"one", "two", "three"});
    EXPECT_EQ(service.cancels, 2);
    ASSERT_EQ(service.pending.size(), 3u);
    // Three entries, all from day 1, show that the first start's reminders were replaced and not
    // added to.
    for (const auto& e : service.pending) EXPECT_EQ(e.at, 1);

    // A stored first index skips the earlier ones; "Stopnotification" puts it back to 0.
    Prefs::SetInt("Notificationtimerindex", 2);
    StartHandler(c, {"one", "two", "three"});
    // Starting at place 2 of three texts leaves one reminder.
    EXPECT_EQ(service.pending.size(), 1u);
    Prefs::SetInt("Stopnotification", 1);
    StartHandler(c, {"one", "two", "three"});
    EXPECT_EQ(service.pending.size(), 3u);
    EXPECT_EQ(Prefs::GetInt("Notificationtimerindex", -1), 0);

    // More texts than delays: the extra texts are not scheduled; the game's own set is fourteen.
    auto* h = StartHandler(c, std::vector<std::string>(16, "x"));
    // Sixteen texts meet fourteen delays, so two are left out; the last one kept is due after 14 *
    // 24 = 336 hours.
    EXPECT_EQ(service.pending.size(), 14u);
    EXPECT_EQ(service.pending.back().hours, 336);
    EXPECT_EQ(NotificationHandler::DefaultTexts().size(), 14u);
    EXPECT_EQ(h->title, "Throttle Brawl");
}

TEST(DesktopNotifications, TimersAreFixedCommandLinesWithTheGamesPrefixAndTheScheduleIsKept) {
    const auto dir = tbtest::TempDir("reminders");
    // Each command is recorded as a list of arguments and not run, so the test starts no program
    // and leaves no timer on the machine.
    std::vector<std::vector<std::string>> ran;
    {
        DesktopNotifications service({.scheduleFile = dir / "notifications.json",
                                      .unitPrefix = "throttle-brawl-reminder-",
                                      .appName = "Throttle Brawl",
                                      .icon = "throttle-brawl"},
                                     [&ran](const std::vector<std::string>& argv) {
                                         ran.push_back(argv);
                                         // 0 reports to the service that the command succeeded.
                                         return 0;
                                     });
        EXPECT_EQ(service.delivery(), "systemd");
        service.CancelAll();
        LocalNotification n;
        n.id = 77;
        n.delayHours = 24;
        n.title = "Throttle Brawl";
        // Quotes, backticks and a command substitution would matter to a shell. The text must come
        // out unchanged, which holds because it travels as one argument and no shell reads it.
        n.message = " -rf $(reboot); `x` \"quoted\"";  // stays one argument of text
        service.Schedule(n);
    }
    ASSERT_EQ(ran.size(), 2u);
    // The patterns stop every timer and service with the game's prefix, so reminders from earlier
    // starts go too, without their ids being known.
    EXPECT_EQ(ran[0], (std::vector<std::string>{"/usr/bin/systemctl", "--user", "--quiet", "stop",
                                                "throttle-brawl-reminder-*.timer",
                                                "throttle-brawl-reminder-*.service"}));
    const std::vector<std::string>& s = ran[1];
    EXPECT_EQ(s[0], "/usr/bin/systemd-run");
    // The unit name is the prefix followed by the reminder's id.
    EXPECT_NE(std::find(s.begin(), s.end(), "--unit=throttle-brawl-reminder-77"), s.end());
    // The delay is passed in seconds: 24 * 3600 = 86400.
    EXPECT_NE(std::find(s.begin(), s.end(), "--on-active=86400s"), s.end());
    EXPECT_NE(std::find(s.begin(), s.end(), "--icon=throttle-brawl"), s.end());
    // The double dash ends the options, so a title or message that begins with a dash is still
    // taken as text.
    EXPECT_EQ(s[s.size() - 3], "--");
    EXPECT_EQ(s[s.size() - 2], "Throttle Brawl");
    EXPECT_EQ(s.back(), " -rf $(reboot); `x` \"quoted\"");

    std::ifstream in(dir / "notifications.json");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("\"delivery\": \"systemd\""), std::string::npos);
    EXPECT_NE(text.str().find("\"hours\": 24"), std::string::npos);

    // Without systemd (a headless run, a container): only the file, which the next start replaces.
    {
        // The same schedule file is used again, so the checks below show that the earlier reminder
        // is gone from it.
        DesktopNotifications fileOnly({.scheduleFile = dir / "notifications.json",
                                       .unitPrefix = "throttle-brawl-reminder-",
                                       .appName = "Throttle Brawl",
                                       .icon = "throttle-brawl",
                                       .allowSystemd = false});
        EXPECT_EQ(fileOnly.delivery(), "file-only");
        // Cancelling writes the file out again with an empty list; no reminder has to be scheduled
        // for that.
        fileOnly.CancelAll();
    }
    std::ifstream again(dir / "notifications.json");
    std::stringstream after;
    after << again.rdbuf();
    EXPECT_NE(after.str().find("\"reminders\": [\n  ]"), std::string::npos);
    EXPECT_NE(after.str().find("file-only"), std::string::npos);
    // Letters, digits and the dash are kept, while the spaces, slashes, dots and the semicolon are
    // dropped, so a unit name made from this text holds no path.
    EXPECT_EQ(DesktopNotifications::UnitSafe("a b/../c;-1"), "abc-1");
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tb
