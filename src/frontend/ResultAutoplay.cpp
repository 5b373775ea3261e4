#include "frontend/ResultAutoplay.h"

#include "frontend/LevelCompletePage.h"
#include "frontend/LevelFailPage.h"
#include "frontend/Monetization.h"
#include "frontend/PausePage.h"
#include "platform/Log.h"
#include "platform/Time.h"

namespace tb {

void ResultAutoplay::Update() {
    if (pause && pause->isOpen()) pause->ContinueTheGame();
    const bool won = complete && complete->isOpen() && complete->filled();
    const bool lost = fail && fail->isOpen() && fail->filled();
    if (!won && !lost) {
        shown_ = 0;
        doubled_ = false;
        return;
    }
    // While a video plays the page waits; the reading time starts again after it.
    if (Monetization::AdShowing()) {
        shown_ = 0;
        return;
    }
    shown_ += Time::unscaledDeltaTime();
    if (shown_ < readSeconds) return;
    if (won && !doubled_ && Monetization::RewardedPending()) return;  // its answer decides
    // A won level's reward is worth a video to double it, once.
    if (won && !doubled_ && Monetization::RewardedReady()) {
        doubled_ = true;
        shown_ = 0;
        log::Info("autoplay: level complete -> watch a video for the double reward");
        complete->OnDoubleReward();
        return;
    }
    shown_ = -1000;  // once
    log::Info("autoplay: {} -> next", won ? "level complete" : "level failed");
    if (won)
        complete->Next();
    else
        fail->Next();
}

}  // namespace tb
