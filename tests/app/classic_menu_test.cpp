// The classic screens driven through the pointer, as a player would: the menu's 3D buttons picked
// by the ray through the pointer within its reach, their pressed pictures, the one-time gift, the
// bike chooser and its purchases, the store, and the buttons of a world's HUD.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Application.h"
#include "frontend/BIKESelection.h"
#include "frontend/MainMenu.h"
#include "frontend/levelSelection.h"
#include "level/ButtonPictures.h"
#include "level/GamePlayController.h"
#include "level/GameState.h"
#include "level/NitrousIndicator.h"
#include "level/UIControl.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SettingsStore.h"
#include "platform/TextMesh.h"
#include "platform/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Text.h"

using namespace tb;
namespace fs = std::filesystem;

namespace {

struct ClassicMenu {
    fs::path dir;
    std::unique_ptr<Application> app;
    input::InputSystem* input = nullptr;

    std::string first = "MainMenu";
    std::optional<int> world;

    explicit ClassicMenu(const std::string& tag, std::string firstScene = "MainMenu",
                         std::optional<int> worldNumber = std::nullopt)
        : dir(fs::temp_directory_path() / ("tb-classic-" + tag + "-" + std::to_string(::getpid()))),
          first(std::move(firstScene)),
          world(worldNumber) {
        fs::remove_all(dir);
        Start();
    }
    ~ClassicMenu() {
        app.reset();
        fs::remove_all(dir);
    }
    void Start() {
        app.reset();
        Options o;
        o.headless = true;
        o.seed = 3;
        o.dataDir = dir;
        o.scene = first;
        if (world) {
            o.world = world;
            o.level = 1;
        }
        app = std::make_unique<Application>(o);
        EXPECT_TRUE(app->Boot());
        input = app->engine().FindSystem<input::InputSystem>();
        Frames(3);
        stage = Menu() ? Menu()->uiCamera : UIControl::Static ? UIControl::Static->UICamera : nullptr;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) app->StepHeadless();
    }
    const std::string& scene() { return app->engine().scenes().activeScene().name; }
    SettingsStore& store() { return app->store(); }
    static MainMenu* Menu() {
        GameObject* g = GameObject::Find("MainMenuPanel");
        return g ? g->GetComponent<MainMenu>() : nullptr;
    }
    // The camera of the 3D buttons (the menu's, or the world HUD's), taken when the scene starts:
    // the main menu's panel is not found while another panel replaces it.
    Camera* stage = nullptr;
    static bool Shown(const char* name) { return GameObject::Find(name) != nullptr; }
    Vector3 PointAt(const std::string& button) const {
        GameObject* b = GameObject::Find(button);
        EXPECT_NE(b, nullptr) << button;
        return b && stage ? stage->WorldToScreenPoint(b->transform()->position()) : Vector3(-1, -1, 0);
    }
    // Presses the pointer on a button for a frame, and lets it go there.
    void Press(const std::string& button) {
        const Vector3 p = PointAt(button);
        held = {p.x, p.y};
        input->OnMouseMove(held, {0, 0});
        input->OnMouseButton(0, true, held);
        Frames(1);
    }
    void Release() {
        input->OnMouseButton(0, false, held);
        Frames(2);
    }
    void Tap(const std::string& button) {
        Press(button);
        Release();
    }
    Vector2 held{0, 0};
    void SetCoins(int coins) {
        store().SetInt("TotalCoins", coins);
        Frames(1);
    }
    static std::string Text(const char* name) {
        GameObject* g = GameObject::Find(name);
        auto* t = g ? g->GetComponent<TextMesh>() : nullptr;
        return t ? t->text : "<none>";
    }
};

}  // namespace

TEST(ClassicMenu, TheRayThroughThePointerPicksAButtonByItsNameWithinItsReach) {
    ClassicMenu run("pick");
    ASSERT_EQ(run.scene(), "MainMenu");
    MainMenu* menu = ClassicMenu::Menu();
    ASSERT_NE(menu, nullptr);
    for (const char* name : {"Play", "Store", "more", "Share", "RateUs", "exitClassic"})
        EXPECT_EQ(menu->NameAt(run.PointAt(name)), name);
    // Beside the panel the ray meets only the ride's road, which is not on the buttons' layers.
    EXPECT_EQ(menu->NameAt({1100, 300, 0}), "");
    // Out of the ray's reach a button is not picked.
    menu->rayLength = 1.f;
    EXPECT_EQ(menu->NameAt(run.PointAt("Play")), "");
    menu->rayLength = ClassicScreen::kRayLength;

    // A press shows the pressed picture until the release.
    GameObject* play = GameObject::Find("Play");
    auto* face = play->GetComponent<ButtonFace>();
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->shown(), 0);
    const Vector3 p = run.PointAt("Play");
    run.input->OnMouseMove({p.x, p.y}, {0, 0});
    run.input->OnMouseButton(0, true, {p.x, p.y});
    run.Frames(1);
    EXPECT_EQ(face->shown(), 1);
    run.input->OnMouseButton(0, false, {p.x, p.y});
    run.Frames(2);
    EXPECT_EQ(face->shown(), 0);
    EXPECT_TRUE(ClassicMenu::Shown("BikeChooser"));
    EXPECT_FALSE(ClassicMenu::Shown("MainMenuPanel"));
}

