#pragma once
// The player rider's health as the HUD shows it. The rider's health component (PlayerHealth)
// implements it; the HUD finds it on the object tagged "Player".
namespace tb {

class RiderHealth {
  public:
    // 0 to 100.
    virtual float CurrentHealth() const = 0;

  protected:
    ~RiderHealth() = default;
};

}  // namespace tb
