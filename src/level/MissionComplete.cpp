/*
 * Decides the outcome of a level at its finish trigger. A crossing collider is traced to its body,
 * counted once, and sorted by tag into a player or a rival crossing. Rivals that arrive first
 * raise the shared PlayerRank, and the player's own crossing adds one more before Cleared weighs
 * the rank and the knock-offs. The result goes to the level controller's pages and the shared game
 * flags.
 */
#include "level/MissionComplete.h"

#include <algorithm>

#include "level/GamePlayController.h"
#include "level/GameState.h"
#include "level/InGameUIManager.h"
#include "level/PlayerRide.h"
#include "level/RivalRide.h"
#include "platform/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace tb {

namespace {
// The object that crosses: the body a collider rides with, or the collider's own object.
GameObject* Crosser(Collider* c) {
    if (Rigidbody* rb = c->attachedRigidbody()) return rb->gameObject();
    return c->gameObject();
}
}  // namespace

// Both conditions must hold. Level 4 reads index 3, which asks for 3 knock-offs and rank 3 or
// better, so 3 knock-offs at rank 4 fail. A level outside 1..15 makes at() throw.
bool MissionComplete::Cleared(int level, int killed, int rank) {
    const auto i = static_cast<size_t>(level - 1);
    return killed >= InGameUIManager::DamageAi.at(i) && rank <= InGameUIManager::LevelRank.at(i);
}

void MissionComplete::OnTriggerEnter(Collider* other) {
    if (!other) return;
    GameObject* who = Crosser(other);
    // Every object counts once, however many of its volumes cross.
    if (std::any_of(crossed_.begin(), crossed_.end(),
                    [who](const Ref<GameObject>& r) { return r.get() == who; }))
        return;
    if (other->gameObject()->TagContains("Player")) {
        crossed_.emplace_back(who);
        PlayerCrossed(other, *who);
    } else if (other->gameObject()->CompareTag("EnemyBiker")) {
        crossed_.emplace_back(who);
        RivalCrossed(*who);
    }
}

void MissionComplete::PlayerCrossed(Collider* other, GameObject& bike) {
    InGameUIManager::PlayerRank += 1;
    log::Info("{}:Rank", InGameUIManager::PlayerRank);
    auto* control = bike.GetComponent<PlayerRide>();
    if (control) control->HideBat();
    const int level = GameState::Get().CurrentLevel;
    const auto i = static_cast<size_t>(level - 1);
    log::Info("KILLED:={} TARGET:={} RANK:={} TARGE TANK:={}", GamePlayController::EnemyKilled,
              InGameUIManager::DamageAi.at(i), InGameUIManager::PlayerRank, InGameUIManager::LevelRank.at(i));
    InGameUIManager* level_ = InGameUIManager::Obj;
    if (Cleared(level, GamePlayController::EnemyKilled, InGameUIManager::PlayerRank)) {
        GamePlayController::isMissionComplete = true;
        if (level_) level_->ShowLevelCompletePage();
    } else if (level_) {
        level_->ShowLevelFailPage();
    }
    GamePlayController::isGameEnded = true;
    other->setEnabled(false);
    if (control) StartRoutine("StopBike", StopBike(Ref<GameObject>(&bike)));
}

void MissionComplete::RivalCrossed(GameObject& rival) {
    // The rival's own driving stops; its body is held where it crossed.
    if (auto* ai = rival.GetComponent<RivalRide>()) ai->StopDriving();
    if (auto* rb = rival.GetComponent<Rigidbody>()) {
        rb->setVelocity({0, 0, 0});
        rb->setAngularVelocity({0, 0, 0});
        rb->setConstraints(RigidbodyConstraints::FreezeAll);
    }
    // Once the player has won, later rivals are still stopped but no longer change the rank.
    if (!GamePlayController::isMissionComplete) InGameUIManager::PlayerRank += 1;
}

Routine MissionComplete::StopBike(Ref<GameObject> bike) {
    co_await Wait(kStopDelay);
    // The bike may have been destroyed during the wait, so the reference is tested again before
    // use.
    if (!bike) co_return;
    if (auto* c = bike->GetComponent<PlayerRide>()) c->StopAfterFinish();
}

}  // namespace tb
