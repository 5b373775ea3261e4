#pragma once
// The classic level controller. For now only the level counters both screen sets share; they live
// in the level session of the game state.
#include "level/GameState.h"
#include "platform/Behaviour.h"

namespace tb {

class GamePlayController : public Behaviour {
  public:
    static inline int& collectedCoinsCounts = GameState::Get().level.collectedCoinsCounts;
    static inline int& distanceTravelled = GameState::Get().level.distanceTravelled;
    static inline bool& isGameEnded = GameState::Get().level.isGameEnded;
    static inline int& EnemyKilled = GameState::Get().level.EnemyKilled;
    static inline bool& isMissionComplete = GameState::Get().level.isMissionComplete;
};

}  // namespace tb
