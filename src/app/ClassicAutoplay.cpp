/*
 * Plays through the classic screens by pressing their buttons with the left mouse button, one
 * press per step. Each frame Act first ends an earlier press, then gives way to a ride in
 * progress, and otherwise waits out the step before asking NextButton for a name. NextButton tells
 * the open screen by which named objects it finds, and Tap turns the button's place into a screen
 * point through the stage camera.
 */
#include "app/ClassicAutoplay.h"

#include "app/ClassicScenes.h"
#include "frontend/BIKESelection.h"
#include "frontend/PurchaseItems.h"
#include "frontend/levelSelection.h"
#include "level/ClassicWorlds.h"
#include "level/GameState.h"
#include "level/StoreKeys.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "platform/Time.h"
#include "platform/input/InputSystem.h"

namespace tb {

namespace {

bool Shown(const char* name) {
    return GameObject::Find(name) != nullptr;
}

int Coins() {
    return Prefs::GetInt(StoreKeys::TOTAL_COINS, 0);
}

// The cheapest bike not yet owned that the wallet pays for, or -1.
int NextBikeToBuy() {
    // Stops at the first bike not owned, so -1 means either that none is left or that this one
    // costs too much; later bikes are not tried.
    for (int b = 1; b < BIKESelection::kBikes; ++b)
        if (!BIKESelection::IsOwned(b))
            return Coins() >= BIKESelection::kCosts[static_cast<size_t>(b)] ? b : -1;
    return -1;
}

int BestOwnedBike() {
    int best = 0;
    for (int b = 0; b < BIKESelection::kBikes; ++b)
        if (BIKESelection::IsOwned(b)) best = b;
    return best;
}

}  // namespace

void AddClassicMenuAutoplay(Camera* stageCamera) {
    auto* a = GameObject::Create("ClassicAutoplay")->AddComponent<ClassicAutoplay>();
    a->stage = stageCamera;
}

std::string ClassicAutoplay::NextButton() {
    const ClassicValues& cv = GameState::Get().classic;
    // A world scene: only its end-of-run screen, once its buttons are in.
    if (Shown("EndOfRun")) return Shown("mainmenu") ? "mainmenu" : "";
    if (Shown("MainMenuPanel")) {
        // Counts an arrival once, though this runs again at each step while the panel is up.
        // Coming back from the store is a new arrival: visit 2 with 200 coins goes to the store,
        // visit 3 presses Play.
        if (!inMenu_) {
            inMenu_ = true;
            ++menuVisits_;
            storeDone_ = false;
        }
        return (menuVisits_ % 3 == 2 && Coins() >= 200) ? "Store" : "Play";
    }
    inMenu_ = false;
    if (Shown("StorePanel")) {
        if (!storeDone_) {
            storeDone_ = true;
            // NextBikeToBuy also gives -1 for a thin wallet, so the last bike has to be owned as
            // well.
            const bool allBikes = NextBikeToBuy() < 0 && BestOwnedBike() == BIKESelection::kBikes - 1;
            if (allBikes && Prefs::GetInt(StoreKeys::MAGNET_COUNT, 0) < PurchaseItems::kMaxMagnet &&
                Coins() >= 1000)
                return "BuyMagnet";
            if (Prefs::GetInt(StoreKeys::NITROUS_COUNT, 0) < 5 && Coins() >= 200) return "BuyNitrous";
        }
        return "BackBtn";
    }
    if (Shown("BuyPopUp")) return "YES";
    if (Shown("FreeCoins")) return "BACK";
    if (Shown("BikeChooser")) {
        const int buy = NextBikeToBuy();
        const int target = buy >= 0 ? buy : BestOwnedBike();
        if (cv.BIKEIndex != target) return "next";
        return buy >= 0 ? "buyBIKE" : "play";
    }
    if (Shown("WorldSelection")) {
        // Each ended run moves on one world, wrapping round after the last. One step picks the
        // world, a later one presses play.
        const classic::World& w =
            classic::kWorlds[static_cast<size_t>(cv.runsEnded) % classic::kWorlds.size()];
        return levelSelection::levelName == w.scene ? "play" : w.button;
    }
    if (Shown("LevelSelection")) {
        const classic::World* w = classic::WorldOfScene(levelSelection::levelName);
        return w ? "UL" + std::to_string(classic::UnlockedLevels(w->number)) : "BACK";
    }
    return "";
}

bool ClassicAutoplay::Tap(input::InputSystem& input, const std::string& button) {
    GameObject* b = GameObject::Find(button);
    if (!b || !stage) return false;
    const Vector3 p = stage->WorldToScreenPoint(b->transform()->position());
    at_ = {p.x, p.y};
    input.OnMouseMove(at_, {0, 0});
    input.OnMouseButton(0, true, at_);
    releasePending_ = true;
    log::Info("autoplay: classic {}", button);
    return true;
}

bool ClassicAutoplay::Act(input::InputSystem& input) {
    // Comes before the riding check, so a press that starts a run is still let go, at the point
    // where it went down.
    if (releasePending_) {
        input.OnMouseButton(0, false, at_);
        releasePending_ = false;
        return true;
    }
    // While a run goes on, the riding player has the pointer.
    const bool riding = !Shown("EndOfRun") && Shown("PlayControls");
    if (riding) return false;
    // Unscaled time keeps the steps coming while game time is slowed or stopped.
    wait_ -= Time::unscaledDeltaTime();
    if (wait_ > 0) return true;
    wait_ = stepSeconds;
    const std::string next = NextButton();
    if (!next.empty()) Tap(input, next);
    return true;
}

}  // namespace tb
