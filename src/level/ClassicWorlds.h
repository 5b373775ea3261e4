#pragma once
// The four worlds of the classic screens, eight levels each: the world buttons, the scene each
// one loads, the number its progress keys use and the look of its road; and the unlocked levels
// as the settings store keeps them.
#include <array>
#include <string_view>

namespace tb::classic {

struct World {
    const char* button;  // the world's button on the world selection
    const char* scene;   // the world's level scene
    int number;          // w of the "Level" + w + "_" + n keys
    int theme;           // the road's look: 0 city, 1 desert, 2 country, 3 snow
};

inline constexpr std::array<World, 4> kWorlds = {{
    {"Highway", "HighSnowWayGameplay", 1, 3},
    {"SimpleCity", "CityGameplay", 2, 0},
    {"Maidow", "HighMaidowWayGameplay", 3, 2},
    {"Desert", "DesertGameplay", 4, 1},
}};
inline constexpr int kLevelsPerWorld = 8;
// The world selection starts on this world.
inline constexpr const char* kFirstWorldScene = "HighSnowWayGameplay";

// The world of a scene name, or nullptr.
const World* WorldOfScene(std::string_view scene);
// The world with this number (1-4), or nullptr.
const World* WorldNumbered(int number);

// Level 1 of every world counts as unlocked at 0 or 1; levels 2-8 when their key is 1.
bool IsLevelUnlocked(int world, int level);
// How many of the world's levels are unlocked, counting on from level 1.
int UnlockedLevels(int world);
// Unlocks level n (2-8) of the world; nothing for other levels.
void UnlockLevel(int world, int level);

}  // namespace tb::classic
