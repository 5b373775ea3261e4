/*
 * Starts the opening tweens from a known state, so that reopening a pop-up halfway through a move
 * does not leave it off its place or size.
 */
#include "rewards/PopUpMotion.h"

#include "platform/GameObject.h"
#include "platform/tween/Tween.h"

namespace tb::popup {

void SlideIn(GameObject* panel, Vector3 home, Vector3 offset, float time) {
    if (!panel) return;
    tween::Stop(panel);
    // MoveFrom is given only the start, so the resting place must be set before it; an offset of
    // {0, 1000, 0} starts the panel 1000 above home.
    panel->transform()->setLocalPosition(home);
    tween::MoveFrom(panel, home + offset, time, tween::Options::Eased(tween::Ease::Spring));
}

void PopIn(GameObject* widget, float delay, float time) {
    if (!widget) return;
    tween::Stop(widget);
    widget->transform()->setLocalScale({1, 1, 1});
    tween::ScaleFrom(widget, {0, 0, 1}, time, tween::Options::Eased(tween::Ease::Spring, delay));
}

GameObject* ObjectOf(Component* c) {
    return c ? c->gameObject() : nullptr;
}

}  // namespace tb::popup
