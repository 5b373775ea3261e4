/*
 * Acts on releases by the name under the pointer: one swaps back to the chooser, the other asks
 * Monetization for its games screen and merely logs a refusal.
 */
#include "frontend/freeCoinsADpromotion.h"

#include "frontend/Monetization.h"
#include "platform/Log.h"

namespace tb {

void freeCoinsADpromotion::OnEnable() {
    releasesOnly = true;
    ClassicScreen::OnEnable();
}

void freeCoinsADpromotion::MouseUp(const Vector3& p) {
    const std::string n = NameAt(p);
    if (n == "BACK") {
        SwitchPanel(BIKESelectionMenu, panel);
    } else if (n == "Download") {
        if (!Monetization::ShowMoreGames())
            log::Info("---------- more games: no flow controller in this game yet");
    }
}

}  // namespace tb
