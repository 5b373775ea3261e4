#pragma once
// The moves the reward pop-ups make when they open: a panel put at its home and slid in from an
// offset, and buttons popped in from nothing after a wait.
#include "platform/Math.h"

namespace tb {

class GameObject;
class Component;

namespace popup {

// Stops the panel's tweens, puts it at `home` (local) and slides it in from home + offset.
void SlideIn(GameObject* panel, Vector3 home, Vector3 offset, float time);
// Stops the widget's tweens, sets it to full scale and grows it from zero (x and y) after `delay`.
void PopIn(GameObject* widget, float delay, float time = 0.5f);
GameObject* ObjectOf(Component* c);

}  // namespace popup
}  // namespace tb
