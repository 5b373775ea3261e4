#pragma once
// The player rider's animation: riding, the kick and punch with their one-second lock, the nitro
// pose, the victory pose and the death fall, which marks the rider dead for good a second later.
#include <string>

#include "bike/RiderAnimation.h"

namespace tb {

class Animation;

class MotorAnimation : public RiderAnimation {
  public:
    static constexpr float kDeathSeconds = 1.f;

    Transform* player = nullptr;
    Transform* playerRootAnimation = nullptr;
    bool isPlayerDie = false;

    MotorAnimation() : RiderAnimation(Clips::Player()) {}

    Transform* PlayerAnimations();
    Routine waitForDeadAnimation();

    void Start() override;
    void FixedUpdate() override;

  protected:
    // The kick and the left punch of the HUD's buttons.
    void ClearAttackIntents() override;

  private:
    void PlayRiderClip(Animation& anim);
    void Attack(Animation& anim, const std::string& clip, float speed, bool logged);
    Animation* Player() const;
};

}  // namespace tb
