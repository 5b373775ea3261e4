/*
 * Fixes the spin's sign on enabling and applies it each frame, so a direction changed meanwhile
 * waits for the next enabling.
 */
#include "monetization/Rotateobject.h"

#include "platform/Time.h"
#include "platform/Transform.h"

namespace tb {

void Rotateobject::OnEnable() {
    directionmodifier = direction == Direction::clockwise ? 1 : -1;
}

void Rotateobject::Update() {
    transform()->Rotate({0, 0, speed * static_cast<float>(directionmodifier) * Time::deltaTime()});
}

}  // namespace tb
