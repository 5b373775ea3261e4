#pragma once
// The wallet of the main front end ("STORECOINS") and the garage's bike keys and prices.
#include <array>
#include <string>

namespace tb {

class StoreManager {
  public:
    static inline const std::string KEY_COINS = "STORECOINS";
    static inline const std::string LEVELS_UNLOCK = "LEVELSUNLOCK";
    static inline const std::string ISPLAYING_SOUND = "IsPlayingSound";

    static const std::array<std::string, 15> BikeUnlock;
    static constexpr std::array<int, 15> BikeCost = {0,       5000,    10000,   15000,   25000,
                                                     35000,   45000,   60000,   75000,   850000,
                                                     1000000, 1150000, 1250000, 1350000, 1500000};

    static void init();
    static int GET_COINS();
    static void SET_COINS(int coins);
    // The balance stops at the ends of the int range (with a log line) rather than wrapping round.
    static void ADDCOINS(int coins);
    static bool CHECK_AND_DEDUCTCOINS(int coins);

    // The number of unlocked levels; a stored value below 1 (which would lock every level) reads as 1.
    static int GET_LEVELSUNLOCK();

    // What the player is told when progress cannot be saved normally; empty while it can.
    static std::string StoreNotice();
};

}  // namespace tb
