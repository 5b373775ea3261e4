/*
 * Registers the page under a static pointer and a controller hook, then hides it until the hook
 * calls Open. The hook looks the pointer up at the moment of the call, so it captures no page that
 * could be gone by then. Open refuses, with an error in the log, unless the configuration is there
 * and has the share design on.
 */
#include "monetization/SharePage.h"

#include "monetization/AdManager.h"
#include "monetization/AdManagerHooks.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "platform/tween/Tween.h"

namespace tb {

void SharePage::Awake() {
    instance = this;
    AdManagerHooks::openSharePopUp = [] {
        if (instance) instance->Open();
    };
    gameObject()->SetActive(false);
}

void SharePage::OnDestroy() {
    // A page that is no longer the registered one must leave the pointer and the hook to its
    // successor.
    if (instance != this) return;
    instance = nullptr;
    AdManagerHooks::openSharePopUp = nullptr;
}

void SharePage::Open() {
    const AdManager* m = AdManager::instance;
    if (!m || !m->M_Ad_Configs || !Ad_Configs::IsOn(m->M_Ad_Configs->SharePopDesign)) {
        log::Error("Sharepopup activated from xml but not designed");
        return;
    }
    gameObject()->SetActive(true);
    if (PopUp) {
        tween::Stop(PopUp);
        PopUp->transform()->setLocalPosition({0, 0, 0});
        tween::MoveFrom(PopUp, {0, 1000, 0}, 0.4f, tween::Options::Eased(tween::Ease::Spring));
    }
    if (CloseBtn) {
        tween::Stop(CloseBtn);
        CloseBtn->transform()->setLocalScale({1, 1, 1});
        tween::ScaleFrom(CloseBtn, {0, 0, 1}, 0.5f, tween::Options::Eased(tween::Ease::Spring, 2.5f));
    }
}

void SharePage::Close() {
    gameObject()->SetActive(false);
}

void SharePage::ShareClick() {
    Prefs::SetString("IsFBShared", "true");
    if (AdManager::instance) AdManager::instance->Share(0);
    Close();
}

}  // namespace tb