TEST(ClassicMenu, TheNitroGiftIsGivenOnTheFirstStartOnly) {
    ClassicMenu run("gift");
    EXPECT_EQ(run.store().GetFloat("GiveNitrousGift"), 1.f);
    EXPECT_EQ(run.store().GetFloat("NitrousGift"), 10.f);
    run.store().SetFloat("NitrousGift", 3.f);
    run.Start();
    EXPECT_EQ(run.store().GetFloat("GiveNitrousGift"), 1.f);
    EXPECT_EQ(run.store().GetFloat("NitrousGift"), 3.f);
}

namespace {

struct ClassicBike {
    const char *heading, *speed, *price;
    int charged;
};
// The six bikes as the chooser shows them; the sixth is labelled 7000 and costs 6000.
const ClassicBike kClassicBikes[6] = {
    {"MODEL : Hunter ", "Top speed : 120 kmh", "PRice  :    FREE ", 0},
    {"MODEL : Eagle", "Top speed : 130 kmh", "PRice  :     1000 ", 1000},
    {"MODEL : Racer ", "Top speed : 135 kmh", "PRice  :     3000 ", 3000},
    {"MODEL : Racer-X", "Top speed : 140 kmh", "PRice  :     4000 ", 4000},
    {"MODEL : F1-Bike", "Top speed : 160 kmh", "PRice  :     5000 ", 5000},
    {"MODEL : Truck", "Top speed : 180 kmh", "PRice  :     7000 ", 6000},
};

// Steps the chooser with "next" until the bike is on view.
void ShowBike(ClassicMenu& run, int bike) {
    for (int i = 0; i < 6 && BIKESelection::BIKEIndex != bike; ++i) run.Tap("next");
    ASSERT_EQ(BIKESelection::BIKEIndex, bike);
}

}  // namespace

TEST(ClassicBikeChooser, ShowsEachBikesTextsAndStepsRoundBothWays) {
    ClassicMenu run("chooser");
    run.Tap("Play");
    ASSERT_TRUE(ClassicMenu::Shown("BikeChooser"));
    for (int i = 0; i < 6; ++i) {
        const ClassicBike& b = kClassicBikes[i];
        EXPECT_EQ(BIKESelection::BIKEIndex, i);
        EXPECT_EQ(ClassicMenu::Text("headingText"), b.heading) << i;
        EXPECT_EQ(ClassicMenu::Text("BIKESpeedDisplayText"), b.speed) << i;
        EXPECT_EQ(ClassicMenu::Text("BIKEPriceDisplayText"), b.price) << i;
        // A fresh install owns the first bike only: it rides, the others are bought.
        EXPECT_EQ(ClassicMenu::Shown("play"), i == 0) << i;
        EXPECT_EQ(ClassicMenu::Shown("buyBIKE"), i != 0) << i;
        run.Tap("next");
    }
    EXPECT_EQ(BIKESelection::BIKEIndex, 0);  // past the last bike comes the first
    run.Tap("previous");
    EXPECT_EQ(BIKESelection::BIKEIndex, 5);  // and before the first the last
    EXPECT_EQ(ClassicMenu::Text("headingText"), "MODEL : Truck");
}

