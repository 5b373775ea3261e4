/*
 * Runs a classic ride from the placing of the bike to the end-of-run page. Start creates the
 * player object, and from OnGameStart on timers call the spawners, which place prefabs relative to
 * that object's z. Update copies coins and distance from the shared level session to the texts. A
 * run ends through the gameEnded notification or through OnRunCompleted; both drop the timers and
 * schedule the page. Bought nitro refills are added in Start and written back as they are spent.
 */
#include "level/GamePlayController.h"

#include <algorithm>
#include <cmath>

#include "level/ChaseView.h"
#include "level/ClassicSpawns.h"
#include "level/ClassicWorlds.h"
#include "level/InGameUIManager.h"
#include "level/NitrousIndicator.h"
#include "level/PlayerRide.h"
#include "level/StoreKeys.h"
#include "level/UIControl.h"
#include "platform/Log.h"
#include "platform/Math.h"
#include "platform/Random.h"
#include "platform/SettingsStore.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Text.h"

namespace tb {

using classic::DrawButLast;

// Invoke and InvokeRepeating find their targets by these strings, so a renamed entry must change
// in the scheduling calls too.
void GamePlayController::DeclareOperations(OperationTable& t) {
    t.Add("generateTrafficCars", &GamePlayController::generateTrafficCars);
    t.Add("generateBIKEs", &GamePlayController::generateBIKEs);
    t.Add("generatePowerups", &GamePlayController::generatePowerups);
    t.Add("generateCoins", &GamePlayController::generateCoins);
    t.Add("generateSideTress", &GamePlayController::generateSideTress);
    t.Add("gameEndMenuActive", &GamePlayController::gameEndMenuActive);
}

// At z = -1004.015 the bike is 100 units past the origin, which gives 10 m. A z before the origin
// gives a negative distance.
int GamePlayController::DistanceAt(float z) {
    return mathf::RoundToInt((z - kDistanceOrigin) / kUnitsPerMetre);
}

void GamePlayController::OnEnable() {
    // The counters this controller starts afresh; the finishing position is not among them.
    LevelSession& s = GameState::Get().level;
    EnemyKilled = 0;
    isGameEnded = false;
    // The handler captures this, so the subscription is held in gameEnded_ and released when the
    // controller is disabled or destroyed.
    gameEnded_ =
        GameState::Get().gameEnded.Subscribe([this](Object* o, const EventArgs& e) { onGameEnd(o, e); });
    s.isONMagetPower = false;
    isMissionComplete = false;
    s.isOnce = false;
    s.runPaid = false;
}

void GamePlayController::OnDisable() {
    gameEnded_.Reset();
}

void GamePlayController::OnDestroy() {
    gameEnded_.Reset();
    // Another controller may have put itself here since; its pointer must survive this one's end.
    if (instance == this) instance = nullptr;
}

void GamePlayController::Start() {
    instance = this;
    collectedCoinsCounts = 0;
    GameState::Get().classic.played = true;
    // Without a bike playerObj stays null, and PlayerZ then answers 0.
    if (playerBIKEs.empty()) {
        log::Error("---------- GamePlayController: no bike to place");
        return;
    }
    int bike = GameState::Get().classic.BIKEIndex;
    // An index outside the list falls back to the first bike.
    if (bike < 0 || bike >= static_cast<int>(playerBIKEs.size())) bike = 0;
    const Prefab& t = playerBIKEs[static_cast<size_t>(bike)];
    playerObj = t.Instantiate(PlayerPosi ? PlayerPosi->position() : Vector3(0));
    if (UIControl::Static) UIControl::Static->playerRigidBody = playerObj->GetComponent<Rigidbody>();
    startPlayerBIKEPositionZ = playerObj->transform()->position().z;
    if (ChaseView* view = ChaseView::Current()) view->Follow(playerObj->transform());

    // Bought refills join the charges the run starts with; what is spent of them is kept.
    refills_ = std::clamp(Prefs::GetInt(StoreKeys::NITROUS_COUNT, 0), 0, 100);
    // Added to the charges already held, not put in their place; refills_ remembers how many of
    // the total were bought.
    NitrousIndicator::NitrousCount += static_cast<float>(refills_);
    if (NitrousIndicator::Static) NitrousIndicator::Static->UpdateNitrousDisplay();
}

// The first number is the delay and the second the interval, in seconds: coins come at once and
// then every second, power-ups after 15 and then every 30.
void GamePlayController::OnGameStart() {
    InvokeRepeating("generatePowerups", 15.f, 30.f);
    InvokeRepeating("generateBIKEs", 3.f, 7.f);
    InvokeRepeating("generateTrafficCars", 3.f, 4.f);
    InvokeRepeating("generateCoins", 0.f, 1.f);
}

float GamePlayController::PlayerZ() const {
    return playerObj ? playerObj->transform()->position().z : 0.f;
}

void GamePlayController::generateCoins() {
    if (coinsParent.size() < 2) return;
    const auto x = static_cast<float>(Random::Range(-8, 6));
    DrawButLast(coinsParent).Instantiate({x, 3.f, PlayerZ() + 180.f});
}

void GamePlayController::generatePowerups() {
    // A pick-up appears only once the charges are used up.
    if (NitrousIndicator::NitrousCount > 0 || powerPickups.size() < 2) return;
    log::Info("NitrousIndicator Added NitrousCount :{}", NitrousIndicator::NitrousCount);
    const auto x = static_cast<float>(Random::Range(-5, 5));
    // A draw of 4 puts it 800 + 40 = 840 units ahead.
    const float z = PlayerZ() + 800.f + 10.f * static_cast<float>(Random::Range(1, 10));
    DrawButLast(powerPickups).Instantiate({x, 5.f, z});
}

void GamePlayController::generateTrafficCars() {
    if (trafficCars.size() < 11 || trafficBusesPositions.size() < 2) return;
    // A negative result means no car this turn; the next timer call tries again.
    const int k = classic::DrawUnlike(lastRandomPoint, 1, 11);
    if (k < 0) return;
    const float x = DrawButLast(trafficBusesPositions);
    const float z = PlayerZ() + 170.f + 10.f * static_cast<float>(Random::Range(25, 30));
    trafficCars[static_cast<size_t>(k)].Instantiate({x, 4.2f, z});
}

void GamePlayController::generateBIKEs() {
    if (trafficBikerEnemy.size() < 2 || trafficPositions.size() < 2) return;
    if (classic::RivalsCrowded()) return;
    const int a = classic::DrawUnlike(lastRandom, 0, 2);
    if (a < 0) return;
    const float x = DrawButLast(trafficPositions);
    // Kind 0 starts ahead and kind 1 behind: with a draw of 18 they stand at 170 + 180 = 350 and
    // -200 + 180 = -20 units from the player.
    const float base = a == 0 ? 170.f : -200.f;
    const float z = PlayerZ() + base + 10.f * static_cast<float>(Random::Range(18, 20));
    trafficBikerEnemy[static_cast<size_t>(a)].Instantiate({x, 0.f, z});
}

void GamePlayController::generateSideTress() {
    classic::PlaceSideTrees(sideTres, PlayerZ());
}

void GamePlayController::onGameEnd(Object*, const EventArgs&) {
    // This clears every timer, so it must come before the Invoke below, or the page would be
    // cancelled with the spawners.
    CancelInvoke();
    Invoke("gameEndMenuActive", 2.f);
}

void GamePlayController::OnRunCompleted() {
    // The run is over, as after a crash (no more blows, pauses or metres), but it is not a crash:
    // no "GAME OVER".
    isMissionComplete = true;
    isGameEnded = true;
    // World 0 means no world is set, and the last level has no successor. Finishing level 3 opens
    // level 4.
    if (world > 0 && level < classic::kLevelsPerWorld) classic::UnlockLevel(world, level + 1);
    // Calls the HUD's handler directly and does not raise gameEnded, so this controller's own
    // onGameEnd is not run by it.
    if (UIControl::Static) UIControl::Static->onGameEnd(nullptr, EventArgs{});
    CancelInvoke();
    Invoke("gameEndMenuActive", 2.f);
}

void GamePlayController::gameEndMenuActive() {
    if (ResumePage) ResumePage->SetActive(true);
}

void GamePlayController::ResetPlayer() {
    if (playerObj)
        if (auto* ride = playerObj->GetComponent<PlayerRide>()) ride->ResetPlayer();
}

// Treats bought refills as the last charges spent. With 3 bought and 4 in hand, the first use
// leaves 3 and writes nothing; the next leaves 2, which is stored. As refills_ only falls here,
// later pick-ups are not saved as purchases.
void GamePlayController::KeepRefillsStored() {
    const int left = std::clamp(static_cast<int>(std::floor(NitrousIndicator::NitrousCount)), 0, refills_);
    if (left < refills_) {
        refills_ = left;
        Prefs::SetInt(StoreKeys::NITROUS_COUNT, left);
    }
}

void GamePlayController::Update() {
    // Done before the early returns below, so a charge spent just as the run ends is still
    // recorded.
    KeepRefillsStored();
    if (coinsText) coinsText->text = InGameUIManager::CoinCounter(collectedCoinsCounts);
    if (distanceText) distanceText->text = std::to_string(distanceTravelled) + " m";
    if (isGameEnded) {
        if (isMissionComplete) return;  // finished: the figures stand as they were at the line
        if (coinsText) coinsText->text.clear();
        if (distanceText) distanceText->text.clear();
        if (gameOverTxt) gameOverTxt->text = "GAME OVER :(";
        return;
    }
    // Computed after the text was set, so the display follows one frame later; once the run has
    // ended the value stands still.
    distanceTravelled = DistanceAt(GameState::Get().thisPosition.z);
}

}  // namespace tb
