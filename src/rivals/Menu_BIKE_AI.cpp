/*
 * Moves a rival bike along the road with a speed factor that also switches its nitro effect. Each
 * Update runs LiveUpdate first, which derives the sideways factor from isDoubleSpeed, and then
 * playerIFixedUpdate, which steers with it and writes velocity, position and rotation to the body.
 * The collision callbacks zero the body's motion, which lasts until a later Update sets a velocity
 * again.
 */
#include "rivals/Menu_BIKE_AI.h"

#include "bike/RiderRig.h"
#include "platform/Log.h"
#include "platform/Math.h"
#include "platform/Time.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "rivals/AISoundController.h"

namespace tb {

void Menu_BIKE_AI::OnEnable() {
    BeginRide();
    body_ = GetComponent<Rigidbody>();
    particleParent = LastNamedContaining(gameObject(), "Effect");
    isDoubleSpeed = 1.0f;
}

void Menu_BIKE_AI::Start() {
    isEnemyChasingConstantSpeed = false;
    isNitrousAvailable = false;
    originalSpeed = carSpeed;
}

void Menu_BIKE_AI::Update() {
    LiveUpdate();
    playerIFixedUpdate();
}

void Menu_BIKE_AI::SetBoostLoop(bool on) {
    if (auto* sound = GetComponent<AISoundController>())
        if (sound->boostAudioControl) sound->boostAudioControl->setEnabled(on);
}

// Nitro is on whenever isDoubleSpeed differs from exactly 1, and the effect is set again on each
// call, not just on a change.
void Menu_BIKE_AI::LiveUpdate() {
    EaseRear();
    if (isDoubleSpeed == 1.0f) {
        isNitrousMovement = 1.0f;
        hideNitrousParticle();
    } else {
        showNitrousParticle();
        isNitrousMovement = kNitroSideFactor;
    }
}

void Menu_BIKE_AI::showNitrousParticle() {
    ShowNitroEffect();
    if (NitrousParticle) NitrousParticle->SetActive(true);
    SetBoostLoop(true);
}

void Menu_BIKE_AI::hideNitrousParticle() {
    HideNitroEffect();
    if (NitrousParticle) NitrousParticle->SetActive(false);
    SetBoostLoop(false);
}

void Menu_BIKE_AI::playerIFixedUpdate() {
    const float dt = Time::deltaTime();
    smoothX *= isNitrousMovement;
    smoothX = PullTowardFullLock(smoothX, dt);
    SpinWheels(dt);
    // Without a Rigidbody the wheels still spin, but the bike is not moved.
    if (!body_) return;
    const Vector3 velocity{4.f * smoothX * isNitrousMovement * turnSpeed, 0.f,
                           carSpeed * isDoubleSpeed * turnSpeed};
    body_->setVelocity(velocity);
    const Vector3 p = body_->position();
    // A missing limit falls back to the current x, so an empty list leaves x as it is.
    const float minX = limits.size() > 0 ? limits[0] : p.x;
    const float maxX = limits.size() > 1 ? limits[1] : p.x;
    body_->setPosition({mathf::Clamp(p.x, minX, maxX), 0.f, p.z});
    // Yaw and lean both follow the sideways velocity: at velocity.x 4 and tilt 2 the bike yaws 8
    // degrees while carBody rolls by -8.
    body_->setRotation(EulerToQuaternion({0, velocity.x * tilt, 0}));
    if (carBody) carBody->setLocalEulerAngles({0, 0, -tilt * velocity.x});
}

void Menu_BIKE_AI::OnCollisionEnter(const Collision& c) {
    const GameObject* other = c.gameObject;
    if (!other || !body_ || !other->TagContains("trafficCar")) return;
    body_->Sleep();
    body_->setVelocity(vec3::zero);
    body_->setAngularVelocity(vec3::zero);
    body_->setRotation(IdentityRotation());
    collisionOccur = true;
}

// Unlike OnCollisionEnter, this has no tag test and runs for any contact that ends.
void Menu_BIKE_AI::OnCollisionExit(const Collision& c) {
    log::Info("No longer in contact with {}", c.gameObject ? c.gameObject->name() : std::string());
    if (!body_) return;
    collisionOccur = false;
    body_->setVelocity(vec3::zero);
    body_->setAngularVelocity(vec3::zero);
    body_->setRotation(IdentityRotation());
    body_->WakeUp();
}

}  // namespace tb
