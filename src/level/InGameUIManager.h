#pragma once
// The level controller. For now only the values it shares with the rest of the game.
#include <array>

#include "platform/Behaviour.h"

namespace tb {

class InGameUIManager : public Behaviour {
public:
    static inline bool isFromIngame = false;
    static inline int PlayerRank = 0;
    // Worst finishing position that still clears each level (index CurrentLevel - 1).
    static constexpr std::array<int, 15> LevelRank = {4, 4, 4, 3, 3, 3, 2, 2, 2, 3, 3, 3, 1, 1, 1};
};

}  // namespace tb
