/*
 * Sells nitro refills and magnet levels against the classic wallet, with the counts kept in Prefs
 * rather than in this object. MouseDown only gives feedback; the purchase or the way back happens
 * in MouseUp, by the name under the pointer. A purchase checks first, writes inside one
 * StoreTransaction, then has ShowCounts read the stored values back onto the screen.
 */
#include "frontend/PurchaseItems.h"

#include "level/StoreKeys.h"
#include "level/TotalCoins.h"
#include "platform/Input.h"
#include "platform/SettingsStore.h"
#include "platform/TextMesh.h"

namespace tb {

void PurchaseItems::OnEnable() {
    ClassicScreen::OnEnable();
    rayLength = Physics::kInfinity;  // the store's ray has no limit
    ShowCounts();
}

void PurchaseItems::Start() {
    ShowCounts();
}

void PurchaseItems::ShowCounts() {
    if (NitrousCountTxt) NitrousCountTxt->text = std::to_string(Prefs::GetInt(StoreKeys::NITROUS_COUNT, 0));
    const int magnet = Prefs::GetInt(StoreKeys::MAGNET_COUNT, 0);
    // Level 2 shows the first two objects and hides the other two; unset ones are skipped.
    for (int k = 1; k <= kMaxMagnet; ++k)
        if (GameObject* g = MagnetPower[static_cast<size_t>(k - 1)]) g->SetActive(magnet >= k);
}

bool PurchaseItems::BuyNitrous() {
    TotalCoins* wallet = Wallet();
    const int count = Prefs::GetInt(StoreKeys::NITROUS_COUNT, 0);
    // Checked before anything is written, so a refusal changes nothing. At 99 refills one more is
    // sold, at 100 none.
    if (!wallet || wallet->getCoinCount() < NitrousCost || count >= kMaxNitrous) return false;
    {
        StoreTransaction purchase;  // the refill and its coins are stored together
        Prefs::SetInt(StoreKeys::NITROUS_COUNT, count + 1);
        wallet->deductCoins(NitrousCost);
        // Commit comes after both writes, and the block ends the transaction before the counts are
        // read again.
        purchase.Commit();
    }
    ShowCounts();
    return true;
}

bool PurchaseItems::BuyMagnet() {
    TotalCoins* wallet = Wallet();
    const int level = Prefs::GetInt(StoreKeys::MAGNET_COUNT, 0);
    // Level 3 can still become 4; from 4 on the sale is refused.
    if (!wallet || wallet->getCoinCount() < MagnetCost || level > kMaxMagnet - 1) return false;
    {
        StoreTransaction purchase;  // the level and its coins are stored together
        Prefs::SetInt(StoreKeys::MAGNET_COUNT, level + 1);
        wallet->deductCoins(MagnetCost);
        purchase.Commit();
    }
    ShowCounts();
    return true;
}

void PurchaseItems::MouseDown(const Vector3& p) {
    hitObjName = NameAt(p);
    if (hitObjName == "BuyNitrous") {
        Click();
        ShowPicture(BuyNitrousRender, BuyNitrousTexture, 1);
    } else if (hitObjName == "BuyMagnet") {
        Click();
        ShowPicture(BuyMagnetRender, BuyMagnetTexture, 1);
    } else if (hitObjName == "BackBtn") {
        ShowPicture(BackRender, BackTexture, 1);
    }
}

void PurchaseItems::MouseUp(const Vector3& p) {
    // All three are reset because the pointer may come up somewhere other than where it went down.
    ShowPicture(BuyNitrousRender, BuyNitrousTexture, 0);
    ShowPicture(BuyMagnetRender, BuyMagnetTexture, 0);
    ShowPicture(BackRender, BackTexture, 0);
    hitObjName = NameAt(p);
    if (hitObjName == "BuyNitrous")
        BuyNitrous();
    else if (hitObjName == "BuyMagnet")
        BuyMagnet();
    else if (hitObjName == "BackBtn")
        SwitchPanel(mainmenu, Storemenu);
}

void PurchaseItems::ScreenUpdate() {
    if (Input::GetKeyUp(KeyCode::Escape)) SwitchPanel(mainmenu, Storemenu);
}

}  // namespace tb
