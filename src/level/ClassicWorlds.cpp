/*
 * Looks worlds up in the kWorlds table and keeps level progress in the settings store, one key per
 * world and level.
 */
#include "level/ClassicWorlds.h"

#include "level/StoreKeys.h"
#include "platform/SettingsStore.h"

namespace tb::classic {

const World* WorldOfScene(std::string_view scene) {
    for (const World& w : kWorlds)
        if (scene == w.scene) return &w;
    return nullptr;
}

const World* WorldNumbered(int number) {
    for (const World& w : kWorlds)
        if (w.number == number) return &w;
    return nullptr;
}

bool IsLevelUnlocked(int world, int level) {
    const int v = Prefs::GetInt(StoreKeys::WorldLevel(world, level), 0);
    // A key never written reads as 0, which opens level 1 but keeps the later levels locked.
    return level == 1 ? (v == 0 || v == 1) : v == 1;
}

int UnlockedLevels(int world) {
    // Counting stops at the first locked level: with levels 1, 2 and 4 open the result is 2.
    int n = 0;
    while (n < kLevelsPerWorld && IsLevelUnlocked(world, n + 1)) ++n;
    return n;
}

void UnlockLevel(int world, int level) {
    if (level < 2 || level > kLevelsPerWorld || !WorldNumbered(world)) return;
    if (Prefs::GetInt(StoreKeys::WorldLevel(world, level), 0) != 1)
        Prefs::SetInt(StoreKeys::WorldLevel(world, level), 1);
}

}  // namespace tb::classic
