#include "platform/input/SteerMixer.h"

#include <algorithm>
#include <cmath>

namespace tb::input {

Vector3 SteerMixer::Step(const SteerFrame& f, const SteeringOptions& o, float dt) {
    if (!f.controllerConnected)
        controllerInUse_ = false;
    else if (f.controllerActivity || o.source == SteerSource::Controller)
        controllerInUse_ = true;
    else if (f.otherActivity)
        controllerInUse_ = false;

    // The made-up lean: held keys first, then the screen's buttons, the stick, the mouse. It is
    // kept gliding even while the sensor steers, so a hand-over never jumps.
    float target = f.keys;
    if (target == 0) target = f.screen;
    if (target == 0) target = f.stick;
    if (target == 0 && f.mouse) target = *f.mouse;
    const float x = tilt_.Step(target, dt);

    const bool sensorChosen = o.source == SteerSource::Automatic || o.source == SteerSource::Tilt;
    if (f.sensor && sensorChosen && !controllerInUse_ && f.keys == 0) {
        Vector3 a = *f.sensor;
        a.x = std::clamp((a.x - o.tiltCenter) * o.tiltSensitivity, -1.f, 1.f);
        return a;
    }
    return {x, 0.f, -std::sqrt(std::max(0.f, 1.f - x * x))};
}

}  // namespace tb::input
