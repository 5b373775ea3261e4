#pragma once
// A rival rider's health: more of it on harder levels of the classic level selection, a bar above
// the rider that shrinks with every blow and changes colour at half, and the knock-off itself:
// counted for the level objective, the hurt sound, and a moment of half-speed game time.
#include "platform/Behaviour.h"
#include "platform/render/Material.h"

namespace tb {

class EnemyHealth : public Behaviour {
  public:
    static constexpr float kBaseHealth = 100.f;
    static constexpr float kHealthPerSelectLevel = 100.f;
    static constexpr float kSlowMotionScale = 0.5f;
    static constexpr float kSlowMotionSeconds = 0.4f;

    float health = kBaseHealth;
    Transform* HealthBar = nullptr;
    float temp = 1.f;
    MaterialPtr DamageHalth;

    void ApplyDamage(float amount);
    Routine waitForResetCam();

    void Awake() override;

  protected:
    void OnDestroy() override;

  private:
    void ShowBar();
    bool slowMotionRunning_ = false;
};

}  // namespace tb
