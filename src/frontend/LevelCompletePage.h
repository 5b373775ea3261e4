#pragma once
#include "platform/Behaviour.h"

namespace tb {

// The level-complete page. For now only the running score since the process started.
class LevelCompletePage : public Behaviour {
public:
    static inline int TotalScore = 0;
};

}  // namespace tb
