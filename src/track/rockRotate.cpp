/*
 * Turns the object about its own y axis, then destroys just this component, so the object stays.
 */
#include "track/rockRotate.h"

#include "platform/GameObject.h"
#include "platform/Random.h"

namespace tb {

void rockRotate::Start() {
    const int steps = Random::Range(0, 36);
    transform()->Rotate({0.f, 10.f * static_cast<float>(steps), 0.f}, Space::Self);
    Destroy(this);
}

}  // namespace tb
