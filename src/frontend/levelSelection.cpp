/*
 * Turns presses and releases on the world selection into a chosen scene and panel changes. A
 * release goes to ChooseWorld first, which stores the scene name in the shared classic state and
 * switches the preview; other names go on to the panel changes. Start picks the first world, so a
 * scene is set before any tap.
 */
#include "frontend/levelSelection.h"

#include "level/ClassicWorlds.h"
#include "platform/Input.h"
#include "platform/tween/Tween.h"

namespace tb {

void PunchButton(GameObject* button) {
    if (button) tween::PunchScale(button, {1, 1, 0}, 0.3f);
}

void levelSelection::Start() {
    if (garageObj) garageObj->SetActive(false);
    levelName = classic::kFirstWorldScene;
    ShowPreview(0);
}

void levelSelection::ShowPreview(size_t index) {
    // Envoriments must keep the order of kWorlds, since one index reads both: "Maidow" is entry 2
    // and shows Envoriments[2].
    for (size_t i = 0; i < Envoriments.size(); ++i)
        if (Envoriments[i]) Envoriments[i]->SetActive(i == index);
}

bool levelSelection::ChooseWorld(const std::string& button) {
    for (size_t i = 0; i < classic::kWorlds.size(); ++i)
        if (button == classic::kWorlds[i].button) {
            levelName = classic::kWorlds[i].scene;
            ShowPreview(i);
            return true;
        }
    return false;
}

void levelSelection::MouseDown(const Vector3& p) {
    GameObject* g = Pick(p);
    if (!g) return;
    Click();
    hit = g->name();
    // Case matters: "BACK" leaves for the chooser on the press, while "back" leaves for the menu
    // on the release.
    if (hit == "BACK")
        SwitchPanel(BIKESelection, panel);
    else if (hit == "dayLight" || hit == "Sunny")
        PunchButton(g);
}

void levelSelection::MouseUp(const Vector3& p) {
    GameObject* g = Pick(p);
    if (!g) return;
    hit = g->name();
    if (ChooseWorld(hit)) return;
    if (hit == "play") {
        SwitchPanel(subLevels, panel);
    } else if (hit == "back") {
        if (garageObj) garageObj->SetActive(true);
        SwitchPanel(menuObj, panel);
    } else if (hit == "BACK") {
        PunchButton(g);
    }
}

void levelSelection::ScreenUpdate() {
    if (Input::GetKeyUp(KeyCode::Escape)) SwitchPanel(BIKESelection, panel);
}

}  // namespace tb
