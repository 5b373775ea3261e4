#pragma once
// A rival rider's animation: riding, the kick or punch its controller asks for (at most one a
// second), and the fall once its health has run out, after which the whole rival goes.
#include "bike/RiderAnimation.h"

namespace tb {

class BIKE_AI;

class MotorAnimation_AI : public RiderAnimation {
  public:
    static constexpr float kRemoveAfterFall = 1.6f;

    Transform* enemy = nullptr;
    Transform* enemyRoot = nullptr;
    BIKE_AI* bikeScript = nullptr;

    MotorAnimation_AI() : RiderAnimation(Clips::Rival()) {}

    Transform* EnemyAnimationCheck();

    void Start() override;
    void FixedUpdate() override;

  protected:
    // The controller's kick and punch wishes.
    void ClearAttackIntents() override;

  private:
    bool removalQueued_ = false;
};

}  // namespace tb
