#pragma once
// Keeps a part of a model pointing away from another part under the same parent (a swingarm
// following its axle): each frame its forward runs along (own position - target's position).
#include "platform/Behaviour.h"

namespace tb {

class RearLookAt : public Behaviour {
  public:
    Transform* target = nullptr;
    void Update() override;
};

}  // namespace tb
