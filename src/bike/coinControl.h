#pragma once
// A coin on the road. For now what the player bike and the level controllers need of it: the
// game-wide magnet flag and the flag that sends a collected coin flying into the bike. Its flight,
// magnet volume and removal arrive with the pick-ups.
#include "platform/Behaviour.h"

namespace tb {

class coinControl : public Behaviour {
  public:
    static inline bool isONMagetPower = false;
    bool moveToPlayer = false;
};

}  // namespace tb
