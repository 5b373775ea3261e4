/*
 * Runs the menu, garage, level and result pages through engine frames and checks what they leave
 * in the settings store, the wallet, the shared statics and the list of loaded scenes. A base
 * fixture puts a fresh store under Prefs and offers recording fakes of the monetization hooks; the
 * fixtures built on it assemble one group of pages by hand and wire their fields before the pages
 * start. The pages reach one another through statics such as the current level, the garage flag
 * and the Obj pointers, so tests set the ones they check, and tear-down clears the pointers and
 * hooks that lead into the fixture. Some tests swap in a store on disk that refuses one key, to
 * show that values which belong together are written together.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "bike/PlayerHealth.h"
#include "bike/playerBIKEControl.h"
#include "content/Models.h"
#include "frontend/LevelCompletePage.h"
#include "frontend/LevelFailPage.h"
#include "frontend/LevelselectionPage.h"
#include "frontend/LoadingPage.h"
#include "frontend/MenuPage.h"
#include "frontend/Monetization.h"
#include "frontend/PageKit.h"
#include "frontend/PausePage.h"
#include "frontend/ResumePage.h"
#include "frontend/SettingPage.h"
#include "frontend/StorePage.h"
#include "frontend/UIManager.h"
#include "frontend/UpgradePage.h"
#include "level/GamePlayController.h"
#include "level/GameSettings.h"
#include "level/GameState.h"
#include "level/InGameUIManager.h"
#include "level/NitrousIndicator.h"
#include "level/ReviveOffer.h"
#include "level/StoreManager.h"
#include "platform/EngineFixture.h"
#include "platform/Input.h"
#include "platform/Screen.h"
#include "platform/SettingsStore.h"
#include "platform/StoreTestKit.h"
#include "platform/Time.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Style.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "track/LoopManager.h"

using namespace tb;
namespace fs = std::filesystem;

namespace {

// A store, an engine with a "Menu" and a level scene that only count their loads, and fakes of
// the monetization framework that record what the pages ask of it.
struct FrontFixture : ::testing::Test {
    // Each test gets a new fixture object and so starts with no keys stored. Prefs uses this store
    // by address from SetUp until TearDown detaches it.
    MemorySettingsStore store;
    tbtest::EngineFixture f;
    std::vector<std::string> toasts;
    // Scene names in the order they were loaded; an empty list means that no registered Menu or
    // level scene was entered.
    std::vector<std::string> loaded;
    // rewardedAsked counts the videos asked for, whether or not they were watched to the end.
    int rewardedAsked = 0, interstitials = 0, fakeLoadings = 0;
    // The completion callback of the video now playing. A newer request replaces it, and a test
    // that sets it to null plays the part of a viewer who closed the video early.
    std::function<void()> pendingReward;

    // Derived fixtures call this before they build anything, so that their pages already find this
    // test's store and an empty set of hooks.
    void SetUp() override {
        Prefs::Use(&store);
        Monetization::Clear();
        Time::setTimeScale(1.f);
        AudioListener::setVolume(1.f);
        GameState::Get().Reset();
        f.engine.scenes().Register("Loader", [] {});
        // The scene functions build no objects. After a load the pages of the test are gone, and a
        // test that goes on must make new ones.
        f.engine.scenes().Register("Menu", [this] { loaded.push_back("Menu"); });
        f.engine.scenes().Register("THEME_CITY", [this] { loaded.push_back("THEME_CITY"); });
    }
    // The hooks capture this fixture, so they have to be dropped before it is destroyed. Derived
    // fixtures clear their own statics first and call this last.
    void TearDown() override {
        Monetization::Clear();
        Time::setTimeScale(1.f);
        AudioListener::setVolume(1.f);
        Prefs::Use(nullptr);
    }
    // The framework's controller and adapter, as fakes; a video completes only when asked to.
    void WithMonetization() {
        Monetization::toast = [this](const std::string& t) { toasts.push_back(t); };
        // Does nothing and records nothing; it only gives the pages a hook to call.
        Monetization::runActions = [](PageType, int, int) {};
        Monetization::showRewarded = [this](std::function<void()> done) {
            ++rewardedAsked;
            pendingReward = std::move(done);
        };
        Monetization::showInterstitial = [this] { ++interstitials; };
        Monetization::showFakeLoading = [this](bool) { ++fakeLoadings; };
    }
    // Fails the test if no video was asked for. The assertion leaves only this function, so the
    // caller's later checks still run.
    void CompleteVideo() {
        ASSERT_TRUE(pendingReward);
        // The callback is taken out before it runs: if it asked for another video, that request
        // would land in pendingReward and must not be wiped afterwards.
        auto done = std::move(pendingReward);
        // A moved-from std::function has no specified content, so it is emptied explicitly to make
        // a second CompleteVideo fail instead of paying twice.
        pendingReward = nullptr;
        done();
    }

    // A page on a root object of its own, made switched off so that a test can fill in its
    // references before opening it runs the page's start. The pointer is good only until the
    // object is destroyed or a scene load takes it away.
    template <typename P>
    P* MakePage(const std::string& name) {
        GameObject* o = GameObject::Create(name);
        o->SetActive(false);
        return o->AddComponent<P>();
    }
    static ui::Text* TextUnder(GameObject* parent, const std::string& name) {
        return GameObject::Create(name, parent->transform())->AddComponent<ui::Text>();
    }
};

// --- switcher, settings, store --------------------------------------------------------------

struct MenuFixture : FrontFixture {
    // Valid between EnterMenu and LeaveMenu; the next EnterMenu replaces it.
    UIManager* ui = nullptr;
    // One entry into the menu scene: a fresh switcher with its eight pages (and whatever else
    // `wire` gives it before it starts).
    void EnterMenu(const std::function<void(UIManager&)>& wire = nullptr) {
        GameObject* root = GameObject::Create("UIManager");
        // Kept off until all the pages are assigned, because the switcher's start already gives
        // the gift and opens a page.
        root->SetActive(false);
        ui = root->AddComponent<UIManager>();
        ui->_menupage = MakePage<MenuPage>("MenuPage");
        ui->_levelselectionpage = MakePage<LevelselectionPage>("LevelSelectionPage");
        ui->_settingpage = MakePage<SettingPage>("SettingPage");
        ui->_upgradepage = MakePage<UpgradePage>("UpgradePage");
        ui->_levelcompletepage = MakePage<LevelCompletePage>("LevelCompletePage");
        ui->_levelfailpage = MakePage<LevelFailPage>("LevelFailPage");
        ui->_storepage = MakePage<StorePage>("StorePage");
        ui->_loadingpage = MakePage<LoadingPage>("LoadingPage");
        // Ten slots, one for each garage bike, left empty since these tests look at no paint.
        ui->_upgradepage->AllBikeMat.assign(10, nullptr);
        // Runs after the standard wiring and before the start, so it can add to what was assigned
        // or replace it.
        if (wire) wire(*ui);
        // Switching the root on and running one frame lets the switcher start; what it decides on
        // entry can be checked when EnterMenu returns.
        root->SetActive(true);
        f.Frames(1);
    }
    // The pages are root objects and not children of the switcher, so each one is destroyed by
    // name. The store is left alone, which makes the next EnterMenu a later launch of the same
    // game.
    void LeaveMenu() {
        for (GameObject* g :
             {ui->gameObject(), ui->_menupage->gameObject(), ui->_levelselectionpage->gameObject(),
              ui->_settingpage->gameObject(), ui->_upgradepage->gameObject(),
              ui->_levelcompletepage->gameObject(), ui->_levelfailpage->gameObject(),
              ui->_storepage->gameObject(), ui->_loadingpage->gameObject()})
            Destroy(g);
        // A frame passes so that the old switcher and pages are gone before another set is made.
        f.Frames(1);
    }
};

TEST_F(MenuFixture, FirstLaunchGivesFiveThousandCoinsOnceAndOpensTheMenuPage) {
    EnterMenu();
    EXPECT_EQ(StoreManager::GET_COINS(), 5000);
    EXPECT_EQ(store.GetInt("OnceCoinsGiven"), 1);
    EXPECT_TRUE(ui->_menupage->isOpen());
    EXPECT_EQ(Page::lastShown, "MenuPage");
    // The second entry reads the same store. If the flag were ignored, the wallet would show 10000
    // here.
    LeaveMenu();
    EnterMenu();
    EXPECT_EQ(StoreManager::GET_COINS(), 5000);
}

TEST_F(MenuFixture, TheFirstRunGiftSaysOnScreenThatTheCoinsWereAdded) {
    // With the framework's toast, it says so there; without one, the menu's own notice shows it
    // for a few seconds.
    WithMonetization();
    EnterMenu();
    EXPECT_EQ(toasts, std::vector<std::string>{UIManager::GiftMessage()});
    EXPECT_NE(UIManager::GiftMessage().find("5000 COINS ADDED"), std::string::npos);
    LeaveMenu();
    // A stored 0 counts as not yet given, just as a missing key does. The first 5000 coins are
    // still in the wallet, so the second gift brings it to 10000.
    store.SetInt("OnceCoinsGiven", 0);
    // Without the toast hook the switcher has to fall back on its own notice.
    Monetization::Clear();
    toasts.clear();
    // The notice must be in place before the switcher starts, since the gift is given during the
    // start, and it begins hidden so that its showing can be observed.
    EnterMenu([](UIManager& u) {
        u.giftNotice = GameObject::Create("GiftNotice");
        u.giftNoticeText = u.giftNotice->AddComponent<ui::Text>();
        u.giftNotice->SetActive(false);
    });
    EXPECT_TRUE(toasts.empty());
    ASSERT_NE(ui->giftNotice, nullptr);
    EXPECT_TRUE(ui->giftNotice->activeSelf());
    EXPECT_EQ(ui->giftNoticeText->text, UIManager::GiftMessage());
    EXPECT_EQ(StoreManager::GET_COINS(), 10000);
    // A tenth of a second beyond the notice's time, so that the check does not fall on the very
    // frame that hides it.
    f.Seconds(UIManager::kGiftNoticeSeconds + 0.1);
    EXPECT_FALSE(ui->giftNotice->activeSelf());
    // Later launches give nothing and say nothing.
    GameObject* notice = ui->giftNotice;
    LeaveMenu();
    Destroy(notice);
    EnterMenu();
    EXPECT_TRUE(toasts.empty());
}

TEST_F(MenuFixture, ComingBackFromALevelOpensTheGarageOnceThenTheMenuPage) {
    // The flag sends one entry to the garage. The switcher clears it on the way in, and the second
    // entry therefore finds it false and opens the menu page.
    InGameUIManager::isFromIngame = true;
    EnterMenu();
    EXPECT_TRUE(ui->_upgradepage->isOpen());
    EXPECT_FALSE(ui->_menupage->isOpen());
    EXPECT_FALSE(InGameUIManager::isFromIngame);
    LeaveMenu();
    EnterMenu();
    EXPECT_TRUE(ui->_menupage->isOpen());
    EXPECT_FALSE(ui->_upgradepage->isOpen());
}

TEST_F(MenuFixture, FullPagesAreExclusiveAndOverlaysStayOverThem) {
    EnterMenu();
    ui->ShowSettingPage();
    EXPECT_TRUE(ui->_settingpage->isOpen());
    EXPECT_FALSE(ui->_menupage->isOpen());
    // The store and the loading cover open over the settings page without closing it, whereas a
    // full page closes the one before it.
    ui->ShowStorePage();
    ui->ShowLoadingPage();
    EXPECT_TRUE(ui->_settingpage->isOpen());
    EXPECT_TRUE(ui->_storepage->isOpen());
    EXPECT_EQ(Page::lastShown, "StorePage");  // the loading cover is no page of its own
    // A switch to another full page takes the overlays down too, so neither the store nor the
    // loading cover is left over the level cards.
    ui->ShowLevelSelectionPage();
    for (Page* p : std::vector<Page*>{ui->_menupage, ui->_settingpage, ui->_upgradepage, ui->_storepage,
                                      ui->_loadingpage})
        EXPECT_FALSE(p->isOpen()) << p->gameObject()->name();
    EXPECT_TRUE(ui->_levelselectionpage->isOpen());
}

TEST_F(MenuFixture, SoundOffIsAppliedAtTheFirstPageSwitchAfterARestart) {
    // The setting is stored as the words true and false, not as a number.
    store.SetString("IsPlayingSound", "false");
    AudioListener::setVolume(1.f);  // a new process starts loud
    EnterMenu();
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.f);
}

TEST_F(FrontFixture, TheSoundButtonSwitchesTheStoredSettingAndTheMasterVolume) {
    auto* page = MakePage<SettingPage>("SettingPage");
    page->SoundTxt = TextUnder(page->gameObject(), "SoundTxt");
    page->gameObject()->SetActive(true);
    f.Frames(1);  // the page's start writes the default
    EXPECT_EQ(store.GetString("IsPlayingSound"), "true");
    // The label names what the next press will do, not the present state: while sound is on it
    // reads SOUND OFF.
    EXPECT_EQ(page->SoundTxt->text, "SOUND OFF");
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.f);
    page->OnSoundClick();
    EXPECT_EQ(store.GetString("IsPlayingSound"), "false");
    EXPECT_EQ(page->SoundTxt->text, "SOUND ON");
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.f);
    page->OnSoundClick();
    EXPECT_EQ(store.GetString("IsPlayingSound"), "true");
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.f);
    // A value that is neither stays, and changes nothing.
    store.SetString("IsPlayingSound", "maybe");
    // A volume that neither branch of the button would set, so any write to it would show.
    AudioListener::setVolume(0.4f);
    page->OnSoundClick();
    EXPECT_EQ(store.GetString("IsPlayingSound"), "maybe");
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.4f);
}

TEST_F(FrontFixture, CalibrationCentresTheTiltOnTheHoldAndNeedsASensor) {
    auto* page = MakePage<SettingPage>("SettingPage");
    page->ControlsNote = TextUnder(page->gameObject(), "Note");
    page->gameObject()->SetActive(true);
    f.Frames(1);
    // A default device state has no tilt sensor, so calibrating must leave no key behind; a stored
    // centre would shift the steering later.
    Input::deviceState() = {};
    page->OnCalibrate();  // nothing to read on a desktop
    EXPECT_FALSE(store.HasKey("TiltCenter"));
    Input::deviceState().tiltSensor = true;
    // The raw tilt held at the press becomes the new centre. It goes to the store and straight
    // into the live steering, without a restart.
    Input::deviceState().rawTiltX = 0.35f;
    page->OnCalibrate();
    EXPECT_FLOAT_EQ(store.GetFloat("TiltCenter"), 0.35f);
    EXPECT_FLOAT_EQ(Input::steering().tiltCenter, 0.35f);
    EXPECT_NE(page->ControlsNote->text.find("Centred"), std::string::npos);
    // The sensitivity slider runs from half to twice, with 1x in its middle.
    EXPECT_FLOAT_EQ(SettingPage::SensitivityFromSlider(0), 0.5f);
    // The scale is not a straight line: between 0.5 and 2 that would give 1.25 in the middle,
    // while here the middle has to be exactly 1.
    EXPECT_FLOAT_EQ(SettingPage::SensitivityFromSlider(0.5f), 1.f);
    EXPECT_FLOAT_EQ(SettingPage::SensitivityFromSlider(1), 2.f);
    EXPECT_NEAR(SettingPage::SliderFromSensitivity(1.f), 0.5f, 1e-6f);
    // Broken stored values fall back or are held within range.
    store.SetFloat("TiltSensitivity", 40.f);
    store.SetString("ControlMode", "joystick");
    store.SetFloat("MusicVolume", -3.f);
    GameSettings::Apply();
    EXPECT_FLOAT_EQ(Input::steering().tiltSensitivity, 2.f);
    EXPECT_EQ(Input::steering().source, SteerSource::Automatic);
    EXPECT_FLOAT_EQ(AudioListener::busVolume(AudioBus::Music), 0.f);
    // Input and the music bus are static and the base tear-down resets only the master volume, so
    // this test puts them back itself.
    Input::deviceState() = {};
    Input::steering() = {};
    AudioListener::setBusVolume(AudioBus::Music, 1);
}

TEST_F(FrontFixture, StoreFeaturesItsAnimationsInTurn) {
    auto* page = MakePage<StorePage>("StorePage");
    auto* a = GameObject::Create("A", page->transform())->AddComponent<OfferPulse>();
    auto* b = GameObject::Create("B", page->transform())->AddComponent<OfferPulse>();
    page->AllAnims = {a, b};
    std::vector<std::string> featured;
    // Three openings over two animations: the turn goes to the first, the second, and round to the
    // first again.
    for (int i = 0; i < 3; ++i) {
        page->Open();
        // With two animations, unequal flags mean that exactly one of them is running.
        EXPECT_NE(a->enabled(), b->enabled());
        featured.push_back(a->enabled() ? "0" : "1");
        page->Close();
    }
    EXPECT_EQ(featured, (std::vector<std::string>{"0", "1", "0"}));
}

// --- level selection --------------------------------------------------------------------------

struct LevelSelectFixture : FrontFixture {
    LevelselectionPage* page = nullptr;
    GameObject* cover = nullptr;
    UIManager* ui = nullptr;
    void SetUp() override {
        FrontFixture::SetUp();
        page = MakePage<LevelselectionPage>("LevelSelectionPage");
        // Each state gets a colour of its own, so that the colour found on a card tells which
        // state the page gave it.
        page->levelClear.color = {0, 1, 0, 1};
        page->levelAvailable.color = {1, 0.5f, 0, 1};
        page->lockedlevel.color = {0.3f, 0.3f, 0.3f, 1};
        page->lockimg.color = {1, 0, 0, 1};
        page->unlockimg.color = {1, 1, 1, 1};
        GameObject* parent = GameObject::Create("Levels", page->transform());
        page->LevelsParent = parent->transform();
        // The page and the helpers below find a card's parts by position, so this order matters: 0
        // number, 1 padlock picture, 2 decoration, 3 Lock, 4 status text.
        for (int i = 0; i < 15; ++i) {
            GameObject* card = GameObject::Create("Level" + std::to_string(i + 1), parent->transform());
            card->AddComponent<ui::Image>();
            TextUnder(card, "LevelNo");
            GameObject::Create("Padlock", card->transform())->AddComponent<ui::Image>();
            GameObject::Create("Deco", card->transform());
            // Starts hidden, so that finding it shown on a locked card proves the page switched it
            // on.
            GameObject::Create("Lock", card->transform())->SetActive(false);
            TextUnder(card, "Status");
        }
        GameObject* bar = GameObject::Create("Bar", page->transform());
        page->HoriZontalBar = bar->AddComponent<ui::Scrollbar>();
        GameObject* sw = GameObject::Create("UIManager");
        sw->SetActive(false);
        ui = sw->AddComponent<UIManager>();
        ui->_loadingpage = MakePage<LoadingPage>("LoadingPage");
        // This switcher stays off and does not start, so the static pointer through which the page
        // reaches the loading page is set by hand.
        UIManager::Obj = ui;
    }
    void TearDown() override {
        // The static would otherwise point at an object of a finished test.
        UIManager::Obj = nullptr;
        FrontFixture::TearDown();
    }
    // Levels count from 1 and children from 0, so level 15 is child 14. Other levels than 1 to 15
    // have no card.
    Transform* Card(int level) const { return page->LevelsParent->GetChild(level - 1); }
    std::string Status(int level) const {
        return Card(level)->GetChild(4)->gameObject()->GetComponent<ui::Text>()->text;
    }
    Vector4 Background(int level) const {
        return Card(level)->gameObject()->GetComponent<ui::Image>()->color;
    }
    Vector4 Padlock(int level) const {
        return Card(level)->GetChild(1)->gameObject()->GetComponent<ui::Image>()->color;
    }
};

TEST_F(LevelSelectFixture, FirstOpeningStoresProgressOneAndMarksOnlyLevelOneAvailable) {
    page->Open();
    // Nothing was stored beforehand; the page itself writes the starting progress of 1.
    EXPECT_EQ(store.GetInt("LEVELSUNLOCK"), 1);
    EXPECT_EQ(Card(1)->GetChild(0)->gameObject()->GetComponent<ui::Text>()->text, "01");
    EXPECT_EQ(Card(15)->GetChild(0)->gameObject()->GetComponent<ui::Text>()->text, "15");
    EXPECT_EQ(Status(1), "AVAILABLE");
    EXPECT_EQ(Padlock(1), page->unlockimg.color);
    for (int level = 2; level <= 15; ++level) {
        EXPECT_EQ(Status(level), "LOCKED");
        EXPECT_EQ(Padlock(level), page->lockimg.color);
        EXPECT_EQ(Background(level), page->lockedlevel.color);
    }
    EXPECT_TRUE(Card(7)->Find("Lock")->gameObject()->activeSelf());
}

TEST_F(LevelSelectFixture, CardsFollowTheStoredProgress) {
    struct Case {
        // The highest level open to play. One more than the number of levels means that all of
        // them are done.
        int progress;
        int clear, available;  // counts
        float bar;
    };
    // Progress 4 clears levels 1 to 3, leaves 4 available and locks the other 11, with the bar at
    // 4/15. Progress 16 clears all 15 with none available, and its share of 16/15 is held at 1.
    // Progress 15 is the edge between them, with the last level still to be won.
    for (const Case c : {Case{4, 3, 1, 4.f / 15.f}, Case{16, 15, 0, 1.f}, Case{15, 14, 1, 1.f}}) {
        store.SetInt("LEVELSUNLOCK", c.progress);
        page->Open();
        int clear = 0, available = 0, locked = 0;
        for (int level = 1; level <= 15; ++level) {
            const std::string s = Status(level);
            // A comparison adds 1 when it holds and 0 otherwise; the three counts must come to 15.
            clear += s == "CLEAR";
            available += s == "AVAILABLE";
            locked += s == "LOCKED";
            if (s == "CLEAR") {
                EXPECT_EQ(Background(level), page->levelClear.color);
            }
            if (s == "AVAILABLE") {
                EXPECT_EQ(Background(level), page->levelAvailable.color);
            }
        }
        EXPECT_EQ(clear, c.clear) << c.progress;
        EXPECT_EQ(available, c.available) << c.progress;
        EXPECT_EQ(locked, 15 - c.clear - c.available) << c.progress;
        EXPECT_NEAR(page->HoriZontalBar->value(), c.bar, 1e-5f) << c.progress;
    }
    // The counts above do not say which card has which state, so the cards on both sides of the
    // border are checked by number.
    store.SetInt("LEVELSUNLOCK", 4);
    page->Open();
    EXPECT_EQ(Status(4), "AVAILABLE");
    EXPECT_EQ(Status(3), "CLEAR");
    EXPECT_EQ(Status(5), "LOCKED");
}

TEST(LevelSelectView, TheNewestPlayableCardIsScrolledFullyIntoView) {
    // Fifteen cards of 200, 26 apart after a padding of 20, in a strip 1160 wide.
    const float item = 200, spacing = 26, padding = 20, viewport = 1160;
    // 40 of padding, 3000 of cards and 364 of gaps make 3404. With 1160 in view, 2244 is left to
    // scroll.
    const float content = 2 * padding + 15 * item + 14 * spacing;
    const float range = content - viewport;
    // A scroll value from 0 to 1 becomes the left edge of the view, and a card counts as shown
    // only when both its edges are inside. The slack of a thousandth absorbs float rounding where
    // an edge is just touched.
    const auto shows = [&](float value, int card) {
        const float offset = value * range;
        const float left = padding + static_cast<float>(card) * (item + spacing);
        return left >= offset - 1e-3f && left + item <= offset + viewport + 1e-3f;
    };
    for (const int progress : {1, 2, 5, 8, 12, 15}) {
        const int newest = progress - 1;
        // For progress 1 the share puts the view at 149.6, which cuts the card lying from 20 to
        // 220. For progress 2 it is 299.2 against a card starting at 246. From 5 on, the share
        // alone shows the card.
        const float byShare = static_cast<float>(progress) / 15.f;  // where the bar's share puts it
        const float v =
            LevelselectionPage::ValueShowingCard(byShare, newest, viewport, range, item, spacing, padding);
        EXPECT_TRUE(shows(v, newest)) << progress;
        // Moved only as far as it takes: a card already in view keeps the value.
        if (shows(byShare, newest)) {
            EXPECT_FLOAT_EQ(v, byShare) << progress;
        }
    }
    EXPECT_FALSE(shows(1.f / 15.f, 0));  // the fault: level 1 half cut off on a first run
    // With nothing to scroll the range is 0, and a division by it would give no usable value, so
    // the value passed in comes back unchanged.
    EXPECT_FLOAT_EQ(LevelselectionPage::ValueShowingCard(0.3f, 3, 500, 0, item, spacing, padding), 0.3f);
}

TEST_F(LevelSelectFixture, ALockedLevelIsRefusedAfterTheShortLoadingCover) {
    WithMonetization();
    store.SetInt("LEVELSUNLOCK", 3);
    LevelselectionPage::CurrentLevel = 2;
    page->Open();
    // Level 4 is the first locked one at progress 3, the nearest miss. The cover counted here is
    // the monetization hook's, which is why the switcher's own loading page must stay closed.
    page->SelectLevel(4);
    f.Frames(60);
    EXPECT_EQ(fakeLoadings, 1);
    EXPECT_EQ(toasts, std::vector<std::string>{"Locked Level"});
    EXPECT_EQ(LevelselectionPage::CurrentLevel, 2);
    EXPECT_TRUE(loaded.empty());
    EXPECT_FALSE(ui->_loadingpage->isOpen());
    EXPECT_EQ(store.GetInt("LEVELSUNLOCK"), 3);
}

TEST_F(LevelSelectFixture, ChoosingALevelSetsItsThemeAndLoadsTheLevelScene) {
    store.SetInt("LEVELSUNLOCK", 6);
    // Progress 6 opens all three levels. The expected themes are the remainders after division by
    // three: 5 gives 2, 6 gives 0 and 4 gives 1.
    for (const auto& [level, theme] : {std::pair{5, 2}, std::pair{6, 0}, std::pair{4, 1}}) {
        page->SelectLevel(level);
        EXPECT_EQ(LevelselectionPage::CurrentLevel, level);
        EXPECT_EQ(LoopManager::ThemeIndex, theme) << level;
    }
    EXPECT_TRUE(ui->_loadingpage->isOpen());
    f.Seconds(1.0);  // the level scene replaces everything here
    // Three levels were chosen with no frame in between, yet the level scene is loaded once.
    EXPECT_EQ(loaded, std::vector<std::string>{"THEME_CITY"});
}

TEST_F(LevelSelectFixture, StoredProgressBelowOneCountsAsLevelOne) {
    // INT_MIN is among the values because taking one from it would overflow, so progress has to be
    // raised to 1 before any arithmetic is done on it.
    for (const int stored : {0, -5, INT_MIN}) {
        SCOPED_TRACE(stored);
        store.SetInt("LEVELSUNLOCK", stored);
        LevelselectionPage::CurrentLevel = 5;
        // Closed in each round, so that finding it open proves this round's choice was accepted.
        ui->_loadingpage->Close();
        page->Open();
        EXPECT_EQ(Status(1), "AVAILABLE");
        EXPECT_EQ(Status(2), "LOCKED");
        page->SelectLevel(1);
        EXPECT_EQ(LevelselectionPage::CurrentLevel, 1);
        EXPECT_TRUE(ui->_loadingpage->isOpen());
    }
    // No frame runs inside the loop, since the scene load would take the page and its cards away
    // before the next round.
    f.Seconds(1.0);
    EXPECT_FALSE(loaded.empty());
}

// --- garage -----------------------------------------------------------------------------------

struct GarageFixture : FrontFixture {
    UpgradePage* page = nullptr;
    // The button for a bike not yet owned, showing its price or its count of videos. It and dummy
    // change places: exactly one of them is on show.
    GameObject* action = nullptr;
    GameObject* dummy = nullptr;
    void SetUp() override {
        FrontFixture::SetUp();
        page = MakePage<UpgradePage>("UpgradePage");
        for (int i = 0; i < 10; ++i) page->AllBikeMat.push_back(models::BikePaint(i));
        action = GameObject::Create("Action", page->transform());
        page->PlayText = TextUnder(action, "Label");
        page->_gVideoIcon = GameObject::Create("VideoIcon", action->transform());
        dummy = GameObject::Create("DummyPlayBtn", page->transform());
        page->DummyPlayBtn = dummy;
        page->BikeName = TextUnder(page->gameObject(), "BikeName");
        page->BikeSpeed = TextUnder(page->gameObject(), "BikeSpeed");
        page->BikeAcc = TextUnder(page->gameObject(), "BikeAcc");
        page->BikeSuspension = TextUnder(page->gameObject(), "BikeSuspension");
        // One entry per bike, counted from 0. Zero makes it a coin bike, and the third bike costs
        // three completed videos instead.
        page->WatchVideoCount = {0, 0, 3, 0, 0, 0, 0, 0, 0, 0};
    }
    // Steps with Next, as a player would, so the view is refreshed at each bike. It goes forward
    // only, and index must be at most 9, because Next stops there and the loop would not end.
    void ShowBike(int index) {
        while (page->Index < index) page->Next();
    }
};

TEST_F(GarageFixture, FirstOpeningLocksAllButBikeOne) {
    page->Open();
    f.Frames(1);  // the page's start
    EXPECT_EQ(store.GetString("Bike1"), "Unlock");
    // The keys count differently: Bike1 to Bike10 start at 1, while the video counters start at
    // WatchVideo_0. The bike at index 2 therefore uses Bike3 and WatchVideo_2.
    for (int i = 2; i <= 10; ++i) EXPECT_EQ(store.GetString("Bike" + std::to_string(i)), "Lock");
    // The default of -1 tells a counter stored as 0 from one that was not written at all.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(store.GetInt("WatchVideo_" + std::to_string(i), -1), 0);
    EXPECT_EQ(page->PlayText->text, "PLAY");
    EXPECT_FALSE(action->activeSelf());
    EXPECT_TRUE(dummy->activeSelf());
}

TEST_F(GarageFixture, ACoinBikeSellsOnlyForItsWholePrice) {
    WithMonetization();
    // One coin short and exactly enough: 4999 buys nothing and stays whole, while 5000 is accepted
    // and leaves 0.
    for (const auto& [wallet, bought] : {std::pair{4999, false}, std::pair{5000, true}}) {
        // Both rounds share one store, so the bike is locked again before each.
        store.SetString("Bike2", "Lock");
        StoreManager::SET_COINS(wallet);
        toasts.clear();
        // ShowBike cannot step back, so the second round has to start from the first bike.
        page->Index = 0;
        page->Open();
        ShowBike(1);
        EXPECT_EQ(page->PlayText->text, "$5000");
        EXPECT_FALSE(page->_gVideoIcon->activeSelf());
        page->ShowLevelSelection();  // "PLAY" on a locked bike buys it
        EXPECT_EQ(StoreManager::GET_COINS(), bought ? 0 : 4999) << wallet;
        EXPECT_EQ(store.GetString("Bike2"), bought ? "Unlock" : "Lock") << wallet;
        EXPECT_EQ(toasts, bought ? std::vector<std::string>{}
                                 : std::vector<std::string>{"You have insufficient coins"});
        EXPECT_EQ(dummy->activeSelf(), bought);
        EXPECT_EQ(action->activeSelf(), !bought);
    }
}

TEST_F(GarageFixture, AVideoBikeUnlocksAtItsNthCompletedVideoWithoutCoins) {
    // Plenty of coins, so that a wrong turn into the coin purchase would show in the wallet.
    StoreManager::SET_COINS(100000);
    page->Open();
    ShowBike(2);
    // Videos completed out of videos needed.
    EXPECT_EQ(page->PlayText->text, "0/3");
    EXPECT_TRUE(page->_gVideoIcon->activeSelf());
    page->BuyBike();  // no adapter: nothing
    EXPECT_EQ(store.GetInt("WatchVideo_2"), 0);
    WithMonetization();
    page->BuyBike();
    pendingReward = nullptr;  // the video was closed early: no completion
    EXPECT_EQ(store.GetInt("WatchVideo_2"), 0);
    // The abandoned video did not count, so three more are needed; the counter moves on completion
    // and not on the request.
    for (int v = 1; v <= 3; ++v) {
        page->BuyBike();
        CompleteVideo();
        EXPECT_EQ(store.GetInt("WatchVideo_2"), v);
    }
    EXPECT_EQ(store.GetString("Bike3"), "Unlock");
    EXPECT_EQ(StoreManager::GET_COINS(), 100000);
    EXPECT_EQ(page->PlayText->text, "PLAY");
    EXPECT_TRUE(dummy->activeSelf());
    page->ShowLevelSelection();
    // The chosen bike is kept as an index from 0: 2 means the third bike, whose key is Bike3.
    EXPECT_EQ(UpgradePage::SelecetedBikeNo, 2);
}

TEST_F(GarageFixture, SteppingStopsAtTheEndsButStillRefreshesTheView) {
    page->Open();
    page->Prev();
    EXPECT_EQ(page->Index, 0);
    EXPECT_EQ(page->BikeName->text, "SPORT BIKE_1");
    ShowBike(9);
    EXPECT_EQ(page->BikeName->text, "SPORT BIKE_10");
    // Blanked so that the name can only come back if Next rewrites the view although the index did
    // not move.
    page->BikeName->text = "";
    page->Next();
    EXPECT_EQ(page->Index, 9);
    EXPECT_EQ(page->BikeName->text, "SPORT BIKE_10");
    EXPECT_EQ(page->BikeSpeed->text, "250");
    EXPECT_EQ(page->BikeAcc->text, "210");
    EXPECT_EQ(page->BikeSuspension->text, "175");
    EXPECT_EQ(page->PlayText->text, "$850000");
}

// The bike on view takes its kind's shape with its paint, and the page tells its kind and what it
// really does on the road; the speed bar's share orders the bikes as the ride does.
TEST_F(GarageFixture, TheBikeOnViewTakesItsKindsShapeAndTellsItsTopSpeed) {
    GameObject* holder = GameObject::Create("MainBike", page->transform());
    GameObject* bike = models::BuildBike(0, holder->transform());
    page->MainBike = holder->transform();
    // The page reshapes and paints the bike through the renderer of its body, and the checks below
    // read the same one.
    page->Bike = bike->transform()->FindDeep("Body")->gameObject()->GetComponent<MeshRenderer>();
    page->BikeKindTxt = TextUnder(page->gameObject(), "BikeKind");
    page->TopSpeedTxt = TextUnder(page->gameObject(), "TopSpeed");
    page->RideSpeedScale = 18.f;
    page->Open();
    ShowBike(3);
    // A second bike built directly as a chopper serves as the reference. The meshes are compared
    // by address, so both bikes have to share one mesh, not merely have equal ones.
    GameObject* chopper = models::BuildBike(3, nullptr, models::BikeKind::Chopper);
    EXPECT_EQ(page->Bike->mesh,
              chopper->transform()->FindDeep("Body")->gameObject()->GetComponent<MeshRenderer>()->mesh);
    EXPECT_EQ(page->Bike->sharedMaterial(), models::BikePaint(3));
    EXPECT_EQ(page->BikeKindTxt->text, "CHOPPER");
    // 6 x 18 units per second is 388.8 km/h; the nitro rides 1.8 times as fast.
    EXPECT_EQ(page->TopSpeedTxt->text, "TOP SPEED 389 KM/H  -  NITRO 700");
    EXPECT_EQ(page->BikeSpeed->text, "135");  // the rating itself stays as it is
    const auto& ride = playerBIKEControl::kBikeSpeeds;
    // Every pair is compared in both directions, so bikes of equal ride speed must have equal
    // shares as well.
    for (int i = 0; i < 10; ++i)
        for (int j = 0; j < 10; ++j)
            EXPECT_EQ(UpgradePage::SpeedShare(i) < UpgradePage::SpeedShare(j),
                      ride[static_cast<size_t>(i)] < ride[static_cast<size_t>(j)])
                << i << " " << j;
    EXPECT_FLOAT_EQ(UpgradePage::SpeedShare(9), 1.f);
}

// --- the level's pages ------------------------------------------------------------------------

struct LevelPagesFixture : FrontFixture {
    InGameUIManager* level = nullptr;
    LevelCompletePage* complete = nullptr;
    LevelFailPage* fail = nullptr;
    LoadingPage* cover = nullptr;
    void SetUp() override {
        FrontFixture::SetUp();
        Build();
    }
    // The level scene's controller and pages (again after a scene load took them away).
    void Build() {
        // An earlier set is not destroyed here. The members and the static pointer simply move on
        // to the new objects, whose result pages have not been filled yet.
        GameObject* l = GameObject::Create("Level");
        l->SetActive(false);  // a controller that never starts a ride
        level = l->AddComponent<InGameUIManager>();
        // The controller stays off and cannot be relied on to set its static pointer, so the
        // fixture does it for the pages that look it up.
        InGameUIManager::Obj = level;
        complete = MakePage<LevelCompletePage>("LevelCompletePage");
        complete->TotalHurt = TextUnder(complete->gameObject(), "TotalHurt");
        complete->LevelScore = TextUnder(complete->gameObject(), "LevelScore");
        complete->Rank = TextUnder(complete->gameObject(), "Rank");
        fail = MakePage<LevelFailPage>("LevelFailPage");
        fail->LevelScore = TextUnder(fail->gameObject(), "LevelScore");
        fail->Rank = TextUnder(fail->gameObject(), "Rank");
        cover = MakePage<LoadingPage>("LoadingPage");
        level->_levelcompletepage = complete;
        level->_levelfailpage = fail;
        level->_loadingpage = cover;
        InGameUIManager::isFromIngame = true;  // as the level sets it
    }
    void TearDown() override {
        InGameUIManager::Obj = nullptr;
        FrontFixture::TearDown();
    }
};

TEST_F(LevelPagesFixture, LevelCompletePaysFiveHundredPerRivalAfterAQuarterSecond) {
    WithMonetization();
    LevelselectionPage::CurrentLevel = 3;
    store.SetInt("LEVELSUNLOCK", 3);
    GamePlayController::EnemyKilled = 4;
    InGameUIManager::PlayerRank = 2;
    StoreManager::SET_COINS(100);
    complete->Open();
    // Ten frames end before the quarter second is over and twenty end after it. Until then neither
    // the page nor the pay may appear.
    f.Frames(10);
    EXPECT_FALSE(complete->isOpen());
    EXPECT_EQ(StoreManager::GET_COINS(), 100);
    f.Frames(10);
    EXPECT_TRUE(complete->isOpen());
    // The 100 already there plus 4 rivals at 500 each.
    EXPECT_EQ(StoreManager::GET_COINS(), 2100);
    EXPECT_EQ(LevelCompletePage::TotalScore, 2000);
    EXPECT_EQ(complete->LevelScore->text, "2000");
    EXPECT_EQ(complete->TotalHurt->text, "4");
    EXPECT_EQ(complete->Rank->text, "YOUR    2    POSITION");
    // The level just won was the newest one open, so the progress moves on by one.
    EXPECT_EQ(store.GetInt("LEVELSUNLOCK"), 4);
    complete->OnDoubleReward();
    CompleteVideo();
    // The video pays twice the level's score on top of what was already paid: 2100 plus 2 times
    // 2000.
    EXPECT_EQ(StoreManager::GET_COINS(), 6100);
    EXPECT_EQ(toasts, std::vector<std::string>{"Coins Added Successfully"});
}

TEST_F(LevelPagesFixture, ReplayingAnOlderLevelKeepsTheProgressAndNoRivalsPayNothing) {
    WithMonetization();
    LevelselectionPage::CurrentLevel = 2;
    // The next level is long open, so winning level 2 must not pull the progress back to 3.
    store.SetInt("LEVELSUNLOCK", 4);
    GamePlayController::EnemyKilled = 0;
    complete->Open();
    f.Seconds(0.5);
    EXPECT_EQ(store.GetInt("LEVELSUNLOCK"), 4);
    EXPECT_EQ(StoreManager::GET_COINS(), 0);
    complete->OnDoubleReward();
    CompleteVideo();
    // Twice a score of 0 is still 0, though the message is shown all the same.
    EXPECT_EQ(StoreManager::GET_COINS(), 0);
    EXPECT_EQ(toasts, std::vector<std::string>{"Coins Added Successfully"});
}

TEST_F(LevelPagesFixture, AResultPageIsFilledOnceHoweverItIsShown) {
    LevelselectionPage::CurrentLevel = 1;
    GamePlayController::EnemyKilled = 2;
    // The finish switches the page's object on directly, and the controller opens it as well.
    complete->gameObject()->SetActive(true);
    f.Frames(1);
    EXPECT_TRUE(complete->filled());
    // Two more requests for a page that is already filled. Each further filling would add another
    // 1000 coins and might raise the progress again.
    level->ShowLevelCompletePage();
    complete->Open();
    // Long enough for the delayed opening to have run, so that a second payment would be in the
    // wallet by now.
    f.Seconds(1);
    EXPECT_EQ(StoreManager::GET_COINS(), 1000);
    EXPECT_EQ(LevelCompletePage::TotalScore, 1000);
    EXPECT_EQ(store.GetInt("LEVELSUNLOCK"), 2);
    InGameUIManager::PlayerRank = 3;
    fail->gameObject()->SetActive(true);
    f.Frames(1);
    EXPECT_EQ(fail->LevelScore->text, "00");
    EXPECT_EQ(fail->Rank->text, "YOUR    3    POSITION");
    EXPECT_EQ(StoreManager::GET_COINS(), 1000);  // a lost level pays nothing
}

TEST_F(LevelPagesFixture, ResultExitsSetTheGarageFlagAndLoadTheMenuBehindTheCover) {
    WithMonetization();
    // The exits read complete and fail when they are called, not when the list is made, so each
    // case acts on the pages of the latest Build.
    struct Case {
        std::function<void()> exit;
        bool garage;
        int interstitials;
    };
    // Each exit leaves the scene, so every case gets a fresh level.
    const std::vector<Case> cases = {{[this] { complete->Next(); }, true, 1},
                                     {[this] { complete->Home(); }, false, 0},
                                     {[this] { fail->Next(); }, true, 1},
                                     {[this] { fail->Home(); }, false, 1}};
    for (size_t i = 0; i < cases.size(); ++i) {
        // The first case uses the level from SetUp; the menu load at the end of each case took its
        // pages away.
        if (i > 0) Build();
        loaded.clear();
        interstitials = 0;
        // Starts as the opposite of what is expected, so the exit has to write the flag itself.
        InGameUIManager::isFromIngame = !cases[i].garage;
        cover->Close();
        cases[i].exit();
        EXPECT_TRUE(cover->isOpen()) << i;
        EXPECT_EQ(InGameUIManager::isFromIngame, cases[i].garage) << i;
        EXPECT_EQ(interstitials, cases[i].interstitials) << i;
        f.Frames(1);
        EXPECT_EQ(loaded, std::vector<std::string>{"Menu"}) << i;
    }
}

TEST_F(LevelPagesFixture, RetryStartsTheSameLevelOverAtOnce) {
    WithMonetization();
    LevelselectionPage::CurrentLevel = 7;
    LoopManager::ThemeIndex = 1;
    fail->Open();
    // Closed first, so that it is Retry which opens the cover.
    cover->Close();
    fail->Retry();
    EXPECT_TRUE(cover->isOpen());
    EXPECT_FALSE(fail->isOpen());
    EXPECT_EQ(interstitials, 0);  // at once: nothing in between
    EXPECT_EQ(rewardedAsked, 0);
    f.Frames(1);
    EXPECT_EQ(loaded, std::vector<std::string>{"THEME_CITY"});
    EXPECT_EQ(LevelselectionPage::CurrentLevel, 7);
    EXPECT_EQ(LoopManager::ThemeIndex, 1);
}

TEST_F(LevelPagesFixture, AfterACrashTheFailedPageShowsThePlaceHeldInTheRace) {
    // A crash ends the level before the line: no finishing position, the place held stands.
    InGameUIManager::PlayerRank = 0;
    GameState::Get().level.racePosition = 3;
    GamePlayController::EnemyKilled = 1;
    fail->Open();
    EXPECT_EQ(fail->Rank->text, "YOUR    3    POSITION");
    // Over the line the finishing position is the one shown.
    Build();
    InGameUIManager::PlayerRank = 5;
    fail->Open();
    EXPECT_EQ(fail->Rank->text, "YOUR    5    POSITION");
}

TEST_F(LevelPagesFixture, SkippingLevelFiveByVideoUnlocksLevelSixAndHeadsForTheGarage) {
    LevelselectionPage::CurrentLevel = 5;
    store.SetInt("LEVELSUNLOCK", 5);
    // Build set this to true; it is turned off so that the skip has to turn it on.
    InGameUIManager::isFromIngame = false;
    fail->Open();
    fail->OnSkipLevel();  // no adapter yet: nothing happens
    f.Frames(1);
    EXPECT_EQ(store.GetInt("LEVELSUNLOCK"), 5);
    EXPECT_TRUE(loaded.empty());
    WithMonetization();
    fail->OnSkipLevel();
    EXPECT_EQ(store.GetInt("LEVELSUNLOCK"), 5);  // only the completed video skips
    CompleteVideo();
    EXPECT_EQ(store.GetInt("LEVELSUNLOCK"), 6);
    EXPECT_TRUE(InGameUIManager::isFromIngame);
    EXPECT_FALSE(fail->isOpen());
    // A full video was just watched, so this way out shows no interstitial as well.
    EXPECT_EQ(interstitials, 0);
    f.Frames(1);
    EXPECT_EQ(loaded, std::vector<std::string>{"Menu"});
}

TEST_F(LevelPagesFixture, PauseStopsGameTimeAndEveryExitRestartsIt) {
    auto* pause = MakePage<PausePage>("PausePage");
    level->_pausepage = pause;
    level->ShowPausepage();
    EXPECT_TRUE(pause->isOpen());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.f);
    pause->ContinueTheGame();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
    pause->Open();
    // Retry on the pause page does not restart the level directly. It leads to the failed-level
    // page, where the choice is made, and game time has to run again by then.
    pause->Retry();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
    EXPECT_TRUE(fail->isOpen());
    pause->Open();
    pause->OnHome();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
    EXPECT_TRUE(cover->isOpen());
    EXPECT_TRUE(InGameUIManager::isFromIngame);
    f.Frames(1);
    EXPECT_EQ(loaded, std::vector<std::string>{"Menu"});
}

struct ResumeFixture : LevelPagesFixture {
    ResumePage* resume = nullptr;
    void SetUp() override {
        LevelPagesFixture::SetUp();
        resume = MakePage<ResumePage>("ResumePage");
        // The page makes itself known through ResumePage::Obj when it is first switched on, so it
        // is turned on once and off again before any test shows it.
        resume->gameObject()->SetActive(true);  // created once, as in the scene
        resume->gameObject()->SetActive(false);
        resume->FillImage = GameObject::Create("Fill", resume->transform())->AddComponent<ui::Image>();
        level->_resumepage = resume;
    }
};

TEST_F(ResumeFixture, TheCountdownLeftAloneFailsTheLevelAfter834Ticks) {
    EXPECT_EQ(ResumePage::Obj, resume);
    // Any value other than 1 would do; it shows that opening the offer puts game time back to
    // normal speed.
    Time::setTimeScale(0.5f);
    level->ShowResumePage();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
    // The first tick happens within the call itself, before any frame has run.
    EXPECT_EQ(resume->ticks, 1);
    f.Seconds(4);
    EXPECT_TRUE(resume->isOpen());
    // The page counts in percent, while the image takes a share from 0 to 1.
    EXPECT_NEAR(resume->FillImage->fillAmount, resume->fillamount / 100.f, 1e-6f);
    EXPECT_LT(resume->FillImage->fillAmount, 0.6f);
    // Nine seconds in all, a little more than the countdown needs; the tick count must then stand
    // still at its last value.
    f.Seconds(5);
    EXPECT_EQ(resume->ticks, 834);
    EXPECT_FALSE(resume->isOpen());
    EXPECT_TRUE(fail->isOpen());
}

TEST_F(ResumeFixture, AVideoWatchedToTheEndRevivesTheRiderAndStopsTheCountdown) {
    WithMonetization();
    level->ShowResumePage();
    resume->WatchVideo();
    f.Seconds(2);  // the countdown runs on while the video plays
    EXPECT_GT(resume->ticks, 150);
    CompleteVideo();
    EXPECT_TRUE(level->IsInvoking("EnableAiColliders"));  // the controller's revive step ran
    EXPECT_FALSE(resume->isOpen());
    // Ten more seconds are longer than a whole countdown. A timer left running would change the
    // count and open the failed-level page over the revived rider.
    const int ticks = resume->ticks;
    f.Seconds(10);
    EXPECT_EQ(resume->ticks, ticks);
    EXPECT_FALSE(fail->isOpen());
}

// A rider beaten to no health: the fall raises the end of the level at each step until the rider
// is down, and the health opens the failed-level page a moment later. The second chance offered
// by the first end waits for its answer, with the failed-level page neither under it nor counted.
TEST_F(ResumeFixture, ADeathUnderTheSecondChanceLeavesTheFailedLevelPageToTheOffer) {
    // Reports that a revive can be offered, so the end of the level opens the resume page and not
    // the failed-level page.
    ReviveOffer::available = [] { return true; };
    auto* health = GameObject::Create("Player")->AddComponent<PlayerHealth>();
    health->ApplyDamage(100);
    // Repeated ends must neither start the offer over nor push the failed-level page up beneath
    // it.
    for (int step = 0; step < 3; ++step) level->onGameEnd(nullptr, EventArgs{});
    f.Seconds(1);
    // This hook is static and the fixtures do not clear it, so it is dropped here before it can
    // reach another test.
    ReviveOffer::available = nullptr;
    EXPECT_TRUE(resume->isOpen());
    EXPECT_FALSE(fail->isOpen());
    f.Seconds(9);  // the countdown runs out
    EXPECT_FALSE(resume->isOpen());
    EXPECT_TRUE(fail->isOpen());
}

TEST_F(ResumeFixture, ADeathWithNoSecondChanceOnScreenFailsTheLevel) {
    auto* health = GameObject::Create("Player")->AddComponent<PlayerHealth>();
    // The whole health goes in one blow. With no end raised and no offer on show, the health alone
    // has to bring up the failed-level page.
    health->ApplyDamage(100);
    f.Seconds(1);
    EXPECT_TRUE(fail->isOpen());
}

// --- progress that must hold together ----------------------------------------------------------

// A store on disk whose table refuses every write of one key, the way a disk that fills up between
// two writes refuses the second.
struct RefusingStore {
    // The order of these members counts: the path needs the directory and the store needs the
    // path. They are destroyed in reverse, so the database is closed before its directory is
    // removed.
    tbtest::TempDir dir;
    fs::path file = dir.path / "settings.db";
    SqliteSettingsStore store{file};
    // Both triggers are needed because a key is inserted the first time and may be updated later.
    // They live in the database file, so they also stop writes made through the store's own
    // connection, which then reports a StorageError.
    void Refuse(const std::string& key) {
        tbtest::OtherConnection c(file);
        for (const char* when : {"INSERT", "UPDATE"})
            c.Exec(std::string("CREATE TRIGGER refuse_") + when + " BEFORE " + when +
                   " ON settings WHEN NEW.key = '" + key + "' BEGIN SELECT RAISE(ABORT, 'disk full'); END;");
    }
    // Drops both triggers by the names Refuse gave them, so it must follow exactly one Refuse; the
    // statement fails if they are not there.
    void Allow() {
        tbtest::OtherConnection(file).Exec("DROP TRIGGER refuse_INSERT; DROP TRIGGER refuse_UPDATE;");
    }
    // What a restart of the game would read.
    SqliteSettingsStore Reopened() const { return SqliteSettingsStore(file); }
};

TEST_F(GarageFixture, APurchaseThatCannotBeStoredTakesNoCoinsAndOneThatCanTakesBoth) {
    RefusingStore disk;
    Prefs::Use(&disk.store);
    WithMonetization();
    StoreManager::SET_COINS(123456);
    page->Open();
    ShowBike(3);
    // Refused only after Open, which itself stores the bikes as locked.
    disk.Refuse("Bike4");
    // The purchase writes the wallet and the bike. When the bike is refused, the wallet must be
    // rolled back both in memory and on disk.
    EXPECT_THROW(page->ShowLevelSelection(), StorageError);
    EXPECT_EQ(StoreManager::GET_COINS(), 123456);
    EXPECT_EQ(Prefs::GetString("Bike4"), "Lock");
    EXPECT_EQ(disk.Reopened().GetInt("STORECOINS"), 123456);
    EXPECT_EQ(disk.Reopened().GetString("Bike4"), "Lock");
    EXPECT_EQ(page->PlayText->text, "$15000");
    disk.Allow();
    page->ShowLevelSelection();
    // The same press succeeds once the disk accepts the write: 123456 less the price of 15000.
    EXPECT_EQ(disk.Reopened().GetInt("STORECOINS"), 108456);
    EXPECT_EQ(disk.Reopened().GetString("Bike4"), "Unlock");
    EXPECT_TRUE(dummy->activeSelf());
}

TEST_F(GarageFixture, TheLastVideoOfABikeCountsOnlyTogetherWithItsUnlock) {
    RefusingStore disk;
    Prefs::Use(&disk.store);
    WithMonetization();
    page->Open();
    ShowBike(2);
    // Two of the three videos are stored normally; only the third one also has to write the
    // unlock.
    for (int v = 1; v <= 2; ++v) {
        page->BuyBike();
        CompleteVideo();
    }
    disk.Refuse("Bike3");
    page->BuyBike();
    EXPECT_THROW(CompleteVideo(), StorageError);
    // If the counter stood at 3 with the bike still locked, no further video would be due and the
    // bike could not be won.
    EXPECT_EQ(disk.Reopened().GetInt("WatchVideo_2"), 2);  // the video can be watched again
    EXPECT_EQ(disk.Reopened().GetString("Bike3"), "Lock");
    EXPECT_EQ(Prefs::GetInt("WatchVideo_2"), 2);
    disk.Allow();
    page->BuyBike();
    CompleteVideo();
    EXPECT_EQ(disk.Reopened().GetInt("WatchVideo_2"), 3);
    EXPECT_EQ(disk.Reopened().GetString("Bike3"), "Unlock");
}

TEST_F(LevelPagesFixture, ALevelsPayAndItsUnlockAreStoredTogetherOrNotAtAll) {
    // Each of the two keys is refused in turn, so the test holds whichever of them the page writes
    // first.
    for (const char* refused : {"STORECOINS", "LEVELSUNLOCK"}) {
        SCOPED_TRACE(refused);
        RefusingStore disk;
        Prefs::Use(&disk.store);
        LevelselectionPage::CurrentLevel = 3;
        Prefs::SetInt("LEVELSUNLOCK", 3);
        StoreManager::SET_COINS(100);
        GamePlayController::EnemyKilled = 4;
        Build();
        // The starting values are written before this line, as one of those writes would be
        // refused too.
        disk.Refuse(refused);
        complete->Open();
        f.Seconds(0.5);
        // A failed write does not keep the result page from opening; the player still sees how the
        // level ended.
        EXPECT_TRUE(complete->isOpen());
        const SqliteSettingsStore reopened = disk.Reopened();
        // The live store and a reopened one must agree, which rules out pay that shows until the
        // next start and is then gone.
        for (const SettingsStore* s :
             {static_cast<const SettingsStore*>(&disk.store), static_cast<const SettingsStore*>(&reopened)}) {
            EXPECT_EQ(s->GetInt("STORECOINS"), 100);
            EXPECT_EQ(s->GetInt("LEVELSUNLOCK"), 3);
        }
    }
    // The same win with nothing refused: from an empty wallet 4 rivals bring 2000, and the
    // progress goes from 3 to 4. The level and the rivals are still those set in the loop.
    RefusingStore disk;
    Prefs::Use(&disk.store);
    Prefs::SetInt("LEVELSUNLOCK", 3);
    Build();
    complete->Open();
    f.Seconds(0.5);
    EXPECT_EQ(disk.Reopened().GetInt("STORECOINS"), 2000);
    EXPECT_EQ(disk.Reopened().GetInt("LEVELSUNLOCK"), 4);
}

TEST_F(LevelPagesFixture, AWinPaysUpToTheTopOfTheWalletAndNoFurther) {
    LevelselectionPage::CurrentLevel = 1;
    GamePlayController::EnemyKilled = 4;
    // 2000 more would make 2147485000, beyond the largest int. The sum is held at 2147483647
    // instead of wrapping to a negative wallet.
    StoreManager::SET_COINS(2147483000);
    complete->Open();
    f.Seconds(0.5);
    EXPECT_EQ(StoreManager::GET_COINS(), 2147483647);
}

}  // namespace

namespace {

struct GiftFixture : FrontFixture {
    // One launch with a bare switcher that has no pages: a frame to start it and give the gift,
    // then a frame in which it is destroyed.
    UIManager* EnterMenu() {
        GameObject* root = GameObject::Create("UIManager");
        auto* ui = root->AddComponent<UIManager>();
        f.Frames(1);
        Destroy(root);
        f.Frames(1);
        return ui;
    }
};

TEST_F(GiftFixture, TheFirstRunGiftIsPaidExactlyOnceEvenWhenItsFlagCannotBeStored) {
    RefusingStore disk;
    Prefs::Use(&disk.store);
    disk.Refuse("OnceCoinsGiven");
    EnterMenu();
    // Coins stored without the flag would be paid again at each start, so the refused flag has to
    // take the coins back with it.
    EXPECT_EQ(disk.Reopened().GetInt("STORECOINS"), 0);
    EXPECT_FALSE(disk.Reopened().HasKey("OnceCoinsGiven"));
    disk.Allow();
    // The first launch after the disk recovers pays the gift and the second must not, hence 5000
    // and not 10000.
    EnterMenu();
    EnterMenu();
    EXPECT_EQ(disk.Reopened().GetInt("STORECOINS"), 5000);
    EXPECT_EQ(disk.Reopened().GetInt("OnceCoinsGiven"), 1);
}

// --- keyboard -------------------------------------------------------------------------------

struct KeysFixture : FrontFixture {
    // A press lasts one frame, and a second frame runs with the key up. Without it, pressing the
    // same key twice in a row could look like one long hold.
    void Press(KeyCode k) {
        Input::Reset();
        Input::state().down[static_cast<size_t>(k)] = true;
        Input::state().held[static_cast<size_t>(k)] = true;
        f.Frames(1);
        Input::Reset();
        f.Frames(1);
    }
    // Key states are static and would stay pressed for the next test if this one stopped halfway.
    void TearDown() override {
        Input::Reset();
        FrontFixture::TearDown();
    }
};

TEST_F(KeysFixture, ArrowsMoveTheFocusOverTheTopPageEnterPressesAndEscapeGoesBack) {
    auto* below = MakePage<MenuPage>("Below");
    auto* top = MakePage<MenuPage>("Top");
    std::vector<std::string> clicks;
    // Height decides the order: y grows upwards, so First at 100 comes before Second at -100 when
    // moving down.
    auto button = [&](Page* page, const std::string& name, float y) {
        GameObject* o = GameObject::Create(name, page->transform());
        o->transform()->setPosition({0, y, 0});
        o->AddComponent<ui::Image>();
        auto* b = o->AddComponent<ui::Button>();
        // The name is captured by value because the listener outlives the string passed in, while
        // clicks belongs to the test and is shared.
        b->AddListener([&clicks, name] { clicks.push_back(name); });
        return b;
    };
    button(below, "Hidden", 0);
    ui::Button* first = button(top, "First", 100);
    ui::Button* second = button(top, "Second", -100);
    int backs = 0;
    auto* nav = GameObject::Create("Nav")->AddComponent<KeyboardNav>();
    // Layers run from the bottom page to the top one. The topmost open page gets the keys,
    // together with the action for Escape, which may be null.
    nav->layers = {{below, nullptr}, {top, [&backs] { ++backs; }}};
    below->Open();
    top->Open();
    f.Frames(1);
    Press(KeyCode::Return);  // nothing focused yet
    EXPECT_TRUE(clicks.empty());
    Press(KeyCode::DownArrow);
    EXPECT_EQ(nav->focused(), first);
    Press(KeyCode::DownArrow);
    EXPECT_EQ(nav->focused(), second);
    Press(KeyCode::DownArrow);  // wraps round
    EXPECT_EQ(nav->focused(), first);
    // From First, the upper of the two, Up wraps round to Second, which is why the one click
    // recorded is Second.
    Press(KeyCode::UpArrow);
    Press(KeyCode::Return);
    EXPECT_EQ(clicks, std::vector<std::string>{"Second"});
    Press(KeyCode::Escape);
    EXPECT_EQ(backs, 1);
    top->Close();  // the page beneath takes the keys, and has no back action
    Press(KeyCode::RightArrow);
    Press(KeyCode::Return);
    Press(KeyCode::Escape);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Second", "Hidden"}));
    EXPECT_EQ(backs, 1);
}

TEST_F(KeysFixture, APopUpAboveThePagesKeepsTheirKeysFromPressingThroughIt) {
    ui::UiSystem ui{false};
    Screen::SetSize(1280, 720);
    f.engine.AddSystem(&ui);
    auto canvasAt = [](const char* name, int order) {
        // The higher order puts the pop-up canvas over the pages, and it is this stacking that
        // blocks the keys.
        auto* c = GameObject::Create(name)->AddComponent<ui::Canvas>();
        c->sortingOrder = order;
        return c;
    };
    ui::Canvas* pages = canvasAt("Pages", 0);
    ui::Canvas* popups = canvasAt("PopUps", 10);
    GameObject* pageObj = GameObject::Create("Menu", pages->transform());
    pageObj->AddComponent<ui::RectTransform>()->Stretch();
    pageObj->SetActive(false);
    auto* page = pageObj->AddComponent<MenuPage>();
    GameObject* playObj = GameObject::Create("Play", pageObj->transform());
    playObj->AddComponent<ui::RectTransform>()->Size({300, 100});
    playObj->AddComponent<ui::Image>();
    int plays = 0, backs = 0;
    playObj->AddComponent<ui::Button>()->AddListener([&plays] { ++plays; });
    // A picture stretched over the whole screen covers the Play button entirely, though the page
    // beneath is still open.
    GameObject* shade = GameObject::Create("Shade", popups->transform());
    shade->AddComponent<ui::RectTransform>()->Stretch();
    shade->AddComponent<ui::Image>();
    auto* nav = GameObject::Create("Nav")->AddComponent<KeyboardNav>();
    nav->layers = {{page, [&backs] { ++backs; }}};
    page->Open();
    // One frame lays the canvases out; before that there are no screen positions to tell what
    // covers what.
    f.Frames(1);
    Press(KeyCode::DownArrow);
    Press(KeyCode::Return);
    Press(KeyCode::Escape);
    // Down must not even move the focus under the pop-up, or a later Return would press a button
    // the player could not see.
    EXPECT_EQ(nav->focused(), nullptr);
    EXPECT_EQ(plays, 0);
    EXPECT_EQ(backs, 0);
    shade->SetActive(false);  // the pop-up closed: the page has its keys back
    Press(KeyCode::DownArrow);
    Press(KeyCode::Return);
    Press(KeyCode::Escape);
    EXPECT_EQ(plays, 1);
    EXPECT_EQ(backs, 1);
    // The UI system is a local of this test, so the engine has to let go of it before it goes out
    // of scope.
    f.engine.RemoveSystem(&ui);
}

// The focus follows the buttons as they stand on the screen, also one anchored to a corner (whose
// own position is only its offset from that corner), and skips a bare picture, which has no face
// to show the focus on.
TEST_F(KeysFixture, TheFocusGoesDownTheButtonsAsLaidOutAndSkipsBarePictures) {
    ui::UiSystem ui{false};
    // Less tall than the 720 the page is made for, so the positions have to come from the layout
    // on this screen.
    Screen::SetSize(1280, 590);
    f.engine.AddSystem(&ui);
    auto* canvas = GameObject::Create("Pages")->AddComponent<ui::Canvas>();
    GameObject* pageObj = ui::Node(canvas->transform(), "Menu", {{1280, 720}, {0, 0}});
    pageObj->GetComponent<ui::RectTransform>()->Stretch();
    pageObj->SetActive(false);
    auto* page = pageObj->AddComponent<MenuPage>();
    auto button = [&](const std::string& name, const ui::Place& at, bool face) {
        GameObject* o = ui::Node(pageObj->transform(), name, at);
        if (face)
            o->AddComponent<ui::Image>();
        else
            o->AddComponent<ui::RawImage>();
        return o->AddComponent<ui::Button>();
    };
    ui::Button* play = button("Play", {{340, 116}, {0, -40}}, true);
    // Anchored to the lower right corner, so it sits below Play on the screen. Its own y of 50 is
    // greater than Play's -40, and an order by those numbers alone would wrongly put it first.
    ui::Button* corner = button("Corner", {{230, 70}, {-130, 50}, {1, 0}}, true);
    // The highest of the three, so it would take the focus first if bare pictures were not
    // skipped.
    button("Picture", {{200, 200}, {0, 200}}, false);
    auto* nav = GameObject::Create("Nav")->AddComponent<KeyboardNav>();
    nav->layers = {{page, nullptr}};
    page->Open();
    f.Frames(1);
    Press(KeyCode::DownArrow);
    EXPECT_EQ(nav->focused(), play);
    Press(KeyCode::DownArrow);
    EXPECT_EQ(nav->focused(), corner);
    // The third press wraps straight to Play, which shows that only two buttons are in the round.
    Press(KeyCode::DownArrow);
    EXPECT_EQ(nav->focused(), play);
    f.engine.RemoveSystem(&ui);
    // The screen size is static, so it is set back for whatever runs after this.
    Screen::SetSize(1280, 720);
}

}  // namespace
