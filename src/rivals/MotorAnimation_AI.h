#pragma once
// A rival rider's animation: riding, the kick or punch its controller asks for (at most one a
// second), and the fall once its health has run out, after which the whole rival goes.
#include <string>

#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace tb {

class Animation;
class BIKE_AI;

class MotorAnimation_AI : public Behaviour {
  public:
    // Names of the rider's clips. The kick clip must be "Kick" and the punch clip "Punch": the
    // hit volumes test the playing clip by those names.
    struct Clips {
        std::string stand = "stand";
        std::string ride = "ride";
        std::string right = "right";
        std::string left = "left";
        std::string back = "back";
        std::string jump = "jump";
        std::string leftPunch = "PunchLeft";
        std::string rightPunch = "Punch";
        std::string leftKick = "Kick";
        std::string Nos = "Nos";
    };

    static constexpr float kAttackSeconds = 1.f;
    static constexpr float kRemoveAfterFall = 1.6f;

    Transform* enemy = nullptr;
    Transform* enemyRoot = nullptr;
    Transform* eventPoint = nullptr;
    Transform* hardcrash = nullptr;
    Clips animations;
    BIKE_AI* bikeScript = nullptr;
    Vector3 myPosition{0, 0, 0};
    Quaternion myRotation{1, 0, 0, 0};
    float timer = 0.f;
    float RestTime = 5.0f;
    bool punchEnable = false;

    Transform* EnemyAnimationCheck();
    Routine waitForHitAnimation();

    void Start() override;
    void FixedUpdate() override;

  private:
    void Attack(Animation& anim, const std::string& clip);
    bool removalQueued_ = false;
};

}  // namespace tb
