#pragma once
// Where the front end meets the monetization framework: the flow controller (page actions,
// toasts, the privacy policy) and the advertisement adapter (rewarded videos, interstitials, the
// short loading cover). Each entry is empty while its singleton is absent, and every caller then
// skips its step. The framework fills these when it starts; tests fill them with fakes.
#include <functional>
#include <string>

namespace tb {

enum class PageType { Menu, LvlSelection, Upgrade, LCPage, LFPage, InGame };

struct Monetization {
    // --- the flow controller ---
    static inline std::function<void(PageType, int level, int score)> runActions;
    static inline std::function<void(const std::string&)> toast;
    static inline std::function<void()> privacyPolicy;
    // The share sheet with the game's store link, and the publisher's page of games in the store.
    static inline std::function<void()> share;
    static inline std::function<void()> moreGames;
    // --- the advertisement adapter ---
    // Plays a rewarded video; `onCompleted` runs only when the video was watched to the end.
    static inline std::function<void(std::function<void()> onCompleted)> showRewarded;
    static inline std::function<void()> showInterstitial;
    static inline std::function<void(bool withInterstitial)> showFakeLoading;
    // Whether a rewarded video would play now, and whether a full-screen advertisement is up
    // (the built-in player looks at these before it presses a video button).
    static inline std::function<bool()> rewardedReady;
    static inline std::function<bool()> adShowing;
    // Whether a rewarded video is on its way (the network starting, or a video loading): the
    // built-in player waits for the answer, so a run does not depend on how fast it comes.
    static inline std::function<bool()> rewardedPending;

    // Hears every page opening as well (analytics).
    static inline std::function<void(PageType, int level, int score)> pageOpened;
    static void RunActions(PageType t, int level, int score) {
        if (pageOpened) pageOpened(t, level, score);
        if (runActions) runActions(t, level, score);
    }
    static void Toast(const std::string& text) {
        if (toast) toast(text);
    }
    static void ShowRewarded(std::function<void()> onCompleted) {
        if (showRewarded) showRewarded(std::move(onCompleted));
    }
    static void ShowInterstitial() {
        if (showInterstitial) showInterstitial();
    }
    static void ShowFakeLoading(bool withInterstitial) {
        if (showFakeLoading) showFakeLoading(withInterstitial);
    }
    static bool RewardedReady() { return rewardedReady && rewardedReady(); }
    static bool AdShowing() { return adShowing && adShowing(); }
    static bool RewardedPending() { return rewardedPending && rewardedPending(); }
    // False when the flow controller is not there to do it.
    static bool Share() {
        if (!share) return false;
        share();
        return true;
    }
    static bool ShowMoreGames() {
        if (!moreGames) return false;
        moreGames();
        return true;
    }
    static void Clear() {
        runActions = nullptr;
        toast = nullptr;
        privacyPolicy = nullptr;
        share = nullptr;
        moreGames = nullptr;
        showRewarded = nullptr;
        showInterstitial = nullptr;
        showFakeLoading = nullptr;
        rewardedReady = nullptr;
        adShowing = nullptr;
        rewardedPending = nullptr;
        pageOpened = nullptr;
    }
};

}  // namespace tb
