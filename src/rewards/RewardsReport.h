#pragma once
// What the run report tells of the rewards: the "rewards" object of --report. The pop-ups count
// their openings here and the reward hook the coins it credited.
#include <map>
#include <string>

#include "monetization/AdEnums.h"

namespace tb {

struct RewardsReport {
    static inline std::map<std::string, int> opened;  // pop-up name -> openings
    static inline long long coinsCredited = 0;
    static inline std::map<std::string, long long> coinsByType;  // RewardDescType name -> coins

    static const char* Name(AdEnums::RewardDescType t);
    static void NoteOpened(const std::string& popUp) { ++opened[popUp]; }
    static void NoteCredit(int coins, AdEnums::RewardDescType t) {
        coinsCredited += coins;
        coinsByType[Name(t)] += coins;
    }
    static void Reset() {
        opened.clear();
        coinsCredited = 0;
        coinsByType.clear();
    }
    static std::string Json();
};

}  // namespace tb
