#include "monetization/samples/LevelCompleteSample.h"

#include "frontend/Monetization.h"
#include "monetization/samples/InGameSample.h"
#include "monetization/samples/SampleCoins.h"
#include "platform/GameObject.h"
#include "platform/ui/Text.h"

namespace tb {

void LevelCompleteSample::Open() {
    SlideIn(gameObject(), PopUp);
    SetSampleText(RewardTxt, "Reward:" + std::to_string(LvlCompleteCoins));
    RunSampleActions(AdEnums::PageType::LCPage, InGameSample::CurrentLvl);
}

void LevelCompleteSample::DoubleRewardClick() {
    if (!Monetization::showRewarded) {
        Monetization::Toast("Video not available right now");
        return;
    }
    Ref<LevelCompleteSample> self(this);
    Monetization::ShowRewarded([self] {
        if (LevelCompleteSample* p = self.get()) {
            p->LvlCompleteCoins *= 2;
            SetSampleText(p->RewardTxt, "Reward:" + std::to_string(p->LvlCompleteCoins));
        }
    });
}

void LevelCompleteSample::NextClick() {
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
