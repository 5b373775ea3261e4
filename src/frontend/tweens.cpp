/*
 * Slides an object into its resting place each time it is enabled, from an offset chosen by
 * buttonTween. The tween's completion may then schedule lateDisable, which hides the object;
 * disabling stops the tween and restores the resting place.
 */
#include "frontend/tweens.h"

#include "platform/GameObject.h"
#include "platform/tween/Tween.h"

namespace tb {

void tweens::DeclareOperations(OperationTable& t) {
    t.Add("lateDisable", &tweens::lateDisable);
}

void tweens::OnEnable() {
    // The resting place is read afresh on each enable, so OnDisable has to put it back: otherwise
    // an object hidden in mid-slide would take its halfway point as its new rest.
    startPos = transform()->localPosition();
    tween::Options opt = tween::Options::Eased(tween::Ease::EaseInOutBack);
    opt.onComplete = [this] { tweenComplete(); };
    if (buttonTween == ButtonTween::inGameEndScroller) {
        tween::MoveTo(gameObject(), {0, 0, 0}, kSeconds, opt);
        return;
    }
    Vector3 jump{0, 0, 0};
    switch (buttonTween) {
        case ButtonTween::slideToLeftSide:
            jump = {-20.f, 0, 0};
            break;
        case ButtonTween::slideToRightSide:
            jump = {20.f, 0, 0};
            break;
        case ButtonTween::bringToTop:
            jump = {0, 40.f, 0};
            break;
        case ButtonTween::bringToDown:
            jump = {0, -40.f, 0};
            break;
        case ButtonTween::inGameEndScroller:
            break;
    }
    // The offset turns with the object: at a quarter turn about z, {-20, 0, 0} becomes {0, -20,
    // 0}.
    transform()->setLocalPosition(startPos + transform()->localRotation() * jump);
    tween::MoveTo(gameObject(), startPos, kSeconds, opt);
}

void tweens::tweenComplete() {
    if (canDisableOnComplete) Invoke("lateDisable", 1.5f);
}

void tweens::lateDisable() {
    transform()->setLocalPosition(startPos);
    gameObject()->SetActive(false);
}

void tweens::OnDisable() {
    tween::Stop(gameObject());
    transform()->setLocalPosition(startPos);
}

}  // namespace tb
