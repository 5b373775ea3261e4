#pragma once
// The player rider's hit volume, on a limb that moves with the rider's clips: a rival it starts
// to overlap while the rider plays "Kick" or "Punch" takes one blow of the level's damage.
#include <array>

#include "bike/HitVolume.h"

namespace tb {

class PlayerHitToEnemy : public HitVolume {
  public:
    // Damage per blow by level, level 1 first: rivals also get tougher through their health.
    static constexpr std::array<int, 15> kLevelDamage = {50, 50, 50, 40, 40, 30, 30, 30,
                                                         25, 25, 25, 20, 20, 15, 15};

    float damageAmount = 50.f;
    Transform* player = nullptr;
    int camPreviousPos = 0;
    std::array<int, 15> LevelDamageVal = kLevelDamage;

    Routine FindPlayerBike();

    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter(Collider* other) override;

  private:
    void LookUpPlayer();
};

}  // namespace tb
