/*
 * Accumulates the turn in a field seeded from the starting rotation, instead of reading the angles
 * back each frame.
 */
#include "track/Rotate.h"

#include "platform/GameObject.h"
#include "platform/Time.h"

namespace tb {

void Rotate::Start() {
    angle = transform()->eulerAngles();
}

void Rotate::Update() {
    angle.y += 100.f * Time::deltaTime();
    transform()->setEulerAngles(angle);
}

}  // namespace tb
