#include "monetization/ExitPopUp.h"

#include "monetization/AdManager.h"
#include "monetization/AdManagerHooks.h"
#include "monetization/MonetizationReport.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/services/AppServices.h"
#include "platform/ui/RawImage.h"

namespace tb {

namespace {

void Show(GameObject* o, bool on) {
    if (o) o->SetActive(on);
}

// Keys that would act on the screen under the open pop-up (focus moves, presses, the pause key).
constexpr KeyCode kFocusKeys[] = {KeyCode::Tab, KeyCode::UpArrow, KeyCode::DownArrow, KeyCode::LeftArrow,
                                  KeyCode::RightArrow};
constexpr KeyCode kHeldBack[] = {KeyCode::P, KeyCode::Space};

}  // namespace

void ExitPopUp::Awake() {
    instance = this;
    AdManagerHooks::setExitAdTexture = [] {
        if (instance) instance->SetExitAdTexture();
    };
    HideAll();
    IsTimeScalezeroAlready = false;
    // A picture that arrived before the pop-up was built.
    if (AdManager::instance && AdManager::instance->ExitAdTexture) SetExitAdTexture();
}

void ExitPopUp::OnDestroy() {
    Time::ReleasePause(this);
    if (instance != this) return;
    instance = nullptr;
    AdManagerHooks::setExitAdTexture = nullptr;
}

void ExitPopUp::HideAll() {
    Show(PopUp_Ad_Landscape, false);
    Show(PopUp_Ad_Portrait, false);
    Show(PopUp_NoAd, false);
}

bool ExitPopUp::ShowsAd() const {
    const AdManager* m = AdManager::instance;
    return m && m->ExitAdTexture && m->M_Ad_Configs && m->M_Ad_Configs->IsAdsOn == 1;
}

void ExitPopUp::Update() {
    if (!isNativeExitOpened) return;
    // Open: the pop-up owns the keyboard.
    if (Input::UseKeyDown(KeyCode::Escape) || Input::UseKeyDown(KeyCode::N)) {
        NoClick();
        return;
    }
    if (Input::UseKeyDown(KeyCode::Y)) {
        YesClick();
        return;
    }
    if (Input::UseKeyDown(KeyCode::Return)) {
        if (yesFocused)
            YesClick();
        else
            NoClick();
        return;
    }
    bool moved = false;
    for (const KeyCode k : kFocusKeys) moved = Input::UseKeyDown(k) || moved;
    if (moved) {
        yesFocused = !yesFocused;
        if (ShowFocus) ShowFocus(yesFocused);
    }
    for (const KeyCode k : kHeldBack) Input::UseKeyDown(k);
}

void ExitPopUp::LateUpdate() {
    // A back press that no page went back with opens the pop-up.
    if (!isNativeExitOpened && Input::UseKeyDown(KeyCode::Escape)) ToggleExit();
}

void ExitPopUp::ToggleExit() {
    if (isNativeExitOpened)
        CloseExit();
    else
        OpenExit();
}

void ExitPopUp::CloseExit() {
    HideAll();
    isNativeExitOpened = false;
    // Lets go of the prompt's own pause only: play stays paused while the pause page or an
    // advertisement still holds it, and resumes once nothing does.
    Time::ReleasePause(this);
}

void ExitPopUp::OpenExit() {
    HideAll();
    const AdManager* m = AdManager::instance;
    if (ShowsAd()) {
        Show(m->b_IslandScape ? PopUp_Ad_Landscape : PopUp_Ad_Portrait, true);
    } else if (PopUp_NoAd) {
        PopUp_NoAd->SetActive(true);
        PopUp_NoAd->transform()->setLocalPosition({0, 0, 0});
    }
    isNativeExitOpened = true;
    yesFocused = false;
    if (ShowFocus) ShowFocus(false);
    ++MonetizationReport::exitPopupOpened;
    IsTimeScalezeroAlready = Time::timeScale() == 0.f;
    Time::HoldPause(this);
    log::Info("---- exit pop-up opened (play was {})", IsTimeScalezeroAlready ? "paused" : "running");
}

void ExitPopUp::NoClick() {
    CloseExit();
}

void ExitPopUp::YesClick() {
    log::Info("---- exit pop-up: quitting");
    // The settings store is written through on every change, so nothing is left to save; the
    // main loop ends after this frame and the game shuts down in order.
    AppServices::Quit();
}

void ExitPopUp::SetExitAdTexture() {
    const AdManager* m = AdManager::instance;
    if (!m || !m->M_Ad_Configs || m->M_Ad_Configs->IsAdsOn != 1) return;
    ui::RawImage* target = m->b_IslandScape ? ExitAdImg_L : ExitAdImg_P;
    if (target) target->texture = m->ExitAdTexture;
}

void ExitPopUp::ExitAdClick() {
    const AdManager* m = AdManager::instance;
    const std::string link = m && m->M_Ad_Configs ? m->M_Ad_Configs->ExitAdLinkTo : std::string();
    if (link.empty()) return;
    log::Info("ExitadLink={}", link);
    AppServices::OpenURL(link);
}

}  // namespace tb
