/*
 * Drives a rival by setting its body's velocity and rotation each frame from where the player is.
 * Update() first lets LiveUpdate() match the nitro effect and side factor to the current speed
 * multiplier, then playerIFixedUpdate() steers and moves. The pace and nitro routines and the
 * collision handlers don't move the bike forward themselves; they change carSpeed or
 * isDoubleSpeed, which later frames pick up.
 */
#include "rivals/BIKE_AI.h"

#include <string_view>

#include "bike/RiderRig.h"
#include "bike/playerBIKEControl.h"
#include "level/GamePlayController.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

namespace tb {

void BIKE_AI::DeclareOperations(OperationTable& t) {
    Behaviour::DeclareOperations(t);
    t.Add("ResetSpeed", &BIKE_AI::ResetSpeed);
}

void BIKE_AI::OnEnable() {
    BeginRide();
    body_ = GetComponent<Rigidbody>();
    particleParent = LastNamedContaining(gameObject(), "Effect");
    isDoubleSpeed = 1.0f;
}

void BIKE_AI::Start() {
    isEnemyChasingConstantSpeed = false;
    isNitrousAvailable = false;
    // Must be taken before a chase or a bump changes carSpeed, since both return to this value.
    originalSpeed = carSpeed;
    if (!playBike) {
        playBike = GameObject::FindWithTag("Player");
        // The player's bike may not be in the scene yet, so the search is repeated once after 0.2
        // seconds. Until it is found, the rival rides on without steering toward anyone.
        StartRoutine("FindPlayerBike", FindPlayerBike());
    }
    brakeSpeed = 1.0f;
    if (!AllBikeMat.empty())
        PaintBike(static_cast<size_t>(Random::Range(0, static_cast<int>(AllBikeMat.size()))));
}

Routine BIKE_AI::FindPlayerBike() {
    co_await Wait(0.2);
    playBike = GameObject::FindWithTag("Player");
}

void BIKE_AI::Update() {
    if (playerBIKEControl::IsBikerDead || GamePlayController::isMissionComplete) return;
    LiveUpdate();
    playerIFixedUpdate();
}

void BIKE_AI::LiveUpdate() {
    EaseRear();
    // The exact comparison works because the multiplier is assigned here, never calculated: it is
    // either 1 or kNitroFactor.
    if (isDoubleSpeed == 1.0f) {
        isNitrousMovement = 1.0f;
        hideNitrousParticle();
    } else {
        showNitrousParticle();
        isNitrousMovement = kNitroSideFactor;
    }
}

void BIKE_AI::showNitrousParticle() {
    ShowNitroEffect();
    if (NitrousParticle) NitrousParticle->SetActive(true);
}

void BIKE_AI::hideNitrousParticle() {
    HideNitroEffect();
    if (NitrousParticle) NitrousParticle->SetActive(false);
}

void BIKE_AI::playerIFixedUpdate() {
    const float dt = Time::deltaTime();
    const GameObject* player = playBike.get();
    // In the rival's own space: positive x is the player on its right, positive z the player
    // ahead.
    if (player) relativePoint = thisTrans->InverseTransformPoint(player->transform()->position());
    smoothX *= isNitrousMovement;

    if (player) {
        const float rx = relativePoint.x, rz = relativePoint.z;
        // Steering works within 10 units ahead or behind and only beyond 4.5 to the side. A player
        // at x 6, z 3 gives smoothX 0.065 and a kick; at x 2, z 3 the rival holds its line but
        // still kicks.
        if (rz > -10.f && rz < 10.f) {
            if (rx < -4.5f) {
                smoothX = -kSteer;
            } else if (rx > 4.5f) {
                smoothX = kSteer;
            } else {
                smoothX = 0.f;
                // Clears the wishes of earlier frames; the check below sets them again if the
                // player is within 5 units along the road.
                isPunchActive = isKickActive = false;
            }
            if (rz > -5.f && rz < 5.f) {
                if (rx < 0.f) isPunchActive = true;
                if (rx > 0.f) isKickActive = true;
            }
        } else {
            smoothX = 0.f;
            isPunchActive = isKickActive = false;
        }
        // The routine holds this flag for its full 10 seconds, so it isn't started again every
        // frame while the player stays ahead.
        if (rz > 0.f && !isEnemyChasingConstantSpeed)
            StartRoutine("waitGetForConstantSpeed", waitGetForConstantSpeed());
        if (rz > 25.f && !isNitrousAvailable) StartRoutine("waitGetForNitrous", waitGetForNitrous());
    }

    smoothX = PullTowardFullLock(smoothX, dt);
    SpinWheels(dt);

    if (!body_) return;
    // With smoothX at 0.065 after the pull and a turnSpeed of 10, the sideways speed is 2.6, or
    // 3.9 in a nitro burst. Yaw and lean below both come from this value, so they grow with the
    // turn.
    const Vector3 velocity{4.f * smoothX * isNitrousMovement * turnSpeed, 0.f, ForwardSpeed(isDoubleSpeed)};
    body_->setVelocity(velocity);
    HoldOnRoad(*body_);
    body_->setRotation(EulerToQuaternion({0, velocity.x * tilt, 0}));
    // Rolled under the yawed body, so the model both turns into its motion and banks.
    if (carBody) carBody->setLocalEulerAngles({0, 0, -tilt * velocity.x});
}

// Copies the player's speed once, so later changes in it aren't followed. The rival keeps that
// pace for 4 seconds, then rides at its own speed for 6 before it may match again.
Routine BIKE_AI::waitGetForConstantSpeed() {
    isEnemyChasingConstantSpeed = true;
    if (playBike)
        if (const auto* bike = playBike->GetComponent<playerBIKEControl>()) carSpeed = bike->carSpeed;
    co_await Wait(4.0);
    carSpeed = originalSpeed;
    co_await Wait(6.0);
    isEnemyChasingConstantSpeed = false;
}

// A burst lasts 0.8 seconds. Despite its name, isNitrousAvailable is true while the burst runs and
// blocks a second one.
Routine BIKE_AI::waitGetForNitrous() {
    isNitrousAvailable = true;
    isDoubleSpeed = kNitroFactor;
    co_await Wait(0.8);
    isDoubleSpeed = 1.0f;
    isNitrousAvailable = false;
}

void BIKE_AI::ResetSpeed() {
    carSpeed = originalSpeed;
}

void BIKE_AI::OnCollisionEnter(const Collision& c) {
    const GameObject* other = c.gameObject;
    if (!other || !body_) return;
    if (other->TagContains("trafficCar")) {
        body_->Sleep();
        body_->setVelocity(vec3::zero);
        body_->setAngularVelocity(vec3::zero);
        body_->setRotation(IdentityRotation());
        collisionOccur = true;
    } else if (other->TagContains("EnemyBiker")) {
        carSpeed = kBumpSpeed;
        // A new bump restarts the half second, so an earlier pending reset can't end the slowdown
        // too soon.
        CancelInvoke("ResetSpeed");
        Invoke("ResetSpeed", 0.5f);
    }
}

// Runs for whatever was touched, not only traffic; WakeUp() undoes the Sleep() of a traffic hit.
void BIKE_AI::OnCollisionExit(const Collision&) {
    if (!body_) return;
    collisionOccur = false;
    body_->setVelocity(vec3::zero);
    body_->setAngularVelocity(vec3::zero);
    body_->setRotation(IdentityRotation());
    body_->WakeUp();
}

}  // namespace tb
