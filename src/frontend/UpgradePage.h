#pragma once
#include "platform/Behaviour.h"

namespace tb {

// The garage. For now only the bike the player rides (0-based).
class UpgradePage : public Behaviour {
public:
    static inline int SelecetedBikeNo = 0;
};

}  // namespace tb
