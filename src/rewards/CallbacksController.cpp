/*
 * Adds reward coins to the stored balance, then reports the credit and refreshes the coin
 * displays. The monetization hook and the one-argument overload both end in the full AddCoins.
 */
#include "rewards/CallbacksController.h"

#include <climits>

#include "level/StoreManager.h"
#include "level/UpdateMyCoins.h"
#include "monetization/AdManagerHooks.h"
#include "platform/Log.h"
#include "rewards/RewardsReport.h"

namespace tb {

int AddCapped(int a, int b) {
    // Summed in 64 bits, since int overflow is undefined: 2147483600 + 100 is held at 2147483647.
    const long long sum = static_cast<long long>(a) + b;
    return sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : static_cast<int>(sum);
}

void CallbacksController::Awake() {
    instance = this;
    // Captures nothing and looks the instance up at each call, so it pays whichever controller
    // woke last.
    AdManagerHooks::addCoins = [](int coins, AdEnums::RewardDescType why) {
        if (instance) instance->AddCoins(coins, why, AdEnums::RewardType::Coins);
    };
}

void CallbacksController::OnDestroy() {
    // If a later controller has taken over, the hook serves that one and must stay.
    if (instance != this) return;
    instance = nullptr;
    AdManagerHooks::addCoins = nullptr;
}

void CallbacksController::AddCoins(int coins, AdEnums::RewardDescType rewardDescType,
                                   AdEnums::RewardType rewardType) {
    // A reward never takes coins away.
    if (coins <= 0) {
        log::Info("---- reward of {} coins ignored", coins);
        return;
    }
    StoreManager::SET_COINS(AddCapped(StoreManager::GET_COINS(), coins));
    RewardsReport::NoteCredit(coins, rewardDescType);
    log::Info("---- {} reward coins credited ({}, type {})", coins, RewardsReport::Name(rewardDescType),
              static_cast<int>(rewardType));
    UpdateMyCoins::RefreshAll();
}

void CallbacksController::AddCoins(int coins) {
    AddCoins(coins, AdEnums::RewardDescType::Other, AdEnums::RewardType::Coins);
}

}  // namespace tb