TEST(ClassicBikeChooser, BuysABikeForItsPriceAfterTheConfirmationAndRefusesWhenShort) {
    struct Case {
        int bike, coins;
        const char* answer;  // on the confirmation, when it opens
        bool opens, bought;
    };
    const Case cases[] = {
        {1, 999, "YES", false, false}, {1, 1000, "YES", true, true},   {2, 5000, "NO", true, false},
        {2, 5000, "YES", true, true},  {5, 5999, "YES", false, false}, {5, 6000, "YES", true, true},
    };
    ClassicMenu run("buy");
    run.Tap("Play");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "bike " << c.bike << " with " << c.coins << ", " << c.answer);
        ShowBike(run, c.bike);
        run.SetCoins(c.coins);
        run.Tap("buyBIKE");
        ASSERT_EQ(ClassicMenu::Shown("BuyPopUp"), c.opens);
        if (c.opens) {
            EXPECT_FALSE(ClassicMenu::Shown("BikeChooser"));
            EXPECT_EQ(ClassicMenu::Text("costText"), " " + std::to_string(kClassicBikes[c.bike].charged));
            run.Tap(c.answer);
            EXPECT_FALSE(ClassicMenu::Shown("BuyPopUp"));
        }
        ASSERT_TRUE(ClassicMenu::Shown("BikeChooser"));
        const std::string key = "isBIKE" + std::to_string(c.bike) + "Purchased";
        EXPECT_EQ(run.store().GetInt(key), c.bought ? 1 : 0);
        const int left = c.bought ? c.coins - kClassicBikes[c.bike].charged : c.coins;
        EXPECT_EQ(run.store().GetInt("TotalCoins"), left);
        EXPECT_EQ(ClassicMenu::Text("coinsTxt"), std::to_string(left));
        EXPECT_EQ(ClassicMenu::Shown("play"), c.bought);
        EXPECT_EQ(ClassicMenu::Shown("buyBIKE"), !c.bought);
    }
    // What is bought stays bought on the next start.
    run.Start();
    for (int bike : {1, 2, 5})
        EXPECT_EQ(run.store().GetInt("isBIKE" + std::to_string(bike) + "Purchased"), 1) << bike;
    EXPECT_EQ(run.store().GetInt("isBIKE3Purchased"), 0);
}

TEST(ClassicBikeChooser, TheBikeAndItsPriceAreStoredTogetherOrNotAtAll) {
    ClassicMenu run("buy-fault");
    const fs::path file = run.dir / "settings.db";
    // What another program does to the file, on a connection of its own.
    const auto other = [&](const std::string& sql) {
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
        sqlite3_close(db);
    };
    run.Tap("Play");
    ShowBike(run, 1);
    run.SetCoins(1500);
    // The disk takes every write but the coins', as a disk that fills between two writes would.
    for (const char* when : {"INSERT", "UPDATE"})
        other(std::string("CREATE TRIGGER refuse_") + when + " BEFORE " + when +
              " ON settings WHEN NEW.key = 'TotalCoins' BEGIN SELECT RAISE(ABORT, 'disk full'); END;");
    run.Tap("buyBIKE");
    run.Tap("YES");
    EXPECT_EQ(run.store().GetInt("TotalCoins"), 1500);
    EXPECT_EQ(run.store().GetInt("isBIKE1Purchased"), 0);
    {
        SqliteSettingsStore restart(file);  // what a restart would read
        EXPECT_EQ(restart.GetInt("TotalCoins"), 1500);
        EXPECT_EQ(restart.GetInt("isBIKE1Purchased"), 0);
    }
    other("DROP TRIGGER refuse_INSERT; DROP TRIGGER refuse_UPDATE;");
    if (!ClassicMenu::Shown("BuyPopUp")) run.Tap("buyBIKE");
    run.Tap("YES");
    SqliteSettingsStore again(file);
    EXPECT_EQ(again.GetInt("TotalCoins"), 500);
    EXPECT_EQ(again.GetInt("isBIKE1Purchased"), 1);
}

