#pragma once
// Decides, frame by frame, which device steers and what tilt the game reads: the accelerometer
// (centred and scaled to the player's hold), or a lean made up from held keys, on-screen steering
// buttons, a controller's stick or the mouse. A controller that is in use keeps the tilt sensor
// out until the player deliberately turns to something else (a key, a touch, a click) or the
// controller goes away. Device-free, so the rules can be tested without hardware.
#include <optional>

#include "platform/Input.h"
#include "platform/Math.h"
#include "platform/input/TiltEmulator.h"

namespace tb::input {

struct SteerFrame {
    float keys = 0;                   // -1, 0 or +1 from the held steering keys
    float screen = 0;                 // the on-screen steering buttons, -1..1
    float stick = 0;                  // the controller's stick, after its dead zone
    std::optional<float> mouse{};     // while the mouse steers (right button held), -1..1
    std::optional<Vector3> sensor{};  // the accelerometer in g (landscape), where there is one
    bool controllerConnected = false;
    bool controllerActivity = false;  // its stick is off centre or a button is held
    bool otherActivity = false;       // a key went down, a touch began or a mouse button was pressed
};

class SteerMixer {
  public:
    // The device tilt the game reads this frame.
    Vector3 Step(const SteerFrame& frame, const SteeringOptions& options, float dt);
    bool controllerInUse() const { return controllerInUse_; }

  private:
    TiltEmulator tilt_;
    bool controllerInUse_ = false;
};

}  // namespace tb::input
