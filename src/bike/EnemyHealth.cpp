#include "bike/EnemyHealth.h"

#include "bike/BIKECamera.h"
#include "level/GamePlayController.h"
#include "level/InGameUIManager.h"
#include "level/StoreKeys.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "platform/Time.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"

namespace tb {

void EnemyHealth::Awake() {
    health += kHealthPerSelectLevel * static_cast<float>(Prefs::GetInt(StoreKeys::SELECT_LEVEL, 0));
    log::Debug("Enemy Health :{}", health);
    temp = health / 100.f;
    if (HealthBar) HealthBar->setLocalScale({temp, 1, 1});
}

void EnemyHealth::ApplyDamage(float amount) {
    health -= amount;
    if (health <= 0.f) {
        StartRoutine("waitForResetCam", waitForResetCam());
        // Must be raised before CheckTarget, so that the check can see this kill.
        GamePlayController::EnemyKilled += 1;
        if (InGameUIManager* level = InGameUIManager::Obj) level->HurtSound();
        // Stops the overshoot of a last blow, say 5 - 20 = -15, from reaching the bar as a
        // negative scale.
        health = 0.f;
        if (InGameUIManager* level = InGameUIManager::Obj) level->CheckTarget();
        if (auto* body = GetComponent<Collider>()) {
            body->setEnabled(false);
            body->setIsTrigger(true);
        }
    }
    ShowBar();
}

void EnemyHealth::ShowBar() {
    temp = health / 100.f;
    if (!HealthBar) return;
    HealthBar->setLocalScale({temp, 1, 1});
    if (temp <= 0.f) HealthBar->setLocalScale({0, 0, 0});
    if (temp <= 0.5f && HealthBar->childCount() > 0)
        if (auto* fill = HealthBar->GetChild(0)->GetComponent<MeshRenderer>())
            fill->setSharedMaterial(DamageHalth);
}

Routine EnemyHealth::waitForResetCam() {
    slowMotionRunning_ = true;
    if (BIKECamera::Static) BIKECamera::Static->camIndex = 0;
    Time::BeginSlowMotion(this, kSlowMotionScale);
    co_await Wait(kSlowMotionSeconds);
    // Ends this slow motion only: a pause opened meanwhile stays, and so does another rival's.
    Time::EndSlowMotion(this);
    if (BIKECamera::Static) BIKECamera::Static->camIndex = 0;
    slowMotionRunning_ = false;
}

void EnemyHealth::OnDestroy() {
    // A rival taken away in the middle of its slow motion (the scene unloading) must not leave
    // the whole game at half speed: nothing else would ever restore it.
    if (slowMotionRunning_) Time::EndSlowMotion(this);
}

}  // namespace tb
