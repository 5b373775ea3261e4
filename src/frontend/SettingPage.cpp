/*
 * Moves the player's choices between the stored settings, the page's widgets and the audio
 * listener. A handler stores the new value first, then reads it back from the settings for the
 * labels, so the page shows what was really kept. The sound switch is a string in Prefs that
 * CheckSound turns into labels, picture and master volume; the other settings go through
 * GameSettings. RefreshSettings repaints those widgets in one pass under a flag that keeps slider
 * handlers from storing anything, and Update afterwards keeps only the controls note and the
 * calibrate button current.
 */
#include "frontend/SettingPage.h"

#include <cmath>
#include <cstdio>

#include "frontend/Monetization.h"
#include "frontend/UIManager.h"
#include "level/GameSettings.h"
#include "level/StoreManager.h"
#include "platform/SettingsStore.h"
#include "platform/Time.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"

namespace tb {

void SettingPage::Start() {
    // CheckSound does nothing while the key is missing, so a first start has to store the default
    // before calling it.
    if (!Prefs::HasKey(StoreManager::ISPLAYING_SOUND))
        Prefs::SetString(StoreManager::ISPLAYING_SOUND, "true");
    CheckSound();
}

void SettingPage::Open() {
    Show();
    CheckSound();
    RefreshSettings();
}

void SettingPage::Close() {
    Page::Close();
    CheckSound();
}

// Applies the stored switch to the widgets and the master volume. A value other than "true" or
// "false" changes nothing, so the volume stays as it was.
void SettingPage::CheckSound() {
    if (!Prefs::HasKey(StoreManager::ISPLAYING_SOUND)) return;
    const std::string v = Prefs::GetString(StoreManager::ISPLAYING_SOUND);
    // SoundTxt names what a press does next; SoundStateTxt and the picture say what is on now.
    if (v == "true") {
        if (SoundTxt) SoundTxt->text = "SOUND OFF";
        if (SoundStateTxt) SoundStateTxt->text = "SOUND: ON";
        if (SoundImage) {
            SoundImage->sprite = SoundOn;
            SoundImage->color = SoundOnColor;
        }
        AudioListener::setVolume(1.f);
    } else if (v == "false") {
        if (SoundTxt) SoundTxt->text = "SOUND ON";
        if (SoundStateTxt) SoundStateTxt->text = "SOUND: OFF";
        if (SoundImage) {
            SoundImage->sprite = SoundOff;
            SoundImage->color = SoundOffColor;
        }
        AudioListener::setVolume(0.f);
    }
}

// Flips only the two known strings; a missing key or another value is left as it is. CheckSound
// then makes the new state heard and seen.
void SettingPage::OnSoundClick() {
    if (Prefs::HasKey(StoreManager::ISPLAYING_SOUND)) {
        const std::string v = Prefs::GetString(StoreManager::ISPLAYING_SOUND);
        if (v == "true")
            Prefs::SetString(StoreManager::ISPLAYING_SOUND, "false");
        else if (v == "false")
            Prefs::SetString(StoreManager::ISPLAYING_SOUND, "true");
    }
    CheckSound();
}

void SettingPage::ShowMenu() {
    if (UIManager::Obj) UIManager::Obj->ShowMenuPage();
}

void SettingPage::OnPrivacyPolicy() {
    if (Monetization::privacyPolicy) Monetization::privacyPolicy();
}

// --- the player's settings ------------------------------------------------------------------

namespace {

// Writes only on a difference, since Update calls this every frame with a line that rarely
// changes.
void SetText(ui::Text* t, const std::string& s) {
    if (t && t->text != s) t->text = s;
}

// Rounds to the nearest whole percent: 0.678 gives "68%", where the cast alone would cut it to 67.
std::string Percent(float v) {
    return std::to_string(static_cast<int>(std::lround(v * 100.f))) + "%";
}

std::string Times(float v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%.1fx", static_cast<double>(v));
    return buf;
}

}  // namespace

// The scale is exponential, so equal slider steps multiply the sensitivity equally: with a minimum
// of 0.5, slider 0 gives 0.5, 0.5 gives 0.5 * 2 = 1 and 1 gives 0.5 * 4 = 2.
float SettingPage::SensitivityFromSlider(float slider) {
    return GameSettings::kMinSensitivity * std::pow(4.f, std::clamp(slider, 0.f, 1.f));
}

// Inverse of SensitivityFromSlider: 1.0 over a minimum of 0.5 is 2, and log 2 / log 4 puts the
// slider at 0.5. The clamp holds values outside the range at the slider's ends. The sensitivity
// must be positive for the logarithm.
float SettingPage::SliderFromSensitivity(float sensitivity) {
    return std::clamp(std::log(sensitivity / GameSettings::kMinSensitivity) / std::log(4.f), 0.f, 1.f);
}

std::string SettingPage::ControlsLine(SteerSource s, const InputDevices& d) {
    switch (s) {
        case SteerSource::Buttons:
            return "Steer with the two arrows at the bottom left of the screen";
        case SteerSource::Keyboard:
            return "A / D or the arrow keys steer  -  hold S to brake";
        case SteerSource::Controller:
            return d.controller ? "Stick steers  -  X kick  -  Y punch  -  A nitro  -  LB brake"
                                : "No controller found: connect one to steer with its stick";
        // Tilt and Automatic share the line after the switch, which depends on whether a tilt
        // sensor is present.
        case SteerSource::Tilt:
        case SteerSource::Automatic:
            break;
    }
    return d.tiltSensor ? "Tilt to steer  -  hold the device as you ride and press CALIBRATE"
                        : "No tilt sensor here: A / D, the arrows or the mouse steer instead";
}

void SettingPage::Update() {
    // While the calibration message is held, the early return keeps the line below from
    // overwriting it. Unscaled time lets the hold run out even when the game's time is stopped.
    if (noteHold_ > 0) {
        noteHold_ -= Time::unscaledDeltaTime();
        return;
    }
    // Controllers come and go while the page is open.
    SetText(ControlsNote, ControlsLine(GameSettings::effectiveControls(), Input::devices()));
    if (CalibrateButton) CalibrateButton->interactable = Input::devices().tiltSensor;
}

void SettingPage::RefreshSettings() {
    // Up until the last widget is set: a slider that reports SetValue to its handler would
    // otherwise store a value that has been through the slider conversion and back.
    refreshing_ = true;
    const SteerSource chosen = GameSettings::effectiveControls();
    for (size_t i = 0; i < ControlButtons.size(); ++i) {
        ui::Button* b = ControlButtons[i];
        if (!b) continue;
        // Compared with the controls in effect, so exactly the button whose choice matches is lit
        // and marked. Automatic is not among the choices and would light none.
        const bool on = kControlChoices[i] == chosen;
        b->normalColor = on ? Vector4{1, 1, 1, 1} : Vector4{0.48f, 0.5f, 0.62f, 1};
        if (Transform* mark = b->transform()->Find("Mark")) mark->gameObject()->SetActive(on);
    }
    SetText(ControlsNote, ControlsLine(chosen, Input::devices()));
    if (SensitivitySlider)
        SensitivitySlider->SetValue(SliderFromSensitivity(GameSettings::tiltSensitivity()));
    SetText(SensitivityValue, Times(GameSettings::tiltSensitivity()));
    if (CalibrateButton) CalibrateButton->interactable = Input::devices().tiltSensor;
    if (SoundVolumeSlider) SoundVolumeSlider->SetValue(GameSettings::soundVolume());
    SetText(SoundVolumeValue, Percent(GameSettings::soundVolume()));
    if (MusicVolumeSlider) MusicVolumeSlider->SetValue(GameSettings::musicVolume());
    SetText(MusicVolumeValue, Percent(GameSettings::musicVolume()));
    SetText(FullScreenTxt, GameSettings::fullScreen() ? "FULL SCREEN: ON" : "FULL SCREEN: OFF");
    SetText(FpsTxt, GameSettings::showFps() ? "FPS COUNTER: ON" : "FPS COUNTER: OFF");
    refreshing_ = false;
}

void SettingPage::OnControls(SteerSource s) {
    // Stored before the refresh, because the marks and the note are painted from GameSettings, not
    // from the argument.
    GameSettings::SetControls(s);
    RefreshSettings();
}

void SettingPage::OnSensitivity(float slider) {
    if (refreshing_) return;
    GameSettings::SetTiltSensitivity(SensitivityFromSlider(slider));
    SetText(SensitivityValue, Times(GameSettings::tiltSensitivity()));
}

void SettingPage::OnCalibrate() {
    // A failed calibration leaves both the note and its hold time alone.
    if (!GameSettings::CalibrateTilt()) return;
    SetText(ControlsNote, "Centred: the way you hold the device now rides straight");
    // Without the hold, the next Update would put the controls line back at once.
    noteHold_ = 3.f;
}

void SettingPage::OnSoundVolume(float v) {
    if (refreshing_) return;
    GameSettings::SetSoundVolume(v);
    SetText(SoundVolumeValue, Percent(GameSettings::soundVolume()));
}

void SettingPage::OnMusicVolume(float v) {
    if (refreshing_) return;
    GameSettings::SetMusicVolume(v);
    SetText(MusicVolumeValue, Percent(GameSettings::musicVolume()));
}

void SettingPage::OnFullScreen() {
    GameSettings::SetFullScreen(!GameSettings::fullScreen());
    RefreshSettings();
}

void SettingPage::OnShowFps() {
    GameSettings::SetShowFps(!GameSettings::showFps());
    RefreshSettings();
}

}  // namespace tb
