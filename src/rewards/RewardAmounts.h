#pragma once
// What the reward pop-ups read from the monetization controller, with its built-in values while
// there is none, and the toast and reward hook they all call.
#include <string>

#include "monetization/AdEnums.h"

namespace tb {

class Ad_Configs;

namespace rewards {

int DailyBonus();
int OfflineBonus_Hour();
int RewardToWatchAnotherVideo();
const Ad_Configs* Configs();  // nullptr without a controller
// Credits the coins through the reward hook and announces them in a toast.
void Credit(int coins, AdEnums::RewardDescType why, bool toast);
std::string AddedText(int coins);

}  // namespace rewards
}  // namespace tb
