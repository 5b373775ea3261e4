/*
 * Runs the level panel of a classic world by polling. Each frame LevelHandler compares the stored
 * locks with the buttons and switches those that differ, so a change of world or lock shows
 * without being announced. Presses and releases are matched by the name of the object under the
 * pointer, and a chosen level is stored before the spinner's panel opens.
 */
#include "frontend/SubLevelSelection.h"

#include <string>

#include "frontend/levelSelection.h"
#include "level/ClassicWorlds.h"
#include "level/StoreKeys.h"
#include "platform/Input.h"
#include "platform/SettingsStore.h"
#include "platform/services/AppServices.h"

namespace tb {

int SubLevelSelection::CurrentWorld() {
    const classic::World* w = classic::WorldOfScene(levelSelection::levelName);
    return w ? w->number : 0;
}

void SubLevelSelection::Start() {
    for (GameObject* b : UnLockedButton)
        if (b) b->SetActive(false);
}

void SubLevelSelection::LevelHandler() {
    const int w = CurrentWorld();
    // With no classic world chosen the buttons keep their last state.
    if (w == 0) return;
    // The panel is shared by the four worlds: each level shows the state of the world on view, so
    // a level open in one world does not show open in another. (A world's levels never close.)
    for (int n = 1; n <= classic::kLevelsPerWorld; ++n) {
        const bool open = classic::IsLevelUnlocked(w, n);
        const auto i = static_cast<size_t>(n - 1);
        // This runs every frame, so SetActive is called only when the state really changes.
        if (UnLockedButton[i] && UnLockedButton[i]->activeSelf() != open) UnLockedButton[i]->SetActive(open);
        if (LockedButton[i] && LockedButton[i]->activeSelf() == open) LockedButton[i]->SetActive(!open);
    }
}

void SubLevelSelection::Level_Locked_UnLocked() {
    int buttons = 0;
    for (GameObject* b : UnLockedButton)
        if (b) ++buttons;
    // Writes world 1 only and starts at level 2: with eight buttons set, levels 2 to 8 are opened.
    // The count skips empty slots.
    for (int n = 2; n <= buttons; ++n) Prefs::SetInt(StoreKeys::WorldLevel(1, n), 1);
}

void SubLevelSelection::Loaderr() {
    AppServices::ShowActivityIndicator(true);
}

void SubLevelSelection::MouseDown(const Vector3& p) {
    GameObject* g = Pick(p);
    if (!g) return;
    Click();
    const std::string& n = g->name();
    if (n == "BACK")
        SwitchPanel(BIKESelection, panel);
    else if (n == "dayLight" || n == "Sunny")
        PunchButton(g);
}

void SubLevelSelection::MouseUp(const Vector3& p) {
    GameObject* g = Pick(p);
    if (!g) return;
    const std::string& n = g->name();
    // Accepts exactly "UL1" to "UL8". The stored level counts from zero, so "UL3" stores 2.
    if (n.size() == 3 && n.rfind("UL", 0) == 0 && n[2] >= '1' && n[2] <= '8') {
        Prefs::SetInt(StoreKeys::SELECT_LEVEL, n[2] - '1');
        SwitchPanel(LadingSpin, panel);
    } else if (n == "back") {
        if (garageObj) garageObj->SetActive(true);
        SwitchPanel(menuObj, panel);
    } else if (n == "BACK") {
        PunchButton(g);
    }
}

void SubLevelSelection::ScreenUpdate() {
    LevelHandler();
    if (Input::GetKeyUp(KeyCode::Escape)) SwitchPanel(BIKESelection, panel);
}

}  // namespace tb
