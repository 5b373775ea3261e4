/*
 * Turns pointer presses into button pictures and releases into actions, both finding their button
 * by the name of the object picked. ScreenUpdate follows the pointer from each press and sets
 * isDrag, which MouseUp consults so that a drag starts nothing. Play and store swap this menu's
 * panel for another, share and more games go through Monetization, and the exit button loads the
 * front-end scene.
 */
#include "frontend/MainMenu.h"

#include "frontend/Monetization.h"
#include "level/StoreKeys.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/SettingsStore.h"
#include "platform/Time.h"
#include "platform/services/AppServices.h"

namespace tb {

void MainMenu::Start() {
    Time::setTimeScale(1.f);
    // The key doubles as the mark that the gift was made: missing or 0 means not yet, and storing
    // 1 keeps later starts from setting NITROUS_GIFT again.
    if (Prefs::GetFloat(StoreKeys::GIVE_NITROUS_GIFT, 0.f) == 0.f) {
        Prefs::SetFloat(StoreKeys::GIVE_NITROUS_GIFT, 1.f);
        Prefs::SetFloat(StoreKeys::NITROUS_GIFT, kNitrousGift);
    }
}

void MainMenu::ScreenUpdate() {
    const Vector2 p = Input::mousePosition();
    if (Input::GetMouseButtonDown(0)) {
        pressedAt_ = p;
        isDrag = false;
    } else if (Input::GetMouseButton(0) && glm::length(p - pressedAt_) > kDragPixels) {
        // Measured straight from the press point: 12 pixels is still a click, 13 a drag. Moving
        // back does not undo it; the flag stays set until the next press.
        isDrag = true;
    }
    if (Input::GetKeyUp(KeyCode::Escape)) AppServices::Quit();
}

void MainMenu::MouseDown(const Vector3& p) {
    GameObject* hit = Pick(p);
    if (!hit) return;
    Click();
    const std::string& n = hit->name();
    if (n == "Play") ShowPicture(menuButtonRenders[0], playTexture, 1);
    if (n == "more") ShowPicture(menuButtonRenders[1], moreTexture, 1);
    if (n == "Share") ShowPicture(menuButtonRenders[2], shareTexture, 1);
    if (n == "Store") ShowPicture(menuButtonRenders[3], storeTexture, 1);
}

void MainMenu::NormalPictures() {
    ShowPicture(menuButtonRenders[0], playTexture, 0);
    ShowPicture(menuButtonRenders[1], moreTexture, 0);
    ShowPicture(menuButtonRenders[2], shareTexture, 0);
    ShowPicture(menuButtonRenders[3], storeTexture, 0);
}

void MainMenu::MouseUp(const Vector3& p) {
    if (isDrag) return;
    NormalPictures();
    GameObject* hit = Pick(p);
    if (!hit) return;
    const std::string& n = hit->name();
    if (n == "Play") {
        SwitchPanel(BIKESelection, menuObj);
    } else if (n == "Store") {
        SwitchPanel(storeObject, menuObj);
    } else if (n == "more" || n == "RateUs") {
        if (!Monetization::ShowMoreGames())
            log::Info("---------- more games: no flow controller in this game yet");
    } else if (n == "Share") {
        if (!Monetization::Share()) log::Info("---------- share: no flow controller in this game yet");
    } else if (n == "exitClassic") {
        if (Engine* e = Engine::Current()) e->scenes().LoadScene(kFrontEndScene);
    }
}

}  // namespace tb
