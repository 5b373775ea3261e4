/*
 * Takes the reward amounts from AdManager when there is one, else from built-in values, and pays
 * coins through CallbacksController or straight into the wallet.
 */
#include "rewards/RewardAmounts.h"

#include "level/StoreManager.h"
#include "monetization/AdManager.h"
#include "platform/Log.h"
#include "rewards/CallbacksController.h"

namespace tb::rewards {

namespace {
constexpr int kDailyBonus = 1000;
constexpr int kOfflineBonusHour = 200;
}  // namespace

int DailyBonus() {
    return AdManager::instance ? AdManager::instance->DailyBonus : kDailyBonus;
}

int OfflineBonus_Hour() {
    return AdManager::instance ? AdManager::instance->OfflineBonus_Hour : kOfflineBonusHour;
}

int RewardToWatchAnotherVideo() {
    // With no manager the extra is 0, so a claim pays just its own amount.
    return AdManager::instance ? AdManager::instance->RewardToWatchAnotherVideo : 0;
}

const Ad_Configs* Configs() {
    // The manager keeps ownership of the configs: use the pointer at once rather than storing it.
    return AdManager::instance ? AdManager::instance->M_Ad_Configs.get() : nullptr;
}

std::string AddedText(int coins) {
    return std::to_string(coins) + " coins added successfully";
}

void Credit(int coins, AdEnums::RewardDescType why, bool toast) {
    // The hook gets the amount as it is, while the wallet path below skips zero and negative
    // amounts.
    if (CallbacksController::instance)
        CallbacksController::instance->AddCoins(coins, why, AdEnums::RewardType::Coins);
    else if (coins > 0) {
        // Never announce coins that were not paid: without the hook they go to the wallet here.
        log::Info("---- no reward hook in the game: {} coins go to the wallet", coins);
        StoreManager::SET_COINS(AddCapped(StoreManager::GET_COINS(), coins));
    }
    // The toast needs the manager; the payment above does not.
    if (toast && AdManager::instance) AdManager::instance->ShowToast(AddedText(coins));
}

}  // namespace tb::rewards
