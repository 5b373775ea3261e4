#pragma once
// The rider's balance on the wheel bike, as bike games give it: each physics step it steers the
// body's roll rate toward the lean the bike's turn asks for (the lean at which gravity balances
// the turn, tan(lean) = speed x turn rate / g, up to `maxLean`; the turn is the circle the
// steered wheels roll on), upright when going straight or standing. What pushed the roll during the last step
// (gravity, the tyres, bumps) is measured and taken out, so the lean holds without a steady error. A crashed
// rider gets no help.
#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace tb {

class MotorControl;
class Rigidbody;

class BikeLean : public Behaviour {
  public:
    MotorControl* motor = nullptr;  // its wheels' steering sets the lean; its crash flag ends the help
    float maxLean = 48.f;           // degrees
    float response = 7.f;           // per second: how quickly the lean error closes
    float maxRollRate = 3.5f;       // radians per second
    float turnSmoothing = 0.12f;    // seconds over which the turn rate is averaged

    // Degrees, positive leaning right (the right side down).
    float lean() const;
    float targetLean() const { return target_; }

  protected:
    void Start() override;
    void FixedUpdate() override;

  private:
    Rigidbody* body_ = nullptr;
    // 1 / the radius the steered wheels roll on, positive turning right.
    float Curvature() const;
    float turnRate_ = 0;     // radians per second, positive turning right
    float target_ = 0;       // degrees
    float lastSet_ = 0;      // the roll rate set at the last step
    float disturbance_ = 0;  // what the last steps added to the roll rate on their own
    bool haveLast_ = false;
};

}  // namespace tb
