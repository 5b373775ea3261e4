#include "app/FpsCounter.h"

#include "app/FreeRideScene.h"
#include "level/ClassicWorlds.h"
#include "level/GameSettings.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"

namespace tb {

FpsReadout::Spot FpsCounter::SpotFor(const std::string& scene) {
    // The menu's pages keep the top left for the social buttons and the bottom left free: the
    // readout sits in that bottom corner, below the settings card and the garage's TEST RIDE.
    if (scene == "Menu") return {{0, 0}, {66, 18}};
    // The rides keep their coins and the health and nitro panel in the top left: the readout goes
    // just below them, well above the brake.
    if (scene == "THEME_CITY" || classic::WorldOfScene(scene)) return {{0, 1}, {70, -208}};
    // The free ride's help panel (a fixed 260 x 250 pixels) fills the top left: below it on a short
    // screen too, above the steering arrows.
    if (scene == kFreeRideScene) return {{0, 1}, {70, -330}};
    return {};
}

void FpsCounter::BeginFrame() {
    const bool wanted = GameSettings::showFps();
    if (wanted && !readout_) {
        readout_ = Ref<GameObject>(FpsReadout::Create()->gameObject());
        placedIn_.clear();
    } else if (!wanted && readout_) {
        Destroy(readout_.get());
        readout_ = Ref<GameObject>();
    }
    if (!readout_) return;
    Engine* engine = Engine::Current();
    const std::string& scene = engine ? engine->scenes().activeScene().name : placedIn_;
    if (scene == placedIn_) return;
    placedIn_ = scene;
    if (auto* readout = readout_->GetComponent<FpsReadout>()) readout->MoveTo(SpotFor(scene));
}

}  // namespace tb
