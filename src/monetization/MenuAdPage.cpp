#include "monetization/MenuAdPage.h"

#include "monetization/AdManager.h"
#include "monetization/AdManagerHooks.h"
#include "monetization/MonetizationReport.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/services/AppServices.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RawImage.h"

namespace tb {

void MenuAdPage::DeclareOperations(OperationTable& t) {
    t.Add("showMenuAd", &MenuAdPage::showMenuAd);
}

void MenuAdPage::Awake() {
    instance = this;
    AdManagerHooks::openMenuAdPage = [] {
        if (instance) instance->Open();
    };
    AdManagerHooks::showMenuAdPicture = [](const std::shared_ptr<Texture>& picture) {
        if (instance) instance->ShowPicture(picture);
    };
    // A picture that arrived before the page was built.
    if (AdManager::instance && AdManager::instance->MenuAdTexture)
        ShowPicture(AdManager::instance->MenuAdTexture);
    gameObject()->SetActive(false);
}

void MenuAdPage::OnDestroy() {
    if (instance != this) return;
    instance = nullptr;
    AdManagerHooks::openMenuAdPage = nullptr;
    AdManagerHooks::showMenuAdPicture = nullptr;
}

void MenuAdPage::ShowPicture(const std::shared_ptr<Texture>& picture) {
    if (MenuAdImg) MenuAdImg->texture = picture;
}

int MenuAdPage::ActiveScene() {
    Engine* e = Engine::Current();
    return e ? e->scenes().activeScene().buildIndex : -1;
}

void MenuAdPage::Open() {
    openedIn_ = ActiveScene();
    const float delay = AdManager::instance ? AdManager::instance->menuAdDelay : 1.0f;
    Invoke("showMenuAd", delay);
}

void MenuAdPage::showMenuAd() {
    if (ActiveScene() != openedIn_) return;  // the menu was left before the page's delay ran out
    log::Info("---- menu advertisement shown");
    MonetizationReport::menuAdShown = true;
    gameObject()->SetActive(true);
    if (MenuAdImg) {
        GameObject* picture = MenuAdImg->gameObject();
        tween::Stop(picture);
        MenuAdImg->color.w = 0;
        tween::Options fade;
        fade.ease = tween::Ease::Linear;
        fade.ignoreTimeScale = true;  // also while play is paused
        tween::FadeTo(picture, 1.f, 1.f, fade);
    }
    if (CloseBtn) {
        tween::Stop(CloseBtn);
        CloseBtn->transform()->setLocalScale({1, 1, 1});
        tween::ScaleFrom(CloseBtn, {0, 0, 1}, 0.4f, tween::Options::Eased(tween::Ease::Spring, 2.5f));
    }
}

void MenuAdPage::Update() {
    // The page belongs to the menu it opened over: leaving the menu takes it down too (without the
    // menu hook, which runs again at the next menu opening), so it never covers a ride.
    if (ActiveScene() != openedIn_) {
        log::Info("---- menu advertisement closed with the menu");
        gameObject()->SetActive(false);
    }
}

void MenuAdPage::Close() {
    ForceClose();
}

void MenuAdPage::ForceClose() {
    CancelInvoke("showMenuAd");
    gameObject()->SetActive(false);
    if (AdManager::instance) AdManager::instance->RunActions(AdEnums::PageType::Menu, 1, 0);
}

void MenuAdPage::MenuAdClick() {
    const std::string link = AdManager::instance && AdManager::instance->M_Ad_Configs
                                 ? AdManager::instance->M_Ad_Configs->MenuAdLinkTo
                                 : std::string();
    log::Info("MenuAdLink={}", link);
    AppServices::OpenURL(link);
    ForceClose();
}

}  // namespace tb
