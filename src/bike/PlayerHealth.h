#pragma once
// The rider's health: full at 100, a traffic crash takes 100, a rival's blow a little. When it
// runs out the level-failed page comes up a quarter of a second later.
#include "level/RiderHealth.h"
#include "platform/Behaviour.h"

namespace tb {

class PlayerHealth : public Behaviour, public RiderHealth {
  public:
    static constexpr float kFullHealth = 100.f;
    static constexpr float kFailPageDelay = 0.25f;

    float health = kFullHealth;

    void ApplyDamage(float amount);
    float CurrentHealth() const override { return health; }
    void _Show();

  protected:
    void DeclareOperations(OperationTable& t) override;
};

}  // namespace tb
