#pragma once
// The player bike as the level's controller and its finish line steer it. The bike's controller
// (playerBIKEControl) implements it; level code finds it on the placed bike with
// `GetComponent<PlayerRide>()`.
namespace tb {

class PlayerRide {
  public:
    // Back on the bike after a revive: alive, riding, the collider on, full health.
    virtual void ResetPlayer() = 0;
    // Hides the bat the rider carries.
    virtual void HideBat() = 0;
    // Brought to rest a moment after the finish: no forward or sideways speed, the wheels slow.
    virtual void StopAfterFinish() = 0;

  protected:
    ~PlayerRide() = default;
};

}  // namespace tb
