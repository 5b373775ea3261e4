#pragma once
// The entrance of a classic button or panel: it slides in from one side (or scrolls to its
// place) when shown, and may take itself away again a moment after.
#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace tb {

enum class ButtonTween {
    inGameEndScroller = 0,
    slideToLeftSide = 1,
    slideToRightSide = 2,
    bringToTop = 3,
    bringToDown = 4
};

class tweens : public Behaviour {
  public:
    static constexpr float kSeconds = 1.f;
    ButtonTween buttonTween = ButtonTween::slideToLeftSide;
    Vector3 startPos{0, 0, 0};
    bool canDisableOnComplete = false;

    void tweenComplete();
    void lateDisable();

    void OnEnable() override;
    void OnDisable() override;

  protected:
    void DeclareOperations(OperationTable& t) override;
};

}  // namespace tb
