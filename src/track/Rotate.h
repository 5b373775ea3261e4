#pragma once
#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace tb {

// Spins its object about the vertical axis at 100 degrees per second (coins, signs, fans).
class Rotate : public Behaviour {
  public:
    Vector3 angle{0, 0, 0};

    void Start() override;
    void Update() override;
};

}  // namespace tb
