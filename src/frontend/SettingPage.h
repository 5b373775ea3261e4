#pragma once
// Settings: the sound switch ("IsPlayingSound" and the master volume) and the privacy policy; and
// the player's own settings beside them (GameSettings): how the bike steers, the tilt's
// sensitivity and centre, the effects and music volumes, full screen and the frame-rate readout.
#include <array>
#include <string>

#include "level/Page.h"
#include "platform/Input.h"
#include "platform/ui/Sprite.h"

namespace tb {

namespace ui {
class Button;
class Text;
class Image;
class Scrollbar;
}  // namespace ui

class SettingPage : public Page {
  public:
    ui::Text* SoundTxt = nullptr;  // may be absent: names what a press does next ("SOUND OFF")
    // May be absent: says the state, as the switch's indicator does ("SOUND: ON", beside SoundOn).
    ui::Text* SoundStateTxt = nullptr;
    ui::Image* SoundImage = nullptr;
    ui::Sprite SoundOn;
    ui::Sprite SoundOff;
    Vector4 SoundOnColor{1, 1, 1, 1};
    Vector4 SoundOffColor{1, 1, 1, 1};

    // The player's settings; every widget may be absent.
    static constexpr std::array<SteerSource, 4> kControlChoices = {
        SteerSource::Tilt, SteerSource::Buttons, SteerSource::Keyboard, SteerSource::Controller};
    std::array<ui::Button*, 4> ControlButtons{};  // in the order of kControlChoices
    ui::Text* ControlsNote = nullptr;             // what steers now, or what is missing
    ui::Scrollbar* SensitivitySlider = nullptr;
    ui::Text* SensitivityValue = nullptr;
    ui::Button* CalibrateButton = nullptr;
    ui::Scrollbar* SoundVolumeSlider = nullptr;
    ui::Text* SoundVolumeValue = nullptr;
    ui::Scrollbar* MusicVolumeSlider = nullptr;
    ui::Text* MusicVolumeValue = nullptr;
    ui::Text* FullScreenTxt = nullptr;
    ui::Text* FpsTxt = nullptr;

    void Open() override;
    void Close() override;
    void CheckSound();
    void OnSoundClick();
    void ShowMenu();
    void OnPrivacyPolicy();

    void OnControls(SteerSource s);
    // Sliders give 0..1: the sensitivity runs from 0.5x at the left through 1x in the middle to 2x.
    void OnSensitivity(float slider);
    void OnCalibrate();
    void OnSoundVolume(float v);
    void OnMusicVolume(float v);
    void OnFullScreen();
    void OnShowFps();
    // Puts the stored settings on the widgets (without writing anything).
    void RefreshSettings();

    static float SensitivityFromSlider(float slider);
    static float SliderFromSensitivity(float sensitivity);
    static std::string ControlsLine(SteerSource s, const InputDevices& devices);

    void Start() override;
    void Update() override;

  private:
    bool refreshing_ = false;  // sliders set by RefreshSettings write nothing back
    float noteHold_ = 0;       // seconds the calibration's word stays on the note
};

}  // namespace tb
