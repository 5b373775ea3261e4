#include "bike/PlayerHitToEnemy.h"

#include <algorithm>

#include "bike/BIKECamera.h"
#include "bike/EnemyHealth.h"
#include "bike/MotorAnimation.h"
#include "level/GameState.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/physics/Collider.h"

namespace tb {

void PlayerHitToEnemy::LookUpPlayer() {
    GameObject* bike = GameObject::FindWithTag("Player");
    auto* motor = bike ? bike->GetComponent<MotorAnimation>() : nullptr;
    // A failed search leaves the previous pointer in place, so the later retry cannot lose a rider
    // already found.
    if (motor) player = motor->PlayerAnimations();
}

void PlayerHitToEnemy::Start() {
    LookUpPlayer();
    StartRoutine("FindPlayerBike", FindPlayerBike());
    camPreviousPos = BIKECamera::Static ? BIKECamera::Static->camIndex : 0;
    const int level = GameState::Get().CurrentLevel;
    const int index = std::clamp(level - 1, 0, static_cast<int>(LevelDamageVal.size()) - 1);
    if (index != level - 1) log::Error("---------- no damage for level {}; using level {}", level, index + 1);
    damageAmount = static_cast<float>(LevelDamageVal[static_cast<size_t>(index)]);
}

void PlayerHitToEnemy::FixedUpdate() {
    ArmWhileStriking(player);
}

Routine PlayerHitToEnemy::FindPlayerBike() {
    // The second search covers a bike that was not yet there when Start ran.
    co_await Wait(0.2);
    LookUpPlayer();
}

void PlayerHitToEnemy::OnTriggerEnter(Collider* other) {
    if (!other || !other->gameObject()->CompareTag("EnemyBiker")) return;
    // Once the level is over (the line crossed, the rider down) the fight is too: a kick still
    // swinging then must not count a knock-off the result page has already gone without.
    if (GameState::Get().level.isGameEnded) return;
    const combat::Blow blow = combat::Playing(player);
    if (!blow) return;
    PlayBlowSound(blow);
    GameObject* rival = other->gameObject();
    auto* health = rival->GetComponent<EnemyHealth>();
    if (!health) {
        log::Error("---------- {} is tagged EnemyBiker but has no EnemyHealth", rival->name());
        return;
    }
    health->ApplyDamage(damageAmount);
    combat::ShowBlow(*transform(), *rival->transform(), {1.f, 0.45f, 0.05f, 0.f}, 0.45f);
}

}  // namespace tb
