/*
 * Runs the classic bike chooser around one shared index, BIKEIndex. Opening the screen or stepping
 * to another bike refreshes the models first, then the texts and buttons. Pointer releases become
 * actions by the name of the object hit, and the arrow keys reach the same steps through
 * ScreenUpdate. Buying only hands a price to the confirmation panel; no coins move here.
 */
#include "frontend/BIKESelection.h"

#include "frontend/buyPopUP.h"
#include "level/StoreKeys.h"
#include "level/TotalCoins.h"
#include "platform/Input.h"
#include "platform/SettingsStore.h"
#include "platform/TextMesh.h"

namespace tb {

// Bike 0 needs no stored purchase. The range test comes before the lookup, so a key is built only
// for bikes 1 to 5 and any other number counts as not owned.
bool BIKESelection::IsOwned(int bike) {
    return bike == 0 || (bike > 0 && bike < kBikes && Prefs::GetInt(StoreKeys::BikePurchased(bike), 0) == 1);
}

void BIKESelection::Start() {
    isBike_BtnClick = false;
}

void BIKESelection::OnEnable() {
    ClassicScreen::OnEnable();
    // The index is put in range before showBIKEINFO uses it to read the text tables.
    if (BIKEIndex < 0 || BIKEIndex >= kBikes) BIKEIndex = 0;
    // Back from the world selection, the bike shows again.
    if (garageObj) garageObj->SetActive(true);
    ShowModel();
    showBIKEINFO();
}

void BIKESelection::ShowModel() {
    for (size_t i = 0; i < BIKEMeshObjs.size(); ++i)
        if (BIKEMeshObjs[i]) BIKEMeshObjs[i]->SetActive(static_cast<int>(i) == BIKEIndex);
}

void BIKESelection::showBIKEINFO() {
    const auto i = static_cast<size_t>(BIKEIndex);
    if (headingText) headingText->text = kHeadings[i];
    if (BIKESpeedDisplayText) BIKESpeedDisplayText->text = kSpeeds[i];
    if (BIKEPriceDisplayText) BIKEPriceDisplayText->text = kPrices[i];
    const bool owned = IsOwned(BIKEIndex);
    if (playButton) playButton->SetActive(owned);
    if (buyButton) buyButton->SetActive(!owned);
}

void BIKESelection::showNextBIKE() {
    const int n = BIKEMeshObjs.empty() ? kBikes : static_cast<int>(BIKEMeshObjs.size());
    BIKEIndex = (BIKEIndex + 1) % n;
    ShowModel();
    showBIKEINFO();
}

void BIKESelection::showPreviousBIKE() {
    const int n = BIKEMeshObjs.empty() ? kBikes : static_cast<int>(BIKEMeshObjs.size());
    // Adding n first keeps the sum from going negative: from bike 0 of 6, (0 + 6 - 1) % 6 gives 5,
    // where -1 % 6 would stay -1 in C++.
    BIKEIndex = (BIKEIndex + n - 1) % n;
    ShowModel();
    showBIKEINFO();
}

void BIKESelection::purchaseBIKEs() {
    if (BIKEIndex < 1 || BIKEIndex >= kBikes || IsOwned(BIKEIndex)) return;
    const int price = kCosts[static_cast<size_t>(BIKEIndex)];
    const TotalCoins* wallet = Wallet();
    if (!wallet || wallet->getCoinCount() < price) return;
    // The price is set before the panel is shown, so it is already there when the confirmation
    // opens. A wallet holding exactly the price gets this far.
    buyPopUP::BIKECost = price;
    SwitchPanel(buyPopUp, BIKESelectionMenu);
}

void BIKESelection::BackToMenu() {
    SwitchPanel(menuObj, BIKESelectionMenu);
}

void BIKESelection::MouseDown(const Vector3& p) {
    if (Pick(p)) Click();
}

void BIKESelection::MouseUp(const Vector3& p) {
    const std::string n = NameAt(p);
    if (n == "next" && !isBike_BtnClick) {
        showNextBIKE();
    } else if (n == "previous" && !isBike_BtnClick) {
        showPreviousBIKE();
    } else if (n == "play") {
        // The showcase goes off along with the chooser; OnEnable switches it back on.
        if (garageObj) garageObj->SetActive(false);
        SwitchPanel(loadingLevelObj, BIKESelectionMenu);
    } else if (n == "buyBIKE") {
        purchaseBIKEs();
    } else if (n == "back") {
        BackToMenu();
    } else if (n == "freeCoins") {
        SwitchPanel(freeCoinsObj, BIKESelectionMenu);
    }
}

void BIKESelection::ScreenUpdate() {
    if (Input::GetKeyUp(KeyCode::Escape)) BackToMenu();
    // The keyboard steps through the bikes too.
    if (Input::GetKeyDown(KeyCode::RightArrow)) showNextBIKE();
    if (Input::GetKeyDown(KeyCode::LeftArrow)) showPreviousBIKE();
}

}  // namespace tb
