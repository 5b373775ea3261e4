/*
 * Fills the result page once, stores the unlock, pays the coins and then leads back to the menu.
 * Open schedules the filling by name a quarter of a second ahead; Update does it at once if the
 * page is running with nothing scheduled. Both routes share filled_, which keeps the level from
 * being paid twice.
 */
#include "frontend/LevelCompletePage.h"

#include "frontend/LevelselectionPage.h"
#include "frontend/Monetization.h"
#include "level/GamePlayController.h"
#include "level/GameState.h"
#include "level/InGameUIManager.h"
#include "level/StoreManager.h"
#include "level/UpdateMyCoins.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "platform/ui/Text.h"

namespace tb {

namespace {
void SetText(ui::Text* t, const std::string& s) {
    if (t) t->text = s;
}
void LeaveToMenu(bool toGarage) {
    InGameUIManager::isFromIngame = toGarage;
    if (InGameUIManager::Obj) InGameUIManager::Obj->ShowLoadingPage();
    if (Engine* e = Engine::Current()) e->scenes().LoadScene("Menu");
}
}  // namespace

void LevelCompletePage::DeclareOperations(OperationTable& t) {
    // Invoke and IsInvoking are given the operation as this string, so the spelling must match
    // theirs.
    t.Add("CALL_LC", &LevelCompletePage::CALL_LC);
}

void LevelCompletePage::Open() {
    if (filled_) {
        Show();
        return;
    }
    if (!IsInvoking("CALL_LC")) Invoke("CALL_LC", 0.25f);
}

void LevelCompletePage::Update() {
    if (!filled_ && !IsInvoking("CALL_LC")) CALL_LC();
}

void LevelCompletePage::CALL_LC() {
    if (filled_) return;
    filled_ = true;
    Show();
    const int level = LevelselectionPage::CurrentLevel;
    StoreTransaction result;  // the next level's unlock and the pay are stored together
    // Only finishing the newest open level moves the progress: with 4 open, level 4 stores 5,
    // while replaying level 2 stores nothing.
    if (level >= StoreManager::GET_LEVELSUNLOCK()) Prefs::SetInt(StoreManager::LEVELS_UNLOCK, level + 1);
    SetText(TotalHurt, std::to_string(GamePlayController::EnemyKilled));
    SetText(CoinsEarned, std::to_string(GamePlayController::collectedCoinsCounts));
    temp = GamePlayController::EnemyKilled * kScorePerRival;
    TotalScore += temp;
    SetText(LevelScore, std::to_string(temp));
    SetText(Rank, RankText(GameState::Get().level.PositionAtEnd()));
    StoreManager::ADDCOINS(temp);
    result.Commit();
    log::Info("level {} complete: {} rivals, {} coins paid", level, GamePlayController::EnemyKilled, temp);
    Monetization::RunActions(PageType::LCPage, level, TotalScore);
}

void LevelCompletePage::OnDoubleReward() {
    Ref<LevelCompletePage> self(this);
    // The video may end after the page has gone, so the callback checks its reference before
    // paying.
    Monetization::ShowRewarded([self] {
        if (self) self->_OnDoubleReward();
    });
}

void LevelCompletePage::_OnDoubleReward() {
    // This comes on top of the pay already given: 3 rivals earned 1500, the video adds 3000, which
    // makes 4500 in all.
    StoreManager::ADDCOINS(2 * temp);
    if (UpdateMyCoins::Obj) UpdateMyCoins::Obj->UpdateCoins();
    Monetization::Toast("Coins Added Successfully");
}

void LevelCompletePage::Next() {
    LeaveToMenu(true);
    Close();
    Monetization::ShowInterstitial();
}

void LevelCompletePage::Home() {
    LeaveToMenu(false);
    Close();
}

}  // namespace tb
