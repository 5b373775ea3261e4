/*
 * Runs the menu's ride: Start() creates the chosen bike and hands it to the camera, OnGameStart()
 * sets the repeating spawns going, and Update() refreshes the coin and distance texts. Spawns are
 * placed relative to the player's z, so they keep pace with the ride. When the gameEnded event
 * arrives, the spawns are cancelled, the end menu is scheduled and the component disables itself.
 */
#include "rivals/MenuPlayController.h"

#include "level/ChaseView.h"
#include "level/ClassicSpawns.h"
#include "level/GamePlayController.h"
#include "level/InGameUIManager.h"
#include "level/UIControl.h"
#include "platform/Random.h"
#include "platform/TextMesh.h"
#include "platform/physics/Rigidbody.h"

namespace tb {

using classic::DrawButLast;

void MenuPlayController::DeclareOperations(OperationTable& t) {
    t.Add("generateBIKEs", &MenuPlayController::generateBIKEs);
    t.Add("generatePowerups", &MenuPlayController::generatePowerups);
    t.Add("generateCoins", &MenuPlayController::generateCoins);
    t.Add("generateTrafficBIKEs", &MenuPlayController::generateTrafficBIKEs);
    t.Add("generateSideTress", &MenuPlayController::generateSideTress);
    t.Add("gameEndMenuActive", &MenuPlayController::gameEndMenuActive);
}

void MenuPlayController::OnEnable() {
    isGameEnded = false;
    // The callback captures this, so the subscription is held in gameEnded_ and dropped in
    // OnDisable().
    gameEnded_ =
        GameState::Get().gameEnded.Subscribe([this](Object* o, const EventArgs& e) { onGameEnd(o, e); });
    GameState::Get().level.isONMagetPower = false;
}

void MenuPlayController::OnDisable() {
    gameEnded_.Reset();
}

void MenuPlayController::Start() {
    collectedCoinsCounts = 0;
    // The bike adds what it picks up to the classic run's count; the menu shows its own share.
    coinsAtStart_ = GamePlayController::collectedCoinsCounts;
    if (!bikeScript) bikeScript = ChaseView::Current();
    if (playerBIKEs.empty()) return;
    int bike = GameState::Get().classic.BIKEIndex;
    // A saved choice outside the list falls back to the first bike.
    if (bike < 0 || bike >= static_cast<int>(playerBIKEs.size())) bike = 0;
    playerObj =
        playerBIKEs[static_cast<size_t>(bike)].Instantiate(PlayerPosi ? PlayerPosi->position() : Vector3(0));
    if (UIControl::Static) UIControl::Static->playerRigidBody = playerObj->GetComponent<Rigidbody>();
    startPlayerBIKEPositionZ = playerObj->transform()->position().z;
    // Follow() needs the new bike's transform, so it can only come after the bike is created.
    if (bikeScript) bikeScript->Follow(playerObj->transform());
}

// Times are first delay, then interval: coins come at once and every 2 seconds, rivals after 3
// seconds and then every 7.
void MenuPlayController::OnGameStart() {
    InvokeRepeating("generatePowerups", 15.f, 15.f);
    InvokeRepeating("generateBIKEs", 3.f, 7.f);
    InvokeRepeating("generateCoins", 0.f, 2.f);
}

float MenuPlayController::PlayerZ() const {
    return playerObj ? playerObj->transform()->position().z : 0.f;
}

void MenuPlayController::generateBIKEs() {
    if (trafficBikerEnemy.size() < 2 || trafficPositions.size() < 2 || classic::RivalsCrowded()) return;
    const int r = classic::DrawUnlike(lastRandom, 0, 2);
    // A negative draw means no rival this time; the next repeat tries again.
    if (r < 0) return;
    const float x = DrawButLast(trafficPositions);
    // Rival 0 starts ahead and rival 1 behind. With the player at z 1000 and a draw of 18, that is
    // 1380 or 980, so the one behind starts quite close.
    const float z = PlayerZ() + (r == 0 ? 200.f : -200.f) + 10.f * static_cast<float>(Random::Range(18, 20));
    trafficBikerEnemy[static_cast<size_t>(r)].Instantiate({x, 0.f, z});
}

void MenuPlayController::generatePowerups() {
    if (powerPickups.size() < 2) return;
    const auto x = static_cast<float>(Random::Range(-5, 5));
    // With the player at z 1000 and a draw of 5, the power-up lands at 1450.
    const float z = PlayerZ() + 400.f + 10.f * static_cast<float>(Random::Range(1, 10));
    DrawButLast(powerPickups).Instantiate({x, 5.f, z});
}

void MenuPlayController::generateCoins() {
    if (coinsParent.size() < 2) return;
    const auto x = static_cast<float>(Random::Range(-8, 6));
    DrawButLast(coinsParent).Instantiate({x, 3.f, PlayerZ() + 180.f});
}

void MenuPlayController::generateTrafficBIKEs() {
    if (trafficPositions.size() < 2) return;
    const int r = classic::DrawUnlike(lastRandom, 1, 11);
    // Only every third entry of trafficCars is used: a draw of 2 takes entry 6. With 12 entries a
    // draw of 4 would point at 12, so nothing is created. The draw shares lastRandom with
    // generateBIKEs(), so each affects the other's next one.
    if (r < 0 || 3 * r >= static_cast<int>(trafficCars.size())) return;
    const float x = DrawButLast(trafficPositions);
    const float z = PlayerZ() + 200.f + 10.f * static_cast<float>(Random::Range(18, 20));
    trafficCars[static_cast<size_t>(3 * r)].Instantiate({x, 0.f, z});
}

void MenuPlayController::generateSideTress() {
    classic::PlaceSideTrees(sideTres, PlayerZ());
}

void MenuPlayController::onGameEnd(Object*, const EventArgs&) {
    // Must come before the Invoke() below, or it would cancel the end menu along with the spawns.
    CancelInvoke();
    Invoke("gameEndMenuActive", 2.f);
    setEnabled(false);
}

void MenuPlayController::gameEndMenuActive() {
    if (gameEndMenu) gameEndMenu->SetActive(true);
}

void MenuPlayController::Update() {
    // If the shared count stood at 30 when the ride began and is 42 now, the menu shows 12.
    collectedCoinsCounts = GamePlayController::collectedCoinsCounts - coinsAtStart_;
    if (coinsText) coinsText->text = InGameUIManager::CoinCounter(collectedCoinsCounts);
    distanceTravelled = GamePlayController::DistanceAt(GameState::Get().thisPosition.z);
    if (distanceText) distanceText->text = std::to_string(distanceTravelled) + " m";
    if (isGameEnded) {
        if (coinsText) coinsText->text.clear();
        if (distanceText) distanceText->text.clear();
        if (gameOverTxt) gameOverTxt->text = "GAME OVER :(";
    }
}

}  // namespace tb
