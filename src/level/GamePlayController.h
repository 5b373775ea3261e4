#pragma once
// The older level controller. For now only the level counters both generations share.
#include "platform/Behaviour.h"

namespace tb {

class GamePlayController : public Behaviour {
  public:
    static inline int collectedCoinsCounts = 0;
    static inline int distanceTravelled = 0;
    static inline bool isGameEnded = false;
    static inline int EnemyKilled = 0;
    static inline bool isMissionComplete = false;

    // What either level controller does when its level scene starts.
    static void ResetLevelCounters() {
        collectedCoinsCounts = 0;
        EnemyKilled = 0;
        isGameEnded = false;
        isMissionComplete = false;
    }
};

}  // namespace tb
