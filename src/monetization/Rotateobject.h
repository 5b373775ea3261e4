#pragma once
// A constant spin about the object's forward (z) axis, in degrees per second of game time.
#include "platform/Behaviour.h"

namespace tb {

enum class Direction { clockwise = 0, anticlockwise = 1 };

class Rotateobject : public Behaviour {
  public:
    float speed = 5.f;
    Direction direction = Direction::clockwise;
    int directionmodifier = 1;

    void OnEnable() override;
    void Update() override;
};

}  // namespace tb
