#pragma once
#include <string>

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
    // 1.0 once the classic main menu has given its nitro gift.
    static constexpr const char* GIVE_NITROUS_GIFT = "GiveNitrousGift";
    // Nitro refills bought in the classic store (0-100).
    static constexpr const char* NITROUS_COUNT = "NitrousCount";
    // The longest distance in metres of a classic run.
    static constexpr const char* BEST_DISTANCE = "BestDistance";
    // How often the tilt tutorial was shown.
    static constexpr const char* TILT_PLAY_TIMES = "tiltPlayTimes";

    // 1 once classic bike n (1-5) is bought; bike 0 is free and has no key.
    static std::string BikePurchased(int n) { return "isBIKE" + std::to_string(n) + "Purchased"; }
    // 1 once level n (1-8) of classic world w (1-4) is unlocked.
    static std::string WorldLevel(int world, int n) {
        return "Level" + std::to_string(world) + "_" + std::to_string(n);
    }

    // The player's settings (GameSettings), each written only once the player changes it.
    // How the bike steers: "tilt", "buttons", "keyboard" or "controller"; absent: the device decides.
    static constexpr const char* CONTROL_MODE = "ControlMode";
    // float: the tilt sensor's sensitivity (0.5 to 2) and its sideways reading at the natural hold.
    static constexpr const char* TILT_SENSITIVITY = "TiltSensitivity";
    static constexpr const char* TILT_CENTER = "TiltCenter";
    // float 0 to 1: the volume of the sound effects and of the music, under the sound switch.
    static constexpr const char* SOUND_VOLUME = "SoundVolume";
    static constexpr const char* MUSIC_VOLUME = "MusicVolume";
    // int 0 or 1: the window fills the screen; the frame rate shows in a corner.
    static constexpr const char* FULL_SCREEN = "FullScreen";
    static constexpr const char* SHOW_FPS = "ShowFps";
};

}  // namespace tb
