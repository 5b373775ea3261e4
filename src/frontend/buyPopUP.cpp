#include "frontend/buyPopUP.h"

#include <string>

#include "frontend/BIKESelection.h"
#include "level/StoreKeys.h"
#include "level/TotalCoins.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "platform/TextMesh.h"

namespace tb {

void buyPopUP::OnEnable() {
    releasesOnly = true;
    ClassicScreen::OnEnable();
    if (costText) costText->text = " " + std::to_string(BIKECost);
}

void buyPopUP::MouseUp(const Vector3& p) {
    const std::string n = NameAt(p);
    if (n == "YES") {
        TotalCoins* wallet = Wallet();
        const int bike = BIKESelection::BIKEIndex;
        // The balance is asked again: it may have changed since the chooser asked.
        if (wallet && bike >= 1 && bike < BIKESelection::kBikes && wallet->getCoinCount() >= BIKECost) {
            StoreTransaction purchase;  // the bike and the coins it costs are stored together
            Prefs::SetInt(StoreKeys::BikePurchased(bike), 1);
            wallet->deductCoins(BIKECost);
            purchase.Commit();
            log::Info("classic bike {} bought for {}", bike, BIKECost);
        }
        SwitchPanel(BIKESelectionMenu, popUp);
    } else if (n == "NO") {
        SwitchPanel(BIKESelectionMenu, popUp);
    }
}

void buyPopUP::ScreenUpdate() {
    if (Input::GetKeyUp(KeyCode::Escape)) SwitchPanel(BIKESelectionMenu, popUp);
}

}  // namespace tb
