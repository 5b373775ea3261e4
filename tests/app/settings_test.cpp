/*
 * Checks the player's settings through the real application: each test boots the menu or a level
 * headless, acts through the page's widgets or the input and focus services, then reads what is in
 * force. The option parsing test alone boots nothing. Steering, bus volumes, focus and time scale
 * are reached through static calls and outlive one application, so tests reset what they changed.
 * What should last goes through a data directory instead, which is why a test can close one
 * application and start another on the same folder.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/Install.h"
#include "app/LevelRunFixture.h"
#include "frontend/SettingPage.h"
#include "frontend/UIManager.h"
#include "level/GameSettings.h"
#include "level/InGameUIManager.h"
#include "level/Page.h"
#include "level/StoreKeys.h"
#include "level/StoreManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SettingsStore.h"
#include "platform/Time.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/InputSystem.h"
#include "platform/services/AppServices.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"

using namespace tb;
namespace fs = std::filesystem;

namespace {

// The process id keeps test processes running side by side out of each other's folders: tag
// "focus" in process 412 gives tb-focus-412 under the temp directory. The same tag gives the same
// path throughout one process.
fs::path DataDir(const std::string& tag) {
    return fs::temp_directory_path() / ("tb-" + tag + "-" + std::to_string(::getpid()));
}

// The game booted on the menu scene with its own data directory, kept between boots.
struct MenuRun {
    std::unique_ptr<Application> app;
    // Boots and then steps ten frames before a test looks at anything. The directory is neither
    // cleared nor removed here, so a test that needs a first launch must empty it beforehand. A
    // failed boot is recorded but does not stop the constructor, because the fatal gtest
    // assertions cannot be used in one.
    explicit MenuRun(const fs::path& dir) {
        Options o;
        o.headless = true;
        o.scene = "Menu";
        o.dataDir = dir;
        app = std::make_unique<Application>(o);
        EXPECT_TRUE(app->Boot());
        for (int i = 0; i < 10; ++i) app->StepHeadless();
    }
};

// Puts the static steering and bus volumes back to their defaults without touching any stored
// value. Whatever a later boot shows must then have been read from its store.
void ForgetAppliedSettings() {
    Input::steering() = {};
    AudioListener::setBusVolume(AudioBus::Sound, 1);
    AudioListener::setBusVolume(AudioBus::Music, 1);
}

}  // namespace

TEST(Settings, ChoicesMadeOnThePageAreInForceAndSurviveARestart) {
    const fs::path dir = DataDir("settings-restart");
    fs::remove_all(dir);
    {
        // The inner block destroys this application before the second one opens the same
        // directory.
        MenuRun run(dir);
        // Nothing is stored until the player changes something.
        for (const char* key : {StoreKeys::CONTROL_MODE, StoreKeys::SOUND_VOLUME, StoreKeys::MUSIC_VOLUME,
                                StoreKeys::TILT_SENSITIVITY, StoreKeys::SHOW_FPS})
            EXPECT_FALSE(Prefs::HasKey(key)) << key;
        ASSERT_NE(UIManager::Obj, nullptr);
        UIManager::Obj->ShowSettingPage();
        run.app->StepHeadless();
        SettingPage* page = UIManager::Obj->_settingpage;
        ASSERT_NE(page->ControlButtons[1], nullptr);
        page->ControlButtons[1]->Click();  // BUTTONS
        page->MusicVolumeSlider->SetValue(0.25f);
        page->SoundVolumeSlider->SetValue(0.6f);
        // The slider's position is not the sensitivity itself: its far end, 1, must come out as a
        // factor of 2 below. The volume sliders pass their value on unchanged.
        page->SensitivitySlider->SetValue(1.f);
        EXPECT_EQ(Input::steering().source, SteerSource::Buttons);
        EXPECT_FLOAT_EQ(AudioListener::busVolume(AudioBus::Music), 0.25f);
        EXPECT_FLOAT_EQ(AudioListener::busVolume(AudioBus::Sound), 0.6f);
        EXPECT_FLOAT_EQ(Input::steering().tiltSensitivity, 2.f);
        // Opening the page again shows what was chosen and writes nothing back.
        UIManager::Obj->ShowMenuPage();
        UIManager::Obj->ShowSettingPage();
        EXPECT_FLOAT_EQ(GameSettings::musicVolume(), 0.25f);
        EXPECT_FLOAT_EQ(page->MusicVolumeSlider->value(), 0.25f);
    }
    // Without this the second boot could pass on values still held in memory from the first, even
    // if nothing had been saved.
    ForgetAppliedSettings();
    {
        MenuRun again(dir);
        EXPECT_EQ(Input::steering().source, SteerSource::Buttons);
        EXPECT_FLOAT_EQ(AudioListener::busVolume(AudioBus::Music), 0.25f);
        EXPECT_FLOAT_EQ(AudioListener::busVolume(AudioBus::Sound), 0.6f);
        EXPECT_FLOAT_EQ(Input::steering().tiltSensitivity, 2.f);
    }
    ForgetAppliedSettings();
    fs::remove_all(dir);
}

TEST(Settings, OnScreenSteeringArrowsShowOnlyWhenChosenAndLeanTheBike) {
    {
        tbtest::LevelRun plain(2, 5, "settings-plain");
        plain.Seconds(0.5);
        EXPECT_EQ(GameObject::Find("SteerRight"), nullptr);
    }
    const fs::path dir = DataDir("settings-arrows");
    {
        // The choice has to be stored before the level boots, in the folder that the run with the
        // same tag uses. The block closes the store before the run starts.
        SqliteSettingsStore store(dir / "settings.db");
        store.SetString(StoreKeys::CONTROL_MODE, "buttons");
    }
    tbtest::LevelRun run(2, 5, "settings-arrows");
    run.Seconds(1);
    ASSERT_NE(GameObject::Find("SteerRight"), nullptr);
    const float x0 = run.Bike()->transform()->position().x;
    auto* input = run.app->engine().FindSystem<input::InputSystem>();
    // The button stays down while frames run, so the lean builds up over 0.6 seconds. After the
    // release, the steering must fall back to exactly 0, or the bike would go on drifting.
    input->OnMouseButton(0, true, {265, 95});  // the right arrow, bottom left of a 1280 x 720 screen
    run.Seconds(0.6);
    input->OnMouseButton(0, false, {265, 95});
    EXPECT_GT(run.Bike()->transform()->position().x - x0, 4.f);
    run.Seconds(0.1);
    EXPECT_EQ(Input::screenSteer(), 0.f);
    ForgetAppliedSettings();
}

TEST(Settings, LosingFocusDuringALevelPausesItAndSilencesTheGameUntilFocusReturns) {
    tbtest::LevelRun run(2, 5, "focus");
    run.Seconds(4);
    InGameUIManager* c = InGameUIManager::Obj;
    ASSERT_NE(c, nullptr);
    ASSERT_FALSE(c->_pausepage->isOpen());
    AppServices::SetFocused(false);
    EXPECT_TRUE(c->_pausepage->isOpen());
    EXPECT_EQ(Time::timeScale(), 0.f);
    EXPECT_EQ(AudioListener::outputGain(), 0.f);
    // Frames still run during the next second, but with the time scale at 0 the bike must not move
    // at all, hence the exact comparison.
    const float z = run.Bike()->transform()->position().z;
    run.Seconds(1);
    EXPECT_EQ(run.Bike()->transform()->position().z, z);
    // Back in focus: the sound returns, the ride waits on the pause page for the player.
    AppServices::SetFocused(true);
    // The gain returns to the listener's own volume rather than to a fixed 1, so a player who had
    // muted the sound would stay muted.
    EXPECT_EQ(AudioListener::outputGain(), AudioListener::volume());
    run.Seconds(0.5);
    EXPECT_TRUE(c->_pausepage->isOpen());
    EXPECT_EQ(Time::timeScale(), 0.f);
    c->_pausepage->Close();
    EXPECT_EQ(Time::timeScale(), 1.f);
    // Over a result page, which has buttons of its own, focus loss only silences.
    c->ShowLevelFailPage();
    AppServices::SetFocused(false);
    EXPECT_FALSE(c->_pausepage->isOpen());
    EXPECT_EQ(AudioListener::outputGain(), 0.f);
    // Focus is shared by the whole process; left off, it would keep the output gain at 0 for later
    // tests.
    AppServices::SetFocused(true);
}

// Only a person's own run may go full screen on its first launch: a scripted run keeps the
// window it was given, so its picture has the size asked for.
TEST(Settings, OnlyAPersonsOwnRunGoesFullScreenOnItsFirstLaunch) {
    const std::string picture = (fs::temp_directory_path() / "tb-fullscreen-check.png").string();
    struct Case {
        std::vector<std::string> args;
        bool mayGoFullScreen;
    };
    // A time limit alone still counts as a person's run, while a fixed size, a screenshot,
    // autoplay, headless or scripted ads each rule full screen out on their own.
    for (const Case& c :
         {Case{{}, true}, Case{{"--seconds", "8"}, true}, Case{{"--screenshot", picture}, false},
          Case{{"--width", "1280"}, false}, Case{{"--height", "600"}, false}, Case{{"--autoplay"}, false},
          Case{{"--headless"}, false}, Case{{"--ads", "watch"}, false}}) {
        std::vector<std::string> words = {"throttle-brawl"};
        words.insert(words.end(), c.args.begin(), c.args.end());
        std::vector<char*> argv;
        // The pointers lead into the strings in words, so that vector must be complete before this
        // loop and stay unchanged until parsing is over.
        for (std::string& w : words) argv.push_back(w.data());
        Options o;
        ASSERT_EQ(ParseOptions(static_cast<int>(argv.size()), argv.data(), o), std::nullopt);
        SCOPED_TRACE(words.size() > 1 ? words[1] : "no options");
        EXPECT_EQ(FirstLaunchMayGoFullScreen(o), c.mayGoFullScreen);
    }
    Options replay;
    // A replayed ride is set on the options directly. The named file need not exist, since only
    // the decision is asked for.
    replay.inputFile = "ride.tbinput";
    EXPECT_FALSE(FirstLaunchMayGoFullScreen(replay));
}

// The sound switch's caption and its dot say the same thing: what is on now.
TEST(Settings, TheSoundSwitchsCaptionAndDotAgreeOnTheState) {
    const fs::path dir = DataDir("sound-switch");
    fs::remove_all(dir);
    {
        MenuRun run(dir);
        ASSERT_NE(UIManager::Obj, nullptr);
        SettingPage* page = UIManager::Obj->_settingpage;
        ASSERT_NE(page, nullptr);
        UIManager::Obj->ShowSettingPage();
        for (int i = 0; i < 5; ++i) run.app->StepHeadless();
        Transform* button = page->transform()->Find("Card/SoundGroup/Sound");
        ASSERT_NE(button, nullptr);
        auto* caption = button->Find("Label")->GetComponent<ui::Text>();
        auto* dot = button->Find("Icon")->GetComponent<ui::Image>();
        // Each pass checks the state first and clicks last, so the click prepares the next pass:
        // on, click, off, click, on. This covers both directions, and the first pass also proves
        // that an empty data directory starts with sound on.
        for (const bool on : {true, false, true}) {
            SCOPED_TRACE(on);
            EXPECT_EQ(Prefs::GetString(StoreManager::ISPLAYING_SOUND), on ? "true" : "false");
            EXPECT_FLOAT_EQ(AudioListener::volume(), on ? 1.f : 0.f);
            EXPECT_EQ(caption->text, on ? "SOUND: ON" : "SOUND: OFF");
            EXPECT_EQ(dot->color, on ? page->SoundOnColor : page->SoundOffColor);
            page->OnSoundClick();
        }
        // If both colours were equal, the dot check in the loop would pass without telling on from
        // off.
        EXPECT_NE(page->SoundOnColor, page->SoundOffColor);
    }
    fs::remove_all(dir);
}
