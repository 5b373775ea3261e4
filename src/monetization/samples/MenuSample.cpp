/*
 * Wires the title page's buttons to the framework and delays the menu page hook. Coins live in
 * SampleCoins, so the page holds only their label. Controller and adapter are looked up at each
 * click and skipped when absent; the banner clicks address both, the controller first.
 */
#include "monetization/samples/MenuSample.h"

#include "frontend/Monetization.h"
#include "monetization/AD_Wrapper.h"
#include "monetization/AdManager.h"
#include "monetization/AdNetworkController_Single.h"
#include "monetization/samples/SampleCoins.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/Text.h"

namespace tb {

void MenuSample::DeclareOperations(OperationTable& t) {
    // Invoke in Start finds the method by this name, so the two strings must stay equal.
    t.Add("CallMenuActions", &MenuSample::CallMenuActions);
}

void MenuSample::Start() {
    SetSampleText(CoinsTxt, SampleCoins::Label());
    // Without a controller there is no configured delay, so 1 second is used.
    Invoke("CallMenuActions", AdManager::instance ? AdManager::instance->menuAdDelay : 1.0f);
}

void MenuSample::CallMenuActions() {
    RunSampleActions(AdEnums::PageType::Menu, 1);
}

void MenuSample::PlayClick() {
    LoadSampleScene("LevelSelectionSample");
}

void MenuSample::WatchVideoClick() {
    // The adapter asks the network for a video when none is loaded; the player hears why nothing
    // plays rather than pressing again into silence.
    if (!Monetization::RewardedReady()) Monetization::Toast("No video ready yet, try again in a moment");
    Ref<MenuSample> self(this);
    Monetization::ShowRewarded([self] {
        // The 1000 coins are added before the page is looked up, so they count even if it is gone;
        // only the label needs it.
        SampleCoins::Add(1000);
        log::Info("------ Menu Watched video successfully");
        if (MenuSample* m = self.get()) SetSampleText(m->CoinsTxt, SampleCoins::Label());
        const auto& popUp = SampleCoins::openCoinsPopUp;
        // The toast stands in when no pop-up function is set or the function returns false, so the
        // player hears of the coins either way.
        if (!popUp || !popUp(1000, AdEnums::RewardDescType::WatchVideo))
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
        // Both flags are set before the check so that it sees them in agreement.
        m->IsShowBannerAd = true;
        m->IsForceHideBannerAd = false;
        m->CheckNShowBannerAd();
    }
    // The controller's hook only logs: the banner itself comes from the adapter.
    if (AD_Wrapper* a = AD_Wrapper::instance) a->ShowBanner(AD_Wrapper::BottomBanner(), {});
}

void MenuSample::BannerOffClick() {
    if (AdManager* m = AdManager::instance) {
        m->IsShowBannerAd = false;
        m->IsForceHideBannerAd = true;
        m->CheckNShowBannerAd();
    }
    if (AD_Wrapper* a = AD_Wrapper::instance) a->HideBanner();
}

void MenuSample::RequestRewardedClick() {
    if (AdManager::instance) AdManager::instance->RequestRewardVideo();
    // The controller's request only logs; the adapter's network loads the video.
    if (AdNetworkController_Single* n = AdNetworkController_Single::instance) n->Request_RewardedAds();
}

void MenuSample::AdsCheckClick() {
    LoadSampleScene("AdsCheckPage");
}

}  // namespace tb
