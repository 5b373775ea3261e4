/*
 * Shows the result of a lost level once and offers the ways out of it. Open and Update both lead
 * to CALL_LF, where filled_ lets only the first call write the texts. Each way out sets
 * isFromIngame and puts up the loading cover before it asks for a scene, either the menu or the
 * level again.
 */
#include "frontend/LevelFailPage.h"

#include "frontend/LevelCompletePage.h"
#include "frontend/LevelselectionPage.h"
#include "frontend/Monetization.h"
#include "level/GamePlayController.h"
#include "level/GameState.h"
#include "level/InGameUIManager.h"
#include "level/StoreManager.h"
#include "platform/Engine.h"
#include "platform/SettingsStore.h"
#include "platform/ui/Text.h"

namespace tb {

namespace {
void SetText(ui::Text* t, const std::string& s) {
    if (t) t->text = s;
}
void Cover() {
    // Without an in-game UI there is simply no cover, and the scene change still goes ahead.
    if (InGameUIManager::Obj) InGameUIManager::Obj->ShowLoadingPage();
}
void LoadMenu() {
    if (Engine* e = Engine::Current()) e->scenes().LoadScene("Menu");
}
}  // namespace

void LevelFailPage::Open() {
    if (filled_)
        Show();
    else
        CALL_LF();
}

void LevelFailPage::Update() {
    if (!filled_) CALL_LF();
}

void LevelFailPage::CALL_LF() {
    if (filled_) return;
    // Set before Show, so a second call arriving from there on returns at once.
    filled_ = true;
    Show();
    SetText(TotalHurt, std::to_string(GamePlayController::EnemyKilled));
    SetText(CoinsEarned, std::to_string(GamePlayController::collectedCoinsCounts));
    SetText(LevelScore, "00");
    // The place the rider held when the level ended: a crash ends it before the line, where the
    // finishing position is never set.
    SetText(Rank, LevelCompletePage::RankText(GameState::Get().level.PositionAtEnd()));
    Monetization::RunActions(PageType::LFPage, LevelselectionPage::CurrentLevel, 0);
}

void LevelFailPage::OnSkipLevel() {
    Ref<LevelFailPage> self(this);
    Monetization::ShowRewarded([self] {
        // The page may be gone by the time the video ends, so the reference is checked first.
        if (self) self->_OnSkipLevel();
    });
}

void LevelFailPage::_OnSkipLevel() {
    const int level = LevelselectionPage::CurrentLevel;
    // A skip opens the next level as a win would: with 3 open, skipping level 3 stores 4, while
    // skipping level 1 changes nothing.
    if (level >= StoreManager::GET_LEVELSUNLOCK()) Prefs::SetInt(StoreManager::LEVELS_UNLOCK, level + 1);
    InGameUIManager::isFromIngame = true;
    Cover();
    Close();
    LoadMenu();
}

void LevelFailPage::Next() {
    InGameUIManager::isFromIngame = true;
    Cover();
    Close();
    LoadMenu();
    Monetization::ShowInterstitial();
}

void LevelFailPage::Retry() {
    InGameUIManager::isFromIngame = true;
    Cover();
    Close();
    // CurrentLevel is left untouched, which is what makes this the same level again.
    if (Engine* e = Engine::Current()) e->scenes().LoadScene(LevelselectionPage::kLevelScene);
}

void LevelFailPage::Home() {
    InGameUIManager::isFromIngame = false;
    Cover();
    LoadMenu();
    Close();
    Monetization::ShowInterstitial();
}

}  // namespace tb
