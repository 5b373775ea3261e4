#pragma once
#include "platform/Behaviour.h"

namespace tb {

// The endless track. For now only the visual theme chosen for the level (CurrentLevel mod 3).
class LoopManager : public Behaviour {
public:
    static inline int ThemeIndex = 0;
};

}  // namespace tb
