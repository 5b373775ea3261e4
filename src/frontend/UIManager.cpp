/*
 * Decides which page the menu scene opens with and switches between pages afterwards. Full pages
 * go through HideAll first, so the previous one is closed before the next opens; the others just
 * open on top. Start also reports saving problems and grants the first-run gift, in that order,
 * after the first page is already up. Page pointers may be null, in which case the call is
 * skipped.
 */
#include "frontend/UIManager.h"

#include "frontend/LevelCompletePage.h"
#include "frontend/LevelFailPage.h"
#include "frontend/LevelselectionPage.h"
#include "frontend/LoadingPage.h"
#include "frontend/MenuPage.h"
#include "frontend/Monetization.h"
#include "frontend/SettingPage.h"
#include "frontend/StorePage.h"
#include "frontend/UpgradePage.h"
#include "level/InGameUIManager.h"
#include "level/StoreKeys.h"
#include "level/StoreManager.h"
#include "level/UpdateMyCoins.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "platform/ui/Text.h"

namespace tb {

namespace {
template <typename P>
void CloseIf(P* p) {
    if (p) p->Close();
}
template <typename P>
void OpenIf(P* p) {
    if (p) p->Open();
}
}  // namespace

void UIManager::Awake() {
    Obj = this;
}

void UIManager::OnDestroy() {
    // Another manager may have taken over Obj already; only the current one clears it.
    if (Obj == this) Obj = nullptr;
}

void UIManager::Start() {
    // The flag is used once: a return from a ride opens the garage, and the next start shows the
    // menu again.
    if (InGameUIManager::isFromIngame) {
        ShowUpgradePage();
        InGameUIManager::isFromIngame = false;
    } else {
        ShowMenuPage();
    }
    // Progress that cannot be saved normally is told once for each new problem, as the menu opens.
    static std::string toldNotice;
    const std::string notice = StoreManager::StoreNotice();
    if (!notice.empty() && notice != toldNotice) Monetization::Toast(notice);
    // Stored even when empty, so a problem that goes away and comes back is told again. The static
    // outlives this object, so reopening the menu does not repeat a notice.
    toldNotice = notice;
    if (Prefs::GetInt(StoreKeys::ONCE_COINS_GIVEN, 0) != 1) {
        StoreTransaction gift;  // the coins and the flag that they were given, together
        StoreManager::ADDCOINS(kFirstRunGift);
        Prefs::SetInt(StoreKeys::ONCE_COINS_GIVEN, 1);
        gift.Commit();
        log::Info("first-run gift of {} coins", kFirstRunGift);
        // The page opened before the gift was added, so the balance on view has to be refreshed.
        if (UpdateMyCoins::Obj) UpdateMyCoins::Obj->UpdateCoins();
        AnnounceGift();
    }
}

std::string UIManager::GiftMessage() {
    return std::to_string(kFirstRunGift) + " COINS ADDED - WELCOME GIFT!";
}

void UIManager::DeclareOperations(OperationTable& t) {
    t.Add("HideGiftNotice", &UIManager::HideGiftNotice);
}

void UIManager::AnnounceGift() {
    // The player is told what just happened to the balance: by the framework's toast when there
    // is one, otherwise on the menu's own notice for a few seconds.
    if (Monetization::toast) {
        Monetization::Toast(GiftMessage());
        return;
    }
    if (!giftNotice) return;
    if (giftNoticeText) giftNoticeText->text = GiftMessage();
    giftNotice->SetActive(true);
    Invoke("HideGiftNotice", kGiftNoticeSeconds);
}

void UIManager::HideGiftNotice() {
    if (giftNotice) giftNotice->SetActive(false);
}

// Closes the overlays too, so a store or loading cover does not stay above the next full page. The
// gift notice is not a page and keeps its own timer.
void UIManager::HideAll() {
    CloseIf(_menupage);
    CloseIf(_levelselectionpage);
    CloseIf(_settingpage);
    CloseIf(_upgradepage);
    CloseIf(_levelcompletepage);
    CloseIf(_levelfailpage);
    CloseIf(_storepage);
    CloseIf(_loadingpage);
}

void UIManager::ShowMenuPage() {
    HideAll();
    OpenIf(_menupage);
}
void UIManager::ShowLevelSelectionPage() {
    HideAll();
    OpenIf(_levelselectionpage);
}
void UIManager::ShowSettingPage() {
    HideAll();
    OpenIf(_settingpage);
}
void UIManager::ShowUpgradePage() {
    HideAll();
    OpenIf(_upgradepage);
}
void UIManager::ShowLevelCompletePage() {
    OpenIf(_levelcompletepage);
}
void UIManager::ShowLevelFailPage() {
    OpenIf(_levelfailpage);
}
void UIManager::ShowStorePage() {
    OpenIf(_storepage);
}
void UIManager::ShowLoadingPage() {
    OpenIf(_loadingpage);
}

}  // namespace tb
