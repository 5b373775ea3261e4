#pragma once
#include "platform/Behaviour.h"

namespace tb {

// Gives a scenery object a random heading (a multiple of 10 degrees) once, then removes itself,
// so copies of one rock or tree do not all look the same way.
class rockRotate : public Behaviour {
  public:
    void Start() override;
};

}  // namespace tb
