#pragma once
#include "platform/Behaviour.h"

namespace tb {

class GameObject;

// One road piece of a theme's pool. Its trigger object asks the track for the next piece when the
// player rides through it; the track switches it back on every time the piece is moved ahead.
class Trackpiece : public Behaviour {
  public:
    GameObject* Triggerobj = nullptr;
};

}  // namespace tb
