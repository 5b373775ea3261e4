#pragma once
// A slide-in: each time its object is shown it goes back to the home it had when first shown and
// moves in from a side. A widget moves in its parent's space, any other object in world space.
#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/tween/Tween.h"

namespace tb {

enum class eMOVE_MODE { Up = 0, Down = 1, Left = 2, Right = 3 };

class MoveTweenAnim : public Behaviour {
  public:
    eMOVE_MODE _moveMode = eMOVE_MODE::Up;
    float moveTime = 0.5f;
    float moveDelay = 0.f;
    float defaultValue = 1000.f;
    Vector3 _InitialPosition{0, 0, 0};  // (0, 0, 0): not recorded yet
    tween::Ease tweenType = tween::Ease::Spring;

    void OnEnable() override;

    // The start of a slide toward `at` for a mode and distance.
    static Vector3 StartFrom(eMOVE_MODE mode, Vector3 at, float distance);
};

}  // namespace tb
