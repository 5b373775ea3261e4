/*
 * Shows at most one follow button at a time and keeps whose turn it is in the settings store, so
 * the rotation outlasts the panel. Open fills in the reward labels and calls GetBtnDisplay, which
 * picks a service not yet marked as used and stores the next turn at once. A click passes the
 * reward to the controller, reports the follow and then moves the panel to another button.
 */
#include "monetization/SocialBtnsController.h"

#include <string>

#include "monetization/AdManager.h"
#include "monetization/AdManagerHooks.h"
#include "monetization/MonetizationReport.h"
#include "platform/GameObject.h"
#include "platform/SettingsStore.h"
#include "platform/ui/Text.h"

namespace tb {

void SocialBtnsController::Awake() {
    instance = this;
    AdManagerHooks::showSocialBtns = [] {
        if (instance) instance->Open();
    };
    AdManagerHooks::hideSocialBtns = [] {
        if (instance) instance->Close();
    };
}

void SocialBtnsController::OnDestroy() {
    // If a newer panel has taken over the instance, the hooks belong to it and stay.
    if (instance != this) return;
    instance = nullptr;
    AdManagerHooks::showSocialBtns = nullptr;
    AdManagerHooks::hideSocialBtns = nullptr;
}

void SocialBtnsController::OnEnable() {
    Open();
}

GameObject* SocialBtnsController::Button(int type) const {
    switch (type) {
        case 0:
            return FacebookBtn;
        case 1:
            return YoutubeBtn;
        case 2:
            return TwitterBtn;
        case 3:
            return InstagramBtn;
        default:
            return nullptr;
    }
}

void SocialBtnsController::Open() {
    // Showing the panel runs OnEnable, which comes back here; the rest is done there once.
    if (!gameObject()->activeSelf()) {
        gameObject()->SetActive(true);
        // Under an inactive parent OnEnable has not run, so the labels and the button are set up
        // below instead.
        if (isActiveAndEnabled()) return;
    }
    const auto label = [](ui::Text* t, int coins) {
        if (t) t->text = std::to_string(coins);
    };
    label(FBCoinsTxt, FBRewardCoins);
    label(YoutubeCoinsTxt, YoutubeRewardCoins);
    label(TwitterCoinsTxt, TwitterRewardCoins);
    label(InstagramCoinsTxt, InstagramRewardCoins);
    BtnType = Prefs::GetInt("ScocialBtnType", 0);
    hideAllBtns();
    GetBtnDisplay();
}

void SocialBtnsController::Close() {
    gameObject()->SetActive(false);
}

void SocialBtnsController::hideAllBtns() {
    for (int i = 0; i < 4; ++i)
        if (GameObject* b = Button(i)) b->SetActive(false);
}

void SocialBtnsController::GetBtnDisplay() {
    // Each round either shows a button or moves on one service; some service is still open,
    // so five rounds always reach it.
    for (int round = 0; round < 5; ++round) {
        hideAllBtns();
        IsFoundPossibility = false;
        bool allUsed = true;
        // Any stored text other than "false" counts as used; an absent key reads as open.
        for (const char* key : kUsedKeys) allUsed = allUsed && Prefs::GetString(key, "false") != "false";
        // With all four used the panel stays up with no button, and the stored turn is left alone.
        if (allUsed) return;
        BtnType = Prefs::GetInt("ScocialBtnType", 0);
        if (BtnType >= 0 && BtnType <= 3 &&
            Prefs::GetString(kUsedKeys[static_cast<size_t>(BtnType)], "false") == "false") {
            if (GameObject* b = Button(BtnType)) b->SetActive(true);
            IsFoundPossibility = true;
            // The turn advances on showing, not on a click. After Instagram (3) this stores 4,
            // which the next call wraps to 0. From 4 with only Instagram open, the rounds go 4, 0,
            // 1, 2, 3, and the fifth shows it.
            Prefs::SetInt("ScocialBtnType", BtnType + 1);
            return;
        }
        // A stored value outside the four services (a damaged store) starts over at the first.
        BtnType = BtnType + 1;
        if (BtnType >= 4 || BtnType < 0) BtnType = 0;
        Prefs::SetInt("ScocialBtnType", BtnType);
    }
}

void SocialBtnsController::Followed(int type) {
    // The type indexes the name table unchecked, so callers must pass 0 to 3.
    MonetizationReport::NoteFollowed(kServiceNames[static_cast<size_t>(type)]);
}

void SocialBtnsController::FacebookBtnClick() {
    if (AdManager::instance) AdManager::instance->FBLike(FBRewardCoins);
    Followed(0);
    GetBtnDisplay();
}

void SocialBtnsController::YoutubeBtnClick() {
    if (AdManager::instance) AdManager::instance->YoutubeSubscribe(YoutubeRewardCoins);
    Followed(1);
    GetBtnDisplay();
}

void SocialBtnsController::TwitterBtnClick() {
    if (AdManager::instance) AdManager::instance->TwitterFollow(TwitterRewardCoins);
    Followed(2);
    GetBtnDisplay();
}

void SocialBtnsController::InstagramBtnClick() {
    if (AdManager::instance) AdManager::instance->InstagramFollow(InstagramRewardCoins);
    Followed(3);
    GetBtnDisplay();
}

}  // namespace tb
