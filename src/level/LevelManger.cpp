/*
 * Each time the component is enabled, compares the chosen classic level name with four gameplay
 * scenes and loads the one that matches exactly. Any other name, including an empty one, loads
 * nothing.
 */
#include "level/LevelManger.h"

#include <array>
#include <string>

#include "level/GameState.h"
#include "platform/Engine.h"
#include "platform/SceneManager.h"

namespace tb {

void LevelManger::OnEnable() {
    static constexpr std::array<const char*, 4> kScenes = {"HighMaidowWayGameplay", "DesertGameplay",
                                                           "CityGameplay", "HighSnowWayGameplay"};
    const std::string& name = GameState::Get().classic.levelName;
    Engine* e = Engine::Current();
    for (const char* scene : kScenes)
        if (name == scene) {
            if (e) e->scenes().LoadScene(scene);
            return;
        }
}

}  // namespace tb
