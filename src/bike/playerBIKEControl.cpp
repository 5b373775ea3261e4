#include "bike/playerBIKEControl.h"

#include <algorithm>
#include <cmath>

#include "bike/BIKECamera.h"
#include "bike/PlayerHealth.h"
#include "bike/RiderRig.h"
#include "bike/coinControl.h"
#include "level/GamePlayController.h"
#include "level/InGameUIManager.h"
#include "level/NitrousIndicator.h"
#include "level/RideSounds.h"
#include "level/StoreKeys.h"
#include "level/UIControl.h"
#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/SettingsStore.h"
#include "platform/Time.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/services/AppServices.h"
#include "platform/tween/Tween.h"

namespace tb {

namespace {

RideSounds* Sounds() {
    return RideSounds::Current();
}

void ShakeMainCamera(float seconds) {
    if (Camera* cam = Camera::main()) tween::ShakePosition(cam->gameObject(), {1, 1, 1}, seconds);
}

void SetNeedle(int index) {
    if (UIControl::Static) UIControl::Static->neddleIndex = index;
}

// The crash throws the rear part to points given in world coordinates.
tween::Options World() {
    tween::Options o;
    o.local = false;
    return o;
}

bool NitroOn() {
    return NitrousIndicator::Static && NitrousIndicator::Static->isNitrousOn;
}

}  // namespace

void playerBIKEControl::DeclareOperations(OperationTable& t) {
    Behaviour::DeclareOperations(t);
    // These strings are the names given to Invoke, so renaming an operation means changing both
    // places.
    t.Add("bringBikeToGround", &playerBIKEControl::bringBikeToGround);
    t.Add("ResetPlayer", &playerBIKEControl::ResetPlayer);
    t.Add("HideBat", &playerBIKEControl::HideBat);
    t.Add("DisableCoinEffect", &playerBIKEControl::DisableCoinEffect);
    t.Add("EndMagnetPower", &playerBIKEControl::EndMagnetPower);
    t.Add("switchoffmagnet", &playerBIKEControl::switchoffmagnet);
}

float playerBIKEControl::SteeringInput(float accelX, float dt) {
    return PullTowardFullLock(0.75f * accelX, dt);
}

int playerBIKEControl::SelectedBike() const {
    const int n = GameState::Get().SelecetedBikeNo;
    return (n >= 0 && n < static_cast<int>(BikeSpeed.size())) ? n : 0;
}

void playerBIKEControl::OnEnable() {
    BeginRide();
    mainCamera = Camera::main();
    body_ = GetComponent<Rigidbody>();
    collider_ = GetComponent<Collider>();
    health_ = GetComponent<PlayerHealth>();
    if (!particleParent) particleParent = LastNamedContaining(gameObject(), "Effect");
    isDoubleSpeed = 1.0f;
    bikeScript = mainCamera ? mainCamera->GetComponent<BIKECamera>() : nullptr;
    if (bikeScript) bikeScript->targetTrans = thisTrans;
}

void playerBIKEControl::Start() {
    const int bike = SelectedBike();
    carSpeed = BikeSpeed[static_cast<size_t>(bike)];
    PaintBike(static_cast<size_t>(bike));
    isBloodShown = false;
    IsBikerDead = false;
    if (CoinEffect) CoinEffect->SetActive(false);
    if (backAnchor) rearRestPosition_ = backAnchor->localPosition();
    AppServices::SetSleepTimeout(AppServices::kNeverSleep);
}

void playerBIKEControl::Update() {
    if (IsBikerDead) return;
    // DeathStep sets the dead state at the end of an Update, so the throw starts in a later one.
    // Clearing isbikefalldown keeps it from restarting every frame.
    if (currentState == playerstates::Playerdead && isbikefalldown) {
        CrashThrow();
        isbikefalldown = false;
    }
    if (currentState == playerstates::playerLive) {
        // The order matters for the needle: LiveUpdate sets it for plain speed or nitro, and
        // braking in the call after it then overrides that.
        LiveUpdate();
        playerIFixedUpdate();
    }
    if (health_ && health_->health <= 0.f) DeathStep();
}

void playerBIKEControl::LiveUpdate() {
    EaseRear();
    if (isDoubleSpeed == 1.0f) {
        hideNitrousParticle();
        SetNeedle(0);
    } else {
        showNitrousParticle();
    }
}

void playerBIKEControl::showNitrousParticle() {
    ShowNitroEffect();
    if (RideSounds* s = Sounds()) s->SetBoostLoop(true);
    if (UIControl::Static) {
        UIControl::Static->neddleIndex = 2;
        if (UIControl::Static->NitrousParticle) UIControl::Static->NitrousParticle->SetActive(true);
    }
}

void playerBIKEControl::hideNitrousParticle() {
    HideNitroEffect();
    if (RideSounds* s = Sounds()) s->SetBoostLoop(false);
    if (UIControl::Static && UIControl::Static->NitrousParticle)
        UIControl::Static->NitrousParticle->SetActive(false);
}

void playerBIKEControl::playerIFixedUpdate() {
    const float dt = Time::deltaTime();
    thisPosition = thisTrans->position();

    if (UIControl::isBrakesOn) {
        brakeSpeed = kBrakeDivisor;
        SetNeedle(1);
        if (RideSounds* s = Sounds()) s->playBrakeSound();
    } else if (!collisionOccur) {
        brakeSpeed = 1.0f;
    }

    const float a = SteeringInput(Input::acceleration().x, dt);

    SpinWheels(dt);

    const Vector3 velocity{2.f * a * turnSpeed, 0.f, ForwardSpeed(isDoubleSpeed)};
    body_->setVelocity(velocity);
    HoldOnRoad(*body_);

    if (carBody) carBody->setLocalEulerAngles({0, 0, -tilt * velocity.x});

    if (BikeChild) {
        const Vector3 e = BikeChild->localEulerAngles();
        const float x = thisTrans->position().x;
        const float lean = (x > -kLeanCutOff && x < kLeanCutOff) ? -35.f * a : 0.f;
        BikeChild->setLocalRotation(
            Nlerp(BikeChild->localRotation(), EulerToQuaternion({e.x, e.y, lean}), 5.f * dt));
    }
}

void playerBIKEControl::DeathStep() {
    isDoubleSpeed = 1.0f;
    GamePlayController::isGameEnded = true;
    gameEnded.Raise(nullptr);
    ShakeMainCamera(0.6f);
    if (RideSounds* s = Sounds()) s->PlayBIKECrashSound();
    currentState = playerstates::Playerdead;
    if (collider_) collider_->setEnabled(false);
    health_->health = -1.f;
    // Nothing drives the body once the rider is down, so it would keep the speed the live step
    // gave it this frame and the wreck would ride on forever: it stops where it crashed.
    body_->setVelocity(vec3::zero);
    body_->setAngularVelocity(vec3::zero);
    body_->Sleep();
}

void playerBIKEControl::CrashThrow() {
    if (!backAnchor) return;
    const float d = rotateDir;
    // The origin is stored because the second stage of a nitro crash starts 0.3 seconds later and
    // must measure from the same point.
    throwOrigin_ = thisTrans->position();
    GameObject* rear = backAnchor->gameObject();
    // LiveUpdate no longer runs after death, so this flag still tells whether nitro was showing in
    // the last live frame. The rear part then flips up and over instead of sliding aside.
    if (!isUsingNitrous) {
        tween::RotateTo(rear, {0, 50 * d, 70 * d}, 1.f);
        tween::MoveTo(rear, throwOrigin_ + Vector3{10 * d, 0, 40}, 2.f, World());
    } else {
        tween::RotateTo(rear, {180 * d, 0, 0}, 1.f);
        tween::MoveTo(rear, throwOrigin_ + Vector3{10 * d, 15, 40}, 2.f, World());
        Invoke("bringBikeToGround", 0.3f);
    }
}

void playerBIKEControl::bringBikeToGround() {
    if (backAnchor)
        tween::MoveTo(backAnchor->gameObject(), throwOrigin_ + Vector3{0, 90 * rotateDir, 60}, 1.5f, World());
    // Setting this again with the nitro flag cleared lets the next Update run CrashThrow once more
    // through its plain branch, as long as IsBikerDead is not yet set.
    isbikefalldown = true;
    isUsingNitrous = false;
}

void playerBIKEControl::OnTriggerStay(Collider* other) {
    if (!other || !other->enabled()) return;
    GameObject* obj = other->gameObject();
    if (obj->isDestroyed()) return;

    if (obj->TagContains("coin")) {
        CollectCoin(*obj, other);
    } else if (obj->name().find("Magnet") != std::string::npos) {
        Destroy(obj);
        switchOnMagnetPower.Raise(nullptr);
        Invoke("EndMagnetPower",
               magnetPowerTime + static_cast<float>(Prefs::GetInt(StoreKeys::MAGNET_COUNT, 0)));
        if (RideSounds* s = Sounds()) s->PlayPowerPickUp();
    } else if (obj->name().find("InstantNitrous") != std::string::npos) {
        Destroy(obj);
        NitrousIndicator::NitrousCount += 1.0f;
        if (NitrousIndicator::Static) NitrousIndicator::Static->UpdateNitrousDisplay();
        if (RideSounds* s = Sounds()) s->PlayPowerPickUp();
    }
}

void playerBIKEControl::CollectCoin(GameObject& coin, Collider* volume) {
    // The volume may sit on a child of the coin, hence the search upwards. Only the volume is
    // removed here; the coin lives on until its flight reaches the bike.
    if (auto* c = coin.GetComponentInParent<coinControl>()) c->moveToPlayer = true;
    // Switched off at once so a second step in the same frame cannot count it again.
    volume->setEnabled(false);
    Destroy(volume);
    GamePlayController::collectedCoinsCounts += kCoinValue;
    if (CoinEffect) {
        // Cancelling the pending switch-off gives each new coin a full second of effect, where an
        // earlier timer would cut it short.
        CancelInvoke("DisableCoinEffect");
        CoinEffect->SetActive(true);
        Invoke("DisableCoinEffect", 1.f);
    }
}

void playerBIKEControl::OnCollisionEnter(const Collision& c) {
    const GameObject* other = c.gameObject;
    const bool traffic = other && other->TagContains("trafficCar");
    const bool rival = other && other->TagContains("EnemyBiker");
    if (traffic) {
        body_->Sleep();
        body_->setVelocity(vec3::zero);
        body_->setAngularVelocity(vec3::zero);
        thisTrans->setRotation(IdentityRotation());
        collisionOccur = true;
        UIControl::isBrakesOn = true;
        if (NitroOn()) isDoubleSpeed = 1.0f;
        // The damage equals full health, so one traffic crash is fatal; the death itself is
        // handled by Update when it sees the empty health.
        if (health_) health_->ApplyDamage(kTrafficDamage);
        ShakeMainCamera(0.001f);
        if (InGameUIManager::Obj && InGameUIManager::Obj->HurtClip) InGameUIManager::Obj->HurtClip->Play();
    }
    // The bump replaces the bike's speed with a fixed one, so a bike of 8.5 drops to 4 until
    // waitForReset restores it half a second later.
    if (rival) carSpeed = kRivalBumpSpeed;
    // The guard keeps further contacts from restarting the effect while it is still showing.
    if ((rival || traffic) && !isBloodShown) {
        isBloodShown = true;
        StartRoutine("waitToShowBlood", waitToShowBlood());
    }
    StartRoutine("waitForReset", waitForReset());
}

void playerBIKEControl::OnCollisionExit(const Collision&) {
    SettleAfterContact();
}

// Shared by the end of a contact and the timed reset, so it must be harmless to run twice. Waking
// the body undoes the sleep that a traffic contact put it into.
void playerBIKEControl::SettleAfterContact() {
    collisionOccur = false;
    body_->setVelocity(vec3::zero);
    body_->setAngularVelocity(vec3::zero);
    thisTrans->setRotation(IdentityRotation());
    body_->WakeUp();
    UIControl::isBrakesOn = false;
    if (NitroOn()) isDoubleSpeed = NitrousIndicator::kBoostFactor;
}

Routine playerBIKEControl::waitToShowBlood() {
    isBloodShown = true;
    if (initParticalSystem) initParticalSystem->SetActive(true);
    co_await Wait(kBloodSeconds);
    if (initParticalSystem) initParticalSystem->SetActive(false);
    isBloodShown = false;
}

Routine playerBIKEControl::waitForReset() {
    co_await Wait(0.5);
    carSpeed = BikeSpeed[static_cast<size_t>(SelectedBike())];
    co_await Wait(2.0);
    // This comes 2.5 seconds after the contact began and releases the brakes even if no exit event
    // arrived.
    SettleAfterContact();
}

void playerBIKEControl::ResetPlayer() {
    IsBikerDead = false;
    GamePlayController::isGameEnded = false;
    currentState = playerstates::playerLive;
    if (collider_) collider_->setEnabled(true);
    if (health_) health_->health = PlayerHealth::kFullHealth;
    // The bike rides on from the road, not from where the crash threw it: the rear part is back
    // in its place under the rider and upright, the bike upright on its lane at the distance it
    // crashed, and a later crash throws it again.
    CancelInvoke("bringBikeToGround");
    isbikefalldown = true;
    if (backAnchor) {
        tween::Stop(backAnchor->gameObject());
        backAnchor->setLocalPosition(rearRestPosition_);
        backAnchor->setLocalRotation(IdentityRotation());
    }
    back_currentRotation = IdentityRotation();
    thisTrans->setRotation(IdentityRotation());
    if (body_) {
        HoldOnRoad(*body_);
        body_->WakeUp();
    }
}

void playerBIKEControl::HideBat() {
    if (Bat) Bat->SetActive(false);
}

void playerBIKEControl::StopAfterFinish() {
    carSpeed = 0.f;
    wheelSpeed = 1.f;
    turnSpeed = 0.f;
}

void playerBIKEControl::DisableCoinEffect() {
    if (CoinEffect) CoinEffect->SetActive(false);
}

void playerBIKEControl::EndMagnetPower() {
    // Coins listen for this and shrink their pick-up boxes back to the original size.
    switchOFFMagnetPower.Raise(nullptr);
}

void playerBIKEControl::switchoffmagnet() {
    switchOFFMagnetPower.Raise(nullptr);
}

}  // namespace tb
