#include "frontend/SettingPage.h"

#include "frontend/Monetization.h"
#include "frontend/UIManager.h"
#include "level/StoreManager.h"
#include "platform/SettingsStore.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace tb {

void SettingPage::Start() {
    if (!Prefs::HasKey(StoreManager::ISPLAYING_SOUND))
        Prefs::SetString(StoreManager::ISPLAYING_SOUND, "true");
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

void SettingPage::CheckSound() {
    if (!Prefs::HasKey(StoreManager::ISPLAYING_SOUND)) return;
    const std::string v = Prefs::GetString(StoreManager::ISPLAYING_SOUND);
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

}  // namespace tb
