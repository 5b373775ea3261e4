#pragma once
// A rival rider's hit volume, on a limb that moves with its clips: the player bike it starts to
// overlap while the rival plays "Kick" or "Punch" loses a little health.
#include "bike/HitVolume.h"

namespace tb {

class EnemyHitToPlayer : public HitVolume {
  public:
    // The direct child of a rival's root that holds its rider's animation player.
    static constexpr const char* kRiderObjectName = "Tallguy-on-honda-cbr_animated-FBX";
    static constexpr float kDefaultDamage = 2.0f;

    float damageAmountToPlayer = kDefaultDamage;
    Transform* enemyAnim = nullptr;

    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter(Collider* other) override;

  private:
    void FindRider();
};

}  // namespace tb
