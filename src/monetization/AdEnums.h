#pragma once
// The framework's enumerations. The controller (AdManager) carries them as its own nested names
// (AdManager::PageType, ...); the values are stored and compared as ints.
#include <array>
#include <functional>

namespace tb {

struct AdEnums {
    enum class PageType : int {
        Menu = 0,
        LvlSelection = 1,
        Upgrade = 2,
        InGame = 3,
        LCPage = 4,  // level complete
        LFPage = 5,  // level failed
        Pause = 6,
        Settings = 7,
        Store = 8,
        Loading = 9,
    };
    static constexpr int kPageTypes = 10;

    enum class Actiontype : int {
        Launch_Ad = 0,
        Menu_Play = 1,
        LvlSelection_Play = 2,
        Upgrade_Play = 3,
        Lvl_Win = 4,
        Lvl_Fail = 5,
        Pause_Home = 6,
        Pause_Click = 7,
        LC_Next = 8,
    };
    static constexpr int kActiontypes = 9;

    // What kind of reward the reward hook is paying.
    enum class RewardType : int {
        WelcomeGift = 0,
        Coins = 1,
        DoubleCoins = 2,
        Resume = 3,
        WatchVideoAgain = 4,
        Gift = 5
    };
    // Which wording a reward pop-up uses for the reason of a reward.
    enum class RewardDescType : int {
        WelcomeGift = 0,
        WatchVideo = 1,
        Sharing = 2,
        Rating = 3,
        Notification = 4,
        Gift = 5,
        Other = 6,
    };

    enum class GameCategory : int {
        Driving = 0,
        Simulation = 1,
        Action = 2,
        Racing = 3,
        Casual = 4,
        Tapping = 5,
        Match3 = 6,
        Other = 7,
    };
    enum class e_publisher : int { Orchardpine = 0, Tallowbrook = 1, Marbleroost = 2, Copperwren = 3 };

    // The advertisement networks of the rotation lists; code 0 is the one the advertisement
    // adapter serves.
    enum class Ad_Type : int { Network0 = 0, Network1 = 1, Network2 = 2, Network3 = 3 };

    // Called once when a rewarded video closes: true when it was watched to its end.
    using RewardVideoCallback = std::function<void(bool rewarded)>;

    // The names of the values, as the log and the run report write them ("" when out of range).
    static const char* Name(PageType p);
    static const char* Name(Actiontype a);
    static const char* Name(GameCategory c);
    static const char* Name(e_publisher p);
};

}  // namespace tb
