#pragma once
// The settings-store keys the game reads and writes besides the wallet's own three
// (StoreManager::KEY_COINS, LEVELS_UNLOCK and ISPLAYING_SOUND), each written once here so that
// every screen that uses a key uses the same text.
namespace tb {

struct StoreKeys {
    // 1 once the menu scene has given the one-time coin gift.
    static constexpr const char* ONCE_COINS_GIVEN = "OnceCoinsGiven";
    // The balance of the classic screens' wallet.
    static constexpr const char* TOTAL_COINS = "TotalCoins";
    // Index 0-7 of the level chosen inside a world of the classic level selection.
    static constexpr const char* SELECT_LEVEL = "SelectLevel";
    // Magnet upgrade level bought in the classic store: seconds added to each magnet pick-up.
    static constexpr const char* MAGNET_COUNT = "MagnetCount";
    // Nitro charges given once by the classic main menu; every level starts with this + 1.
    static constexpr const char* NITROUS_GIFT = "NitrousGift";
};

}  // namespace tb
