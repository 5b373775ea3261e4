#pragma once
// Desktop stand-in for tilting a phone: a held key leans the "device" over like a turning wrist
// (slow start, slow finish, no overshoot), reaching full tilt about kFullTiltSeconds after the key
// went down and coming back to level the same way once it is released. The lean speeds up evenly
// and brakes evenly to stop on the target; the result depends only on the sequence of frame
// lengths (replays come out the same).
namespace tb::input {

class TiltEmulator {
  public:
    static constexpr float kFullTiltSeconds = 0.3f;

    // target: -1 (left held), 0 (none or both), +1 (right held). Returns the tilt in -1..1.
    float Step(float target, float dt);
    float value() const { return x_; }
    void Reset() { x_ = v_ = 0; }

  private:
    float x_ = 0, v_ = 0;
};

}  // namespace tb::input