TEST(ClassicStore, SellsNitroAndMagnetLevelsUpToTheirCapsAndRefusesWhenShort) {
    struct Case {
        const char *button, *key;
        int count, coins;
        int countAfter, coinsAfter;
    };
    const Case cases[] = {
        {"BuyNitrous", "NitrousCount", 0, 199, 0, 199},    {"BuyNitrous", "NitrousCount", 0, 200, 1, 0},
        {"BuyNitrous", "NitrousCount", 99, 500, 100, 300}, {"BuyNitrous", "NitrousCount", 100, 500, 100, 500},
        {"BuyMagnet", "MagnetCount", 0, 999, 0, 999},      {"BuyMagnet", "MagnetCount", 0, 1000, 1, 0},
        {"BuyMagnet", "MagnetCount", 3, 2500, 4, 1500},    {"BuyMagnet", "MagnetCount", 4, 2500, 4, 2500},
    };
    ClassicMenu run("store");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.button << " at " << c.count << " with " << c.coins);
        run.store().SetInt(c.key, c.count);
        run.SetCoins(c.coins);
        run.Tap("Store");
        ASSERT_TRUE(ClassicMenu::Shown("StorePanel"));
        run.Tap(c.button);
        EXPECT_EQ(run.store().GetInt(c.key), c.countAfter);
        EXPECT_EQ(run.store().GetInt("TotalCoins"), c.coinsAfter);
        EXPECT_EQ(ClassicMenu::Text("coinsTxt"), std::to_string(c.coinsAfter));
        if (std::string(c.key) == "NitrousCount") {
            EXPECT_EQ(ClassicMenu::Text("NitrousCountTxt"), std::to_string(c.countAfter));
        } else {
            for (int k = 1; k <= 4; ++k)  // a lit pip for every level owned
                EXPECT_EQ(ClassicMenu::Shown(("MagnetPower" + std::to_string(k)).c_str()), k <= c.countAfter)
                    << k;
        }
        run.Tap("BackBtn");
        ASSERT_TRUE(ClassicMenu::Shown("MainMenuPanel"));
    }
}

TEST(ClassicHud, ButtonsShowTheirPressedPictureWhileHeldAndActOnTheirRelease) {
    ClassicMenu run("hud", "HighSnowWayGameplay", 1);
    ASSERT_NE(UIControl::Static, nullptr);
    ASSERT_NE(UIControl::Static->UICamera, nullptr);
    const auto face = [](const char* name) {
        GameObject* g = GameObject::Find(name);
        return g && g->GetComponent<ButtonFace>() ? g->GetComponent<ButtonFace>()->shown() : -2;
    };
    struct Case {
        const char* button;
        bool punch, kick;  // the attack flags while it is held
    };
    for (const Case& c : {Case{"KickButton", false, true}, Case{"PunchButton", true, false},
                          Case{"CameraChangeAngleBtn", false, false}}) {
        SCOPED_TRACE(c.button);
        EXPECT_EQ(face(c.button), 0);
        run.Press(c.button);
        EXPECT_EQ(face(c.button), 1);
        EXPECT_EQ(UIControl::isPunchActive, c.punch);
        EXPECT_EQ(UIControl::isKickActive, c.kick);
        EXPECT_FALSE(UIControl::isRightPunchActive || UIControl::isLeftKickActive);
        run.Release();
        EXPECT_EQ(face(c.button), 0);
        EXPECT_FALSE(UIControl::isPunchActive || UIControl::isKickActive);
    }
    // With two charges or fewer the empty button stands in for the nitro button.
    for (float charges : {2.f, 5.f}) {
        NitrousIndicator::NitrousCount = charges;
        run.Frames(1);
        if (charges < 3.f) {  // two or fewer: the empty button
            EXPECT_TRUE(ClassicMenu::Shown("NitrousEmpty"));
            EXPECT_FALSE(ClassicMenu::Shown("NitrousButton"));
            continue;
        }
        EXPECT_FALSE(ClassicMenu::Shown("NitrousEmpty"));
        run.Press("NitrousButton");
        EXPECT_EQ(face("NitrousButton"), 1);
        ASSERT_NE(NitrousIndicator::Static, nullptr);
        EXPECT_TRUE(NitrousIndicator::Static->isNitrousOn);
        run.Release();
        EXPECT_EQ(face("NitrousButton"), 0);
        EXPECT_FALSE(NitrousIndicator::Static->isNitrousOn);
    }
    // Pause stops the game time and shows the pause menu; resume takes it back.
    run.Press("pauseIngame");
    EXPECT_EQ(face("pauseIngame"), 1);
    run.Release();
    EXPECT_EQ(Time::timeScale(), 0.f);
    EXPECT_TRUE(ClassicMenu::Shown("PauseMenu"));
    EXPECT_FALSE(ClassicMenu::Shown("pauseIngame"));
    run.Press("resume");
    EXPECT_EQ(face("resume"), 1);
    run.Release();
    EXPECT_EQ(Time::timeScale(), 1.f);
    EXPECT_FALSE(ClassicMenu::Shown("PauseMenu"));
    EXPECT_TRUE(ClassicMenu::Shown("pauseIngame"));
}

