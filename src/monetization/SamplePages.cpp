/*
 * Drives a small sample game that exercises the monetization controller: menu, level selection,
 * garage, play and result pop-ups, plus a page that shows the advertisement state. Pages report
 * themselves to the controller through Run and move on by loading scenes by name. The chosen level
 * is static and the coins are stored preferences, so both outlive the scene change. Without a
 * controller the pages still work, and the calls to it are skipped.
 */
#include "monetization/SamplePages.h"

#include "frontend/Monetization.h"
#include "monetization/AdManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace tb {

namespace {

using Page = AdEnums::PageType;

// Tells the controller which page is showing; the level matters on the play and result pages,
// while the others pass 1.
void Run(Page page, int level) {
    if (AdManager::instance) AdManager::instance->RunActions(page, level, 0);
}

void SetText(ui::Text* t, const std::string& s) {
    if (t) t->text = s;
}

// Shows a pop-up and lets its moving part drop in from 1000 units higher.
void SlideIn(GameObject* page, GameObject* part) {
    // Activated before the check below, so a pop-up without a moving part still opens.
    page->SetActive(true);
    if (!part) return;
    tween::Stop(part);
    // The part comes to rest at its parent's origin, whatever position it was authored with; this
    // also undoes a drop that was cut short.
    part->transform()->setLocalPosition({0, 0, 0});
    tween::MoveFrom(part, {0, 1000, 0}, 0.4f, tween::Options::Eased(tween::Ease::Spring));
}

}  // namespace

// A purse that was never stored reads as 100, so a first Add(1000) stores 1100.
int SampleCoins::Get() {
    return Prefs::GetInt("MyCoins", 100);
}

void SampleCoins::Add(int value) {
    Prefs::SetInt("MyCoins", Get() + value);
}

std::string SampleCoins::Label() {
    return "Coins:" + std::to_string(Get());
}

void LoadSampleScene(const std::string& name) {
    if (Engine* e = Engine::Current()) e->scenes().LoadScene(name);
}

// Loads the active scene again by its name, which rebuilds its objects; only static and stored
// values carry over.
void ReloadSampleScene() {
    if (Engine* e = Engine::Current()) e->scenes().LoadScene(e->scenes().activeScene().name);
}

// --- the store pop-up -------------------------------------------------------------------------

void StoreSample::Open() {
    SlideIn(gameObject(), PopUp);
}

void StoreSample::Close() {
    gameObject()->SetActive(false);
}

// --- menu -------------------------------------------------------------------------------------

void MenuSample::DeclareOperations(OperationTable& t) {
    // Invoke refers to the method by this name, so the text must match the one used in Start.
    t.Add("CallMenuActions", &MenuSample::CallMenuActions);
}

void MenuSample::Start() {
    SetText(CoinsTxt, SampleCoins::Label());
    // The menu is reported after the controller's own delay, or after one second without a
    // controller.
    Invoke("CallMenuActions", AdManager::instance ? AdManager::instance->menuAdDelay : 1.0f);
}

void MenuSample::CallMenuActions() {
    Run(Page::Menu, 1);
}

void MenuSample::PlayClick() {
    LoadSampleScene("LevelSelectionSample");
}

