#include "monetization/samples/MenuSample.h"

#include "frontend/Monetization.h"
#include "monetization/AdManager.h"
#include "monetization/samples/SampleCoins.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/Text.h"

namespace tb {

void MenuSample::DeclareOperations(OperationTable& t) {
    t.Add("CallMenuActions", &MenuSample::CallMenuActions);
}

void MenuSample::Start() {
    SetSampleText(CoinsTxt, SampleCoins::Label());
    Invoke("CallMenuActions", AdManager::instance ? AdManager::instance->menuAdDelay : 1.0f);
}

void MenuSample::CallMenuActions() {
    RunSampleActions(AdEnums::PageType::Menu, 1);
}

void MenuSample::PlayClick() {
    LoadSampleScene("LevelSelectionSample");
}

void MenuSample::WatchVideoClick() {
    if (!Monetization::showRewarded) {
        log::Info("---- no rewarded video can be shown here");
        Monetization::Toast("Video not available right now");
        return;
    }
    Ref<MenuSample> self(this);
    Monetization::ShowRewarded([self] {
        SampleCoins::Add(1000);
        log::Info("------ Menu Watched video successfully");
        if (MenuSample* m = self.get()) SetSampleText(m->CoinsTxt, SampleCoins::Label());
        Monetization::Toast("1000 coins added");
    });
}

void MenuSample::MoreGamesClick() {
    if (AdManager::instance) AdManager::instance->ShowMoreGames();
}

void MenuSample::ShareClick() {
    if (AdManager::instance) AdManager::instance->Share(0);
}

void MenuSample::BannerOnClick() {
    if (AdManager* m = AdManager::instance) {
        m->IsShowBannerAd = true;
        m->IsForceHideBannerAd = false;
        m->CheckNShowBannerAd();
    }
}

void MenuSample::BannerOffClick() {
    if (AdManager* m = AdManager::instance) {
        m->IsShowBannerAd = false;
        m->IsForceHideBannerAd = true;
        m->CheckNShowBannerAd();
    }
}

void MenuSample::RequestRewardedClick() {
    if (AdManager::instance) AdManager::instance->RequestRewardVideo();
}

void MenuSample::AdsCheckClick() {
    LoadSampleScene("AdsCheckPage");
}

}  // namespace tb
