/*
 * Keeps the sample coin count in the preferences and gives the pages their helpers for scenes,
 * hooks, texts and pop-ups.
 */
#include "monetization/samples/SampleCoins.h"

#include "monetization/AdManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SettingsStore.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"

namespace tb {

int SampleCoins::Get() {
    return Prefs::GetInt("MyCoins", 100);
}

void SampleCoins::Add(int value) {
    // A first Add(1000) stores 1100, since Get supplies 100 while nothing is saved.
    Prefs::SetInt("MyCoins", Get() + value);
}

std::string SampleCoins::Label() {
    return "Coins:" + std::to_string(Get());
}

void LoadSampleScene(const std::string& name) {
    if (Engine* e = Engine::Current()) e->scenes().LoadScene(name);
}

void ReloadSampleScene() {
    if (Engine* e = Engine::Current()) e->scenes().LoadScene(e->scenes().activeScene().name);
}

void RunSampleActions(AdEnums::PageType page, int level) {
    if (AdManager::instance) AdManager::instance->RunActions(page, level, 0);
}

void SetSampleText(ui::Text* t, const std::string& s) {
    if (t) t->text = s;
}

void SlideIn(GameObject* page, GameObject* part) {
    page->SetActive(true);
    if (!part) return;
    // A drop still running is stopped and the part put back at the origin first, so that reopening
    // mid-drop ends at the resting place and not where the part happened to be.
    tween::Stop(part);
    part->transform()->setLocalPosition({0, 0, 0});
    tween::MoveFrom(part, {0, 1000, 0}, 0.4f, tween::Options::Eased(tween::Ease::Spring));
}

}  // namespace tb
