/*
 * Shows the result pop-up with its reward and leads on to the next level, a replay or the menu.
 * Open resets the doubling flag, which DoubleRewardClick and its reward callback both test.
 */
#include "monetization/samples/LevelCompleteSample.h"

#include "frontend/Monetization.h"
#include "monetization/samples/InGameSample.h"
#include "monetization/samples/SampleCoins.h"
#include "platform/GameObject.h"
#include "platform/ui/Text.h"

namespace tb {

void LevelCompleteSample::Open() {
    doubled_ = false;
    SlideIn(gameObject(), PopUp);
    SetSampleText(RewardTxt, "Reward:" + std::to_string(LvlCompleteCoins));
    RunSampleActions(AdEnums::PageType::LCPage, InGameSample::CurrentLvl);
}

void LevelCompleteSample::DoubleRewardClick() {
    // One doubling per result: a second video would otherwise quadruple it.
    if (doubled_) {
        Monetization::Toast("This reward is already doubled");
        return;
    }
    if (!Monetization::RewardedReady()) Monetization::Toast("No video ready yet, try again in a moment");
    Ref<LevelCompleteSample> self(this);
    Monetization::ShowRewarded([self] {
        LevelCompleteSample* p = self.get();
        // The pop-up may be gone by now, and two clicks made before the first video ends can give
        // two callbacks: the first turns 500 into 1000, the second stops here.
        if (!p || p->doubled_) return;
        p->doubled_ = true;
        p->LvlCompleteCoins *= 2;
        SetSampleText(p->RewardTxt, "Reward:" + std::to_string(p->LvlCompleteCoins));
    });
}

void LevelCompleteSample::NextClick() {
    // CurrentLvl is static, so the raised value survives the reload.
    ++InGameSample::CurrentLvl;
    ReloadSampleScene();
}

void LevelCompleteSample::RetryClick() {
    ReloadSampleScene();
}

void LevelCompleteSample::CloseClick() {
    LoadSampleScene("MenuSample");
}

}  // namespace tb
