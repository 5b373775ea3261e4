/*
 * The stored string under kKey is the only state of the sound switch. OnSoundClick flips it, and
 * CheckSound turns it into label, icon and master volume. Start, Open and Close run CheckSound
 * too, so the controls and the volume follow the stored value whenever the page changes state.
 */
#include "frontend/SettingPage.h"

#include "frontend/Monetization.h"
#include "frontend/UIManager.h"
#include "platform/SettingsStore.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace tb {

void SettingPage::Start() {
    if (!Prefs::HasKey(kKey)) Prefs::SetString(kKey, "true");
    CheckSound();
}

void SettingPage::Open() {
    Show();
    CheckSound();
}

void SettingPage::Close() {
    Page::Close();
    CheckSound();
}

// With "true" stored, the label reads "SOUND OFF", the icon is SoundOn and the volume is 1. A
// missing key or another string leaves all three as they were.
void SettingPage::CheckSound() {
    if (!Prefs::HasKey(kKey)) return;
    const std::string v = Prefs::GetString(kKey);
    // The label names what a press does next.
    if (v == "true") {
        if (SoundTxt) SoundTxt->text = "SOUND OFF";
        if (SoundImage) {
            SoundImage->sprite = SoundOn;
            SoundImage->color = SoundOnColor;
        }
        AudioListener::setVolume(1.f);
    } else if (v == "false") {
        if (SoundTxt) SoundTxt->text = "SOUND ON";
        if (SoundImage) {
            SoundImage->sprite = SoundOff;
            SoundImage->color = SoundOffColor;
        }
        AudioListener::setVolume(0.f);
    }
}

void SettingPage::OnSoundClick() {
    if (Prefs::HasKey(kKey)) {
        const std::string v = Prefs::GetString(kKey);
        if (v == "true")
            Prefs::SetString(kKey, "false");
        else if (v == "false")
            Prefs::SetString(kKey, "true");
    }
    CheckSound();
}

void SettingPage::ShowMenu() {
    if (UIManager::Obj) UIManager::Obj->ShowMenuPage();
}

void SettingPage::OnPrivacyPolicy() {
    if (Monetization::privacyPolicy) Monetization::privacyPolicy();
}

}  // namespace tb
