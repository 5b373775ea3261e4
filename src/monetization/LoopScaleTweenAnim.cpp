/*
 * Each enable cancels a pending start, resets the scale to 1 and schedules StartAnim by name,
 * which stops the object's tweens and scales towards the target with the chosen loop type.
 */
#include "monetization/LoopScaleTweenAnim.h"

#include "platform/GameObject.h"

namespace tb {

void LoopScaleTweenAnim::DeclareOperations(OperationTable& table) {
    table.Add("StartAnim", &LoopScaleTweenAnim::StartAnim);
}

void LoopScaleTweenAnim::OnEnable() {
    CancelInvoke("StartAnim");
    transform()->setLocalScale({1, 1, 1});
    Invoke("StartAnim", _delay);
}

void LoopScaleTweenAnim::StartAnim() {
    tween::Stop(gameObject());
    transform()->setLocalScale({1, 1, 1});
    tween::ScaleTo(gameObject(), {_xx, _yy, 1}, _time, tween::Options::Eased(_easetype, 0, _looptype));
}

}  // namespace tb
