/*
 * Publishes the woken theme through _instance, runs its deferred build once, then leaves active
 * only the finish object that suits the current level.
 */
#include "track/Themes.h"

#include <utility>

#include "level/GameState.h"
#include "platform/GameObject.h"

namespace tb {

GameObject* Themes::FinishFor(int level) const {
    return level < 4 ? LevelComplete_1 : LevelComplete_2;
}

void Themes::Awake() {
    _instance = this;
    // Emptied before the call, so a nested Awake cannot run it again.
    if (whenFirstShown) std::exchange(whenFirstShown, nullptr)();
}

void Themes::Start() {
    GameObject* shown = FinishFor(GameState::Get().CurrentLevel);
    for (GameObject* finish : {LevelComplete_1, LevelComplete_2})
        if (finish) finish->SetActive(finish == shown);
}

void Themes::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

}  // namespace tb
