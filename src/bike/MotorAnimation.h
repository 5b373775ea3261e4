#pragma once
// The player rider's animation: riding, the kick and punch with their one-second lock, the nitro
// pose, the victory pose and the death fall, which marks the rider dead for good a second later.
#include <string>

#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace tb {

class Animation;
class PlayerHealth;

class MotorAnimation : public Behaviour {
  public:
    // Names of the rider's clips in its animation player. The kick clip must be "Kick" and the
    // punch clips "Punch": the hit volumes test the playing clip by those names.
    struct Clips {
        std::string stand = "stand";
        std::string ride = "ride";
        std::string right = "right";
        std::string left = "left";
        std::string back = "back";
        std::string jump = "jump";
        std::string leftPunch = "Punch";
        std::string rightPunch = "PunchRight";
        std::string leftKick = "Kick";
        std::string Nos = "Nos";
        std::string Action = "Action";
    };

    static constexpr float kAttackSeconds = 1.f;
    static constexpr float kDeathSeconds = 1.f;

    Transform* player = nullptr;
    Transform* playerRootAnimation = nullptr;
    Transform* eventPoint = nullptr;
    Transform* hardcrash = nullptr;
    Clips animations;
    Vector3 myPosition{0, 0, 0};
    Quaternion myRotation{1, 0, 0, 0};
    float timer = 0.f;
    float RestTime = 5.0f;
    bool punchEnable = false;
    bool isPlayerDie = false;

    Transform* PlayerAnimations();
    Routine waitForHitAnimation();
    Routine waitForDeadAnimation();

    void Start() override;
    void FixedUpdate() override;

  private:
    void PlayRiderClip(Animation& anim);
    void Attack(Animation& anim, const std::string& clip, float speed, bool logged);
    Animation* Player() const;
};

}  // namespace tb
