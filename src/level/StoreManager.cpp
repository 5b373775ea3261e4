/*
 * Keeps the coin wallet and the unlocked-level count in the settings store, and words the notice
 * about saving trouble. Balance changes read the stored value, compute in 64 bits and pass through
 * Saturated before being written back.
 */
#include "level/StoreManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/Log.h"
#include "platform/SettingsStore.h"

namespace tb {

const std::array<std::string, 15> StoreManager::BikeUnlock = {
    "Bike1", "Bike2",  "Bike3",  "Bike4",  "Bike5",  "Bike6",  "Bike7", "Bike8",
    "Bike9", "Bike10", "Bike11", "Bike12", "Bike13", "Bike14", "Bike15"};

void StoreManager::init() {
    // Only a missing key is set to 0; an existing balance is left alone.
    if (!Prefs::HasKey(KEY_COINS)) Prefs::SetInt(KEY_COINS, 0);
}

int StoreManager::GET_COINS() {
    init();
    return Prefs::GetInt(KEY_COINS);
}

void StoreManager::SET_COINS(int coins) {
    Prefs::SetInt(KEY_COINS, coins);
}

namespace {
// The sum must arrive already widened: 2147483000 + 1000 gives 2147484000, which is stored as
// 2147483647 instead of overflowing.
int Saturated(int64_t balance) {
    constexpr int64_t lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    if (balance < lo || balance > hi)
        log::Error("---------- wallet: a balance of {} coins does not fit; it stays at {}", balance,
                   balance < lo ? lo : hi);
    return static_cast<int>(std::clamp(balance, lo, hi));
}
}  // namespace

void StoreManager::ADDCOINS(int coins) {
    SET_COINS(Saturated(int64_t{coins} + GET_COINS()));
}

// An exact balance is enough: 5000 coins pay a price of 5000 and leave 0. With 4999 nothing is
// written and the result is false.
bool StoreManager::CHECK_AND_DEDUCTCOINS(int coins) {
    const int balance = GET_COINS();
    if (balance >= coins) SET_COINS(Saturated(int64_t{balance} - coins));
    return balance >= coins;
}

int StoreManager::GET_LEVELSUNLOCK() {
    return std::max(1, Prefs::GetInt(LEVELS_UNLOCK, 1));
}

std::string StoreManager::StoreNotice() {
    const SettingsStore& store = Prefs::Get();
    // Tested before the health, because a freshly started store can report Ok and the player would
    // then never hear that the old progress was set aside.
    if (const auto* file = dynamic_cast<const SqliteSettingsStore*>(&store);
        file && !file->movedAside().empty())
        return "Saved progress was damaged: it was kept aside and a new one started";
    switch (store.health()) {
        case StoreHealth::Ok:
            return "";
        case StoreHealth::DiskFull:
            return "The disk is full: progress will be saved once there is room";
        case StoreHealth::ReadOnly:
            return "Progress cannot be saved here (read-only): playing without saving";
        case StoreHealth::Busy:
            return "Progress is in use by another program: playing without saving";
        case StoreHealth::Deferred:
            return "Progress could not be saved just now: it is saved at the next try";
        case StoreHealth::Unavailable:
            return "Progress cannot be saved: playing without saving";
    }
    return "";
}

}  // namespace tb