TEST(ClassicLevels, EachWorldOpensItsFirstLevelOnAFreshInstallAndTheLevelsStoredAsOpen) {
    struct Case {
        const char *button, *scene;
        std::vector<int> open;  // the levels shown unlocked
    };
    // The last world rides one of its open levels.
    const Case cases[] = {{"Highway", "HighSnowWayGameplay", {1}},
                          {"Maidow", "HighMaidowWayGameplay", {1}},
                          {"Desert", "DesertGameplay", {1, 8}},
                          {"SimpleCity", "CityGameplay", {1, 2, 5}}};
    ClassicMenu run("levels");
    for (const char* key : {"Level2_2", "Level2_5", "Level4_8"}) run.store().SetInt(key, 1);
    run.store().SetInt("Level3_3", 0);  // 0 is locked for every level but the first
    run.Tap("Play");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        run.Tap("play");  // the chooser's ride button: the world selection
        ASSERT_TRUE(ClassicMenu::Shown("WorldSelection"));
        run.Tap(c.button);
        run.Tap("play");  // the world selection's next button
        ASSERT_TRUE(ClassicMenu::Shown("LevelSelection"));
        for (int n = 1; n <= 8; ++n) {
            const bool open = std::find(c.open.begin(), c.open.end(), n) != c.open.end();
            EXPECT_EQ(ClassicMenu::Shown(("UL" + std::to_string(n)).c_str()), open) << n;
            EXPECT_EQ(ClassicMenu::Shown(("LL" + std::to_string(n)).c_str()), !open) << n;
        }
        if (&c != &cases[3]) {
            run.Tap("BACK");  // back to the bike chooser
            ASSERT_TRUE(ClassicMenu::Shown("BikeChooser"));
            continue;
        }
        // An open level starts its world's scene at that level.
        run.Tap("UL5");
        EXPECT_EQ(run.store().GetInt("SelectLevel"), 4);
        EXPECT_TRUE(ClassicMenu::Shown("LoadingSpinner"));
        for (int i = 0; i < 600 && run.scene() == "MainMenu"; ++i) run.Frames(1);
        EXPECT_EQ(run.scene(), c.scene);
    }
}

TEST(ClassicTiltTutorial, ShowsOnTheFirstThreeLevelStartsOnly) {
    ClassicMenu run("tilt", "HighSnowWayGameplay", 1);
    for (int start = 1; start <= 5; ++start) {
        if (start > 1) run.Start();
        EXPECT_EQ(ClassicMenu::Shown("TiltTutorial"), start <= 3) << start;
        EXPECT_EQ(run.store().GetInt("tiltPlayTimes"), std::min(start, 3)) << start;
        if (start == 3) {
            run.Frames(200);  // a shown tutorial goes by itself after three seconds
            EXPECT_FALSE(ClassicMenu::Shown("TiltTutorial"));
        }
    }
}

// Crossing the finish ends the run as a crash does (no more metres, no pause over the end screen),
// but says it was finished, never "GAME OVER".
TEST(ClassicRunEnd, AFinishedRunIsOverWithoutAGameOver) {
    ClassicMenu run("finish", "HighSnowWayGameplay", 1);
    run.Frames(4 * 60);  // riding
    GamePlayController* c = GamePlayController::instance;
    ASSERT_NE(c, nullptr);
    ASSERT_FALSE(GamePlayController::isGameEnded);
    c->OnRunCompleted();  // what the finish line does when the bike crosses it
    EXPECT_TRUE(GamePlayController::isGameEnded);
    EXPECT_TRUE(GamePlayController::isMissionComplete);
    const int atTheLine = GamePlayController::distanceTravelled;
    for (int i = 0; i < 30; ++i) {  // P while the bike rolls on and the end screen comes up
        run.input->OnKey(KeyCode::P, i % 2 == 0);
        run.Frames(5);
    }
    EXPECT_EQ(GamePlayController::distanceTravelled, atTheLine);
    // The camera stays behind the bike as it rolls on past the line.
    ASSERT_NE(Camera::main(), nullptr);
    ASSERT_NE(c->playerObj, nullptr);
    EXPECT_NEAR(Camera::main()->transform()->position().z - c->playerObj->transform()->position().z, -38.f,
                2.f);
    EXPECT_EQ(Time::timeScale(), 1.f);
    EXPECT_FALSE(ClassicMenu::Shown("PauseMenu"));
    ASSERT_NE(c->gameOverTxt, nullptr);
    EXPECT_EQ(c->gameOverTxt->text, "");
    GameObject* end = GameObject::Find("EndOfRun");
    ASSERT_NE(end, nullptr);
    Transform* title = end->transform()->Find("Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetComponent<TextMesh>()->text, "FINISHED!");
    EXPECT_EQ(GameState::Get().classic.runsEnded, 1);
    EXPECT_TRUE(GameState::Get().classic.lastRunCompleted);
}
