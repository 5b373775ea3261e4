#include "monetization/samples/AdsCheckPage.h"

#include "frontend/Monetization.h"
#include "monetization/AdManager.h"
#include "monetization/samples/SampleCoins.h"
#include "platform/GameObject.h"
#include "platform/ui/Text.h"

namespace tb {

std::string AdsCheckPage::StateText() const {
    const auto state = [](bool ready) { return std::string(ready ? "ready" : "not available"); };
    std::string s;
    s += "Interstitial: " + state(static_cast<bool>(Monetization::showInterstitial)) + "\n";
    s += "Rewarded video: " + state(static_cast<bool>(Monetization::showRewarded)) + "\n";
    s += "Loading cover: " + state(static_cast<bool>(Monetization::showFakeLoading)) + "\n";
    const AdManager* m = AdManager::instance;
    s += std::string("Controller: ") + (m ? "running" : "not started") + "\n";
    if (m && m->M_Ad_Configs)
        s += "Advertisements: " + std::string(m->M_Ad_Configs->IsAdsOn == 1 ? "on" : "off") + "\n";
    s += "Rewards completed: " + std::to_string(rewardsSeen_);
    return s;
}

void AdsCheckPage::Update() {
    SetSampleText(StateTxt, StateText());
}

void AdsCheckPage::ShowInterstitialClick() {
    Monetization::ShowInterstitial();
}

void AdsCheckPage::ShowRewardedClick() {
    Ref<AdsCheckPage> self(this);
    Monetization::ShowRewarded([self] {
        if (AdsCheckPage* p = self.get()) ++p->rewardsSeen_;
    });
}

void AdsCheckPage::RequestRewardedClick() {
    if (AdManager::instance) AdManager::instance->RequestRewardVideo();
}

void AdsCheckPage::BackClick() {
    LoadSampleScene("MenuSample");
}

}  // namespace tb
