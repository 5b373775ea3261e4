#pragma once
// Settings: the sound switch ("IsPlayingSound" and the master volume) and the privacy policy.
#include "level/Page.h"
#include "platform/ui/Sprite.h"

namespace tb {

namespace ui {
class Text;
class Image;
}  // namespace ui

class SettingPage : public Page {
  public:
    ui::Text* SoundTxt = nullptr;  // may be absent
    ui::Image* SoundImage = nullptr;
    ui::Sprite SoundOn;
    ui::Sprite SoundOff;
    Vector4 SoundOnColor{1, 1, 1, 1};
    Vector4 SoundOffColor{1, 1, 1, 1};

    void Open() override;
    void Close() override;
    void CheckSound();
    void OnSoundClick();
    void ShowMenu();
    void OnPrivacyPolicy();

    void Start() override;
};

}  // namespace tb
