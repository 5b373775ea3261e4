#pragma once
// The reward hook: the one point through which the monetization framework hands a reward's
// coins to the game. It credits the garage's wallet in one store write and refreshes every coin
// display on screen, whatever scene is up.
#include "monetization/AdEnums.h"
#include "platform/Behaviour.h"

namespace tb {

class CallbacksController : public Behaviour {
  public:
    static inline CallbacksController* instance = nullptr;

    // The type arguments tell where the reward came from; they do not change the amount.
    void AddCoins(int coins, AdEnums::RewardDescType rewardDescType, AdEnums::RewardType rewardType);
    void AddCoins(int coins);

    void Awake() override;
    void OnDestroy() override;
};

// a + b for amounts of coins, held at the largest int instead of wrapping round.
int AddCapped(int a, int b);

}  // namespace tb
