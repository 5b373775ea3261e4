/*
 * Ends a classic run when the player's collider enters the trigger. The first valid crossing
 * latches crossed_, hides the bat and reports to the game controller, then a routine stops the
 * bike after a one-second delay.
 */
#include "level/RunFinish.h"

#include "level/GamePlayController.h"
#include "level/PlayerRide.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace tb {

void RunFinish::OnTriggerEnter(Collider* other) {
    if (crossed_ || !other || !other->gameObject()->TagContains("Player")) return;
    // A crash just before the line still ends the run as a crash.
    if (GamePlayController::isGameEnded || GamePlayController::isMissionComplete) return;
    crossed_ = true;
    // The collider may sit on a child object, so the ride component is looked up on the body's
    // object when there is one.
    Rigidbody* rb = other->attachedRigidbody();
    GameObject* bike = rb ? rb->gameObject() : other->gameObject();
    log::Info("---------- run completed at {} m", GamePlayController::distanceTravelled);
    auto* ride = bike->GetComponent<PlayerRide>();
    if (ride) ride->HideBat();
    if (GamePlayController* c = GamePlayController::instance) c->OnRunCompleted();
    if (ride) StartRoutine("StopBike", StopBike(Ref<GameObject>(bike)));
}

Routine RunFinish::StopBike(Ref<GameObject> bike) {
    co_await Wait(kStopDelay);
    if (!bike) co_return;
    if (auto* ride = bike->GetComponent<PlayerRide>()) ride->StopAfterFinish();
}

}  // namespace tb
