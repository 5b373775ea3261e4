#pragma once
// The animation core of the player's rider (MotorAnimation) and a rival's (MotorAnimation_AI):
// the table of clip names, the fields both declare, and an attack: its clip cross-faded in and
// a one-second lock during which no further attack starts.
#include <string>
#include <utility>

#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace tb {

class Animation;

// Names of a rider's clips in its animation player. The kick clip must be "Kick" and the punch
// played by a rider's attack "Punch": the hit volumes test the playing clip by those names.
struct RiderClips {
    std::string stand = "stand";
    std::string ride = "ride";
    std::string right = "right";
    std::string left = "left";
    std::string back = "back";
    std::string jump = "jump";
    std::string leftPunch;
    std::string rightPunch;
    std::string leftKick = "Kick";
    std::string Nos = "Nos";
    std::string Action = "Action";  // the victory pose (the player's rider only)

    // The player's rider punches with its left glove, a rival with its right.
    static RiderClips Player() { return WithPunches("Punch", "PunchRight"); }
    static RiderClips Rival() { return WithPunches("PunchLeft", "Punch"); }

  private:
    static RiderClips WithPunches(std::string left, std::string right) {
        RiderClips c;
        c.leftPunch = std::move(left);
        c.rightPunch = std::move(right);
        return c;
    }
};

class RiderAnimation : public Behaviour {
  public:
    using Clips = RiderClips;

    static constexpr float kAttackSeconds = 1.f;
    static constexpr float kAttackClipSpeed = 1.75f;

    Transform* eventPoint = nullptr;
    Transform* hardcrash = nullptr;
    Clips animations;
    Vector3 myPosition{0, 0, 0};
    Quaternion myRotation{1, 0, 0, 0};
    float timer = 0.f;
    float RestTime = 5.0f;
    bool punchEnable = false;  // an attack's lock: set for kAttackSeconds after it starts

    // The lock of an attack: when it ends, the attack intents that started it are cleared.
    Routine waitForHitAnimation();

  protected:
    explicit RiderAnimation(Clips clips) : animations(std::move(clips)) {}
    // Cross-fades to an attack clip at `speed` and starts the lock.
    void Attack(Animation& anim, const std::string& clip, float speed);
    // Cross-fades to `clip` played at `speed`.
    static void FadeTo(Animation& anim, const std::string& clip, float speed, float seconds);
    // The intents of the attack that has just ended.
    virtual void ClearAttackIntents() = 0;
};

}  // namespace tb
