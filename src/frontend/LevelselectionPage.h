#pragma once
#include "platform/Behaviour.h"

namespace tb {

// The level selection page. For now only the chosen level, which rides into the level scene.
class LevelselectionPage : public Behaviour {
public:
    static inline int CurrentLevel = 5;  // numbered from 1
};

}  // namespace tb
