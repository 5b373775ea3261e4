/*
 * Enables one offer's animation per opening and animates it with OfferPulse, keeping the turn in
 * GameState so that it outlives the page.
 */
#include "frontend/StorePage.h"

#include <cmath>
#include <string>

#include "frontend/Monetization.h"
#include "level/StoreManager.h"
#include "platform/Time.h"
#include "platform/ui/Text.h"

namespace tb {

void StorePage::Start() {
    if (coinsValue) coinsValue->text = std::to_string(StoreManager::GET_COINS());
}

void StorePage::Open() {
    Show();
    for (Behaviour* a : AllAnims)
        if (a) a->setEnabled(false);
    // With three players the openings show 0, 1, 2, then 3 wraps to 0. An empty list enables
    // nothing.
    if (RandNo >= static_cast<int>(AllAnims.size())) RandNo = 0;
    if (RandNo < static_cast<int>(AllAnims.size()) && AllAnims[static_cast<size_t>(RandNo)])
        AllAnims[static_cast<size_t>(RandNo)]->setEnabled(true);
    RandNo += 1;
}

void StorePage::BuyOffer() {
    Monetization::Toast(kNotOnSale);
}

void OfferPulse::OnEnable() {
    t_ = 0;
}

void OfferPulse::Update() {
    t_ += Time::unscaledDeltaTime();
    // Swings between 0.94 and 1.06 about every 1.6 seconds.
    const float s = 1.f + 0.06f * std::sin(t_ * 4.f);
    transform()->setLocalScale({s, s, 1});
}

void OfferPulse::OnDisable() {
    transform()->setLocalScale({1, 1, 1});
}

}  // namespace tb
