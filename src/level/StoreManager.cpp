#include "level/StoreManager.h"

#include "platform/SettingsStore.h"

namespace tb {

const std::array<std::string, 15> StoreManager::BikeUnlock = {
    "Bike1", "Bike2",  "Bike3",  "Bike4",  "Bike5",  "Bike6",  "Bike7", "Bike8",
    "Bike9", "Bike10", "Bike11", "Bike12", "Bike13", "Bike14", "Bike15"};

void StoreManager::init() {
    if (!Prefs::HasKey(KEY_COINS)) Prefs::SetInt(KEY_COINS, 0);
}

int StoreManager::GET_COINS() {
    init();
    return Prefs::GetInt(KEY_COINS);
}

void StoreManager::SET_COINS(int coins) {
    Prefs::SetInt(KEY_COINS, coins);
}

void StoreManager::ADDCOINS(int coins) {
    SET_COINS(coins + GET_COINS());
}

bool StoreManager::CHECK_AND_DEDUCTCOINS(int coins) {
    const int balance = GET_COINS();
    if (balance >= coins) SET_COINS(balance - coins);
    return balance >= coins;
}

}  // namespace tb
