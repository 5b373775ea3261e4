#pragma once
// The pop-ups, pages and keepers that the controller opens or asks but that live with later parts
// of the framework (the timed gifts and their keeper, the reward pop-ups, cross-promotion, the
// share and social panels) and the game's reward hook. Each fills its entry when it is created
// and clears it when it goes; while an entry is empty the controller skips that step with a log
// line.
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "monetization/AdEnums.h"
#include "platform/Log.h"

namespace tb {

class Texture;

struct AdManagerHooks {
    // --- the time keeper of the timed gifts (DateController): hours since each was last shown ---
    static inline std::function<double()> hoursSinceDailyGift;
    static inline std::function<double()> hoursSinceOfflineEarnings;
    // --- the timed gifts (DailyGiftPage.Open, OfflineEarningsPage.Open with the hours) ---
    static inline std::function<void()> openDailyGift;
    static inline std::function<void(double hours)> openOfflineEarnings;
    // --- the reward pop-ups (GiftBoxPopUp.Open, WatchToUnlockPopUp.Open) ---
    static inline std::function<void()> openGiftBox;
    static inline std::function<void()> openWatchToUnlock;
    // --- cross-promotion: MenuAdPage.Open, its picture widget MenuAdImg, ExitPopUp.SetExitAdTexture ---
    static inline std::function<void()> openMenuAdPage;
    static inline std::function<void(const std::shared_ptr<Texture>&)> showMenuAdPicture;
    static inline std::function<void()> setExitAdTexture;
    // --- sharing and social (SharePage.Open, NativeShareHandler.NativeShareLink,
    //     SocialBtnsController.Open / Close) ---
    static inline std::function<void()> openSharePopUp;
    static inline std::function<void()> nativeShareLink;
    static inline std::function<void()> showSocialBtns;
    static inline std::function<void()> hideSocialBtns;
    // --- the game's reward hook (CallbacksController.AddCoins). While it is empty the controller
    //     pays reward coins into the wallet itself. ---
    static inline std::function<void(int coins, AdEnums::RewardDescType why)> addCoins;

    // Calls the entry, or writes that it is not there yet; true when it was called.
    template <typename F, typename... A>
    static bool Call(const char* what, const F& entry, A&&... args) {
        if (!entry) {
            log::Info("---- {} is not in the game yet: skipped", what);
            return false;
        }
        entry(std::forward<A>(args)...);
        return true;
    }

    static void Clear() {
        hoursSinceDailyGift = nullptr;
        hoursSinceOfflineEarnings = nullptr;
        openDailyGift = nullptr;
        openOfflineEarnings = nullptr;
        openGiftBox = nullptr;
        openWatchToUnlock = nullptr;
        openMenuAdPage = nullptr;
        showMenuAdPicture = nullptr;
        setExitAdTexture = nullptr;
        openSharePopUp = nullptr;
        nativeShareLink = nullptr;
        showSocialBtns = nullptr;
        hideSocialBtns = nullptr;
        addCoins = nullptr;
    }
};

}  // namespace tb
