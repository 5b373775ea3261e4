/*
 * Carries the start options into the classic state and writes that state to the report.
 * CheckClassicOptions settles the scene and returns an error text, empty when the options agree.
 * StartClassicWorld then stores the world and level for the scenes to read. WriteReport combines
 * the same state with the saved settings.
 */
#include "app/ClassicStart.h"

#include <string>

#include "app/Application.h"
#include "frontend/BIKESelection.h"
#include "level/ClassicWorlds.h"
#include "level/GameState.h"
#include "level/StoreKeys.h"
#include "platform/Report.h"
#include "platform/SettingsStore.h"

namespace tb {

std::string CheckClassicOptions(Options& o, int level) {
    // Looked up before o.scene may be filled in below, so a start with only --world leaves it null
    // and cannot clash with itself.
    const classic::World* byScene = classic::WorldOfScene(o.scene);
    if (o.world) {
        const classic::World* w = classic::WorldNumbered(*o.world);
        if (o.scene.empty()) o.scene = w->scene;
        if (byScene && byScene != w)
            return "--world " + std::to_string(*o.world) + " is " + w->scene + ", not " + o.scene;
    }
    if ((o.world || byScene) && level > classic::kLevelsPerWorld)
        return "a classic world has levels 1 to " + std::to_string(classic::kLevelsPerWorld);
    return {};
}

bool IsClassicStart(const Options& o) {
    return o.world.has_value() || classic::WorldOfScene(o.scene) != nullptr;
}

void StartClassicWorld(const Options& o) {
    const classic::World* w = o.world ? classic::WorldNumbered(*o.world) : classic::WorldOfScene(o.scene);
    if (w) GameState::Get().classic.levelName = w->scene;
    // The option counts levels from 1 and the store from 0: level 3 is saved as 2. Without the
    // option the saved level stays.
    if (o.level) Prefs::SetInt(StoreKeys::SELECT_LEVEL, *o.level - 1);
}

namespace classic {

// Writes nothing until a classic scene has set played. A scene name that fits no world is reported
// as world 0.
void WriteReport() {
    const ClassicValues& c = GameState::Get().classic;
    if (!c.played) return;
    const World* w = WorldOfScene(c.levelName);
    std::string owned, unlocked;
    for (int b = 0; b < BIKESelection::kBikes; ++b)
        if (BIKESelection::IsOwned(b)) owned += (owned.empty() ? "" : ", ") + std::to_string(b);
    for (const World& each : kWorlds)
        unlocked += (unlocked.empty() ? "" : ", ") + std::to_string(UnlockedLevels(each.number));
    // Nine significant digits are enough to read the same float back.
    char best[32];
    std::snprintf(best, sizeof best, "%.9g", Prefs::GetFloat(StoreKeys::BEST_DISTANCE, 0.f));
    std::string json = "{";
    json += "\"TotalCoins\": " + std::to_string(Prefs::GetInt(StoreKeys::TOTAL_COINS, 0));
    json += ", \"bike_index\": " + std::to_string(c.BIKEIndex);
    json += ", \"bikes_owned\": [" + owned + "]";
    json += ", \"world\": " + std::to_string(w ? w->number : 0);
    json += ", \"level\": " + std::to_string(Prefs::GetInt(StoreKeys::SELECT_LEVEL, 0) + 1);
    json += ", \"levels_unlocked\": [" + unlocked + "]";
    json += ", \"runs_ended\": " + std::to_string(c.runsEnded);
    json += ", \"best_distance\": " + std::string(best);
    json += ", \"last_run\": ";
    if (c.hasLastRun)
        json += "{\"coins\": " + std::to_string(c.lastRunCoins) +
                ", \"distance\": " + std::to_string(c.lastRunDistance) +
                ", \"completed\": " + (c.lastRunCompleted ? "true" : "false") + "}";
    else
        json += "null";
    json += "}";
    Report::SetSection("classic", json);
}

}  // namespace classic
}  // namespace tb