void MenuSample::WatchVideoClick() {
    // The hook is empty where no rewarded video can be shown; testing it first gives the player a
    // message instead of a button that seems dead.
    if (!Monetization::showRewarded) {
        log::Info("---- no rewarded video can be shown here");
        Monetization::Toast("Video not available right now");
        return;
    }
    // The video may end after the menu has been destroyed, so the callback holds a Ref and not a
    // bare pointer. The coins are added either way; only the label needs the page.
    Ref<MenuSample> self(this);
    Monetization::ShowRewarded([self] {
        SampleCoins::Add(1000);
        log::Info("------ Menu Watched video successfully");
        if (MenuSample* m = self.get()) SetText(m->CoinsTxt, SampleCoins::Label());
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
    // Both flags are set before the call, because CheckNShowBannerAd takes no arguments and has to
    // decide from the controller's state. BannerOffClick sets the opposite pair.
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

// --- level selection and garage ---------------------------------------------------------------

void LevelSelectionSample::Start() {
    SetText(CoinsTxt, SampleCoins::Label());
    Run(Page::LvlSelection, 1);
}

void LevelSelectionSample::LevelClick(int level) {
    // Must be set before the scenes change: the garage comes next, and the play scene after it
    // reads this static value.
    InGameSample::CurrentLvl = level;
    LoadSampleScene("UpgradeSample");
}

void LevelSelectionSample::BackClick() {
    LoadSampleScene("MenuSample");
}

void LevelSelectionSample::StoreClick() {
    if (Store) Store->Open();
}

// Credits the purse and redraws the label together, since the label does not follow the stored
// value by itself.
void LevelSelectionSample::AddCoins(int value) {
    SampleCoins::Add(value);
    SetText(CoinsTxt, SampleCoins::Label());
}

void UpgradeSample::Start() {
    SetText(CoinsTxt, SampleCoins::Label());
    Run(Page::Upgrade, 1);
}

void UpgradeSample::BikeClick() {
    LoadSampleScene("InGameSample");
}

void UpgradeSample::BackClick() {
    LoadSampleScene("LevelSelectionSample");
}

void UpgradeSample::StoreClick() {
    if (Store) Store->Open();
}

void UpgradeSample::AddCoins(int value) {
    SampleCoins::Add(value);
    SetText(CoinsTxt, SampleCoins::Label());
}

// --- play and its results ---------------------------------------------------------------------

void LevelCompleteSample::Open() {
    SlideIn(gameObject(), PopUp);
    SetText(RewardTxt, "Reward:" + std::to_string(LvlCompleteCoins));
    // Reports the level just finished; NextClick raises the number only later.
    Run(Page::LCPage, InGameSample::CurrentLvl);
}

void LevelCompleteSample::DoubleRewardClick() {
    if (!Monetization::showRewarded) {
        Monetization::Toast("Video not available right now");
        return;
    }
    Ref<LevelCompleteSample> self(this);
    Monetization::ShowRewarded([self] {
        // The reward is a field of this page, so nothing is doubled once the page is gone. Each
        // completed video doubles it again: 500 becomes 1000, then 2000.
        if (LevelCompleteSample* p = self.get()) {
            p->LvlCompleteCoins *= 2;
            SetText(p->RewardTxt, "Reward:" + std::to_string(p->LvlCompleteCoins));
        }
    });
}

void LevelCompleteSample::NextClick() {
    // The same scene serves each level: raising the static number from 3 to 4 and reloading makes
    // Start show "Level4". RetryClick reloads without raising it.
    ++InGameSample::CurrentLvl;
    ReloadSampleScene();
}

void LevelCompleteSample::RetryClick() {
    ReloadSampleScene();
}

void LevelCompleteSample::CloseClick() {
    LoadSampleScene("MenuSample");
}

void LevelFailSample::Open() {
    SlideIn(gameObject(), PopUp);
    Run(Page::LFPage, InGameSample::CurrentLvl);
}

void LevelFailSample::RetryClick() {
    ReloadSampleScene();
}

void LevelFailSample::CloseClick() {
    LoadSampleScene("MenuSample");
}

// The crash notice that precedes the fail page. It does not report to the controller itself;
// LevelFail does that when Close opens it.
void PreLFPage::Open() {
    SetText(Desc, "You Crashed");
    SlideIn(gameObject(), PopUp);
}

void PreLFPage::Hide() {
    gameObject()->SetActive(false);
}

// Goes on to the fail page, whereas Hide only takes the notice away.
void PreLFPage::Close() {
    Hide();
    if (LevelFail) LevelFail->Open();
}

void InGameSample::DeclareOperations(OperationTable& t) {
    t.Add("EnableButtons", &InGameSample::EnableButtons);
}

// The result buttons start locked and are released by EnableButtons three seconds after Start, so
// a level cannot be ended at once.
void InGameSample::Awake() {
    if (LevelCompleteBtn) LevelCompleteBtn->interactable = false;
    if (LevelFailBtn) LevelFailBtn->interactable = false;
}

void InGameSample::Start() {
    SetText(LevelTxt, "Level" + std::to_string(CurrentLvl));
    Run(Page::InGame, CurrentLvl);
    Invoke("EnableButtons", 3.0f);
}

void InGameSample::EnableButtons() {
    if (LevelCompleteBtn) LevelCompleteBtn->interactable = true;
    if (LevelFailBtn) LevelFailBtn->interactable = true;
}

void InGameSample::LevelCompleteClick() {
    if (LevelComplete) LevelComplete->Open();
}

void InGameSample::LevelFailClick() {
    if (PreLevelFail) PreLevelFail->Open();
}

// --- counters ---------------------------------------------------------------------------------

void Session_N_PageNav_CountDisplay::DeclareOperations(OperationTable& t) {
    t.Add("ShowCount", &Session_N_PageNav_CountDisplay::ShowCount);
}

void Session_N_PageNav_CountDisplay::Start() {
    // The count is read once, half a second after the start; later changes do not show until this
    // runs again.
    Invoke("ShowCount", 0.5f);
}

std::string Session_N_PageNav_CountDisplay::CountText() const {
    // A session count that was never stored reads as 1, a page count as 0.
    if (isSessionNavteCount) return "SessionCount=" + std::to_string(Prefs::GetInt("SessionCount", 1));
    // A page type other than level selection and upgrade falls through to the menu's count.
    const char* key = pageType == Page::LvlSelection ? "LevelsPageNavigationCount"
                      : pageType == Page::Upgrade    ? "UpgradePageNavigationCount"
                                                     : "MenuPageNavigationCount";
    return "PageNavigationCount=" + std::to_string(Prefs::GetInt(key, 0));
}

void Session_N_PageNav_CountDisplay::ShowCount() {
    SetText(CountTxt, CountText());
}

// --- the advertisement check ------------------------------------------------------------------

std::string AdsCheckPage::StateText() const {
    const auto state = [](bool ready) { return std::string(ready ? "ready" : "not available"); };
    std::string s;
    // "ready" says that the hook is installed, not that an advertisement has been loaded.
    s += "Interstitial: " + state(static_cast<bool>(Monetization::showInterstitial)) + "\n";
    s += "Rewarded video: " + state(static_cast<bool>(Monetization::showRewarded)) + "\n";
    s += "Loading cover: " + state(static_cast<bool>(Monetization::showFakeLoading)) + "\n";
    const AdManager* m = AdManager::instance;
    s += std::string("Controller: ") + (m ? "running" : "not started") + "\n";
    // The line is left out until the configuration exists, so the text can be one line shorter.
    if (m && m->M_Ad_Configs)
        s += "Advertisements: " + std::string(m->M_Ad_Configs->IsAdsOn == 1 ? "on" : "off") + "\n";
    s += "Rewards completed: " + std::to_string(rewardsSeen_);
    return s;
}

// Rebuilt each frame, so changes to the hooks, the controller and the reward count appear without
// any notification.
void AdsCheckPage::Update() {
    SetText(StateTxt, StateText());
}

void AdsCheckPage::ShowInterstitialClick() {
    Monetization::ShowInterstitial();
}

void AdsCheckPage::ShowRewardedClick() {
    Ref<AdsCheckPage> self(this);
    // Counts only when the reward callback runs, and only while this page still exists.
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
