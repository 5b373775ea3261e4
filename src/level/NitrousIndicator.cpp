/*
 * Runs the nitro boost and its HUD. While isNitrousOn is set, Update holds the shared speed factor
 * at 1.8 and, with isOnce as a latch, schedules a single UpdateNitrousDisplay. Five seconds later
 * that call returns the factor to 1, clears both flags and redraws the charges.
 */
#include "level/NitrousIndicator.h"

#include <algorithm>
#include <string>

#include "level/RiderHealth.h"
#include "level/StoreKeys.h"
#include "platform/Log.h"
#include "platform/Math.h"
#include "platform/SettingsStore.h"
#include "platform/Time.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace tb {

void NitrousIndicator::DeclareOperations(OperationTable& t) {
    t.Add("UpdateNitrousDisplay", &NitrousIndicator::UpdateNitrousDisplay);
    t.Add("FindPlayer", &NitrousIndicator::FindPlayer);
}

void NitrousIndicator::OnEnable() {
    const float gift = Prefs::GetFloat(StoreKeys::NITROUS_GIFT, 0.f);
    NitrousCount = gift + 1.f;
    log::Info("Nitrous :{}", gift);
    Static = this;
    UpdateNitrousDisplay();
}

void NitrousIndicator::Start() {
    FindPlayer();
    // The level controller places the bike after the HUD has started.
    Invoke("FindPlayer", 0.2f);
}

void NitrousIndicator::FindPlayer() {
    player = GameObject::FindWithTag("Player");
}

void NitrousIndicator::UpdateNitrousDisplay() {
    // Less than one whole charge counts as none: 0.4 becomes 0 and the nitro object is hidden.
    if (NitrousCount < 1.f) {
        NitrousCount = 0.f;
        if (NitroBG) NitroBG->SetActive(false);
    } else if (NitroBG) {
        NitroBG->SetActive(true);
    }
    isNitrousOn = false;
    GameState::Get().isDoubleSpeed = 1.f;
    isOnce = false;
    boostEndsAt_ = -1.f;
    ChangeTextValue(NitrousCount);
}

float NitrousIndicator::BoostLeft() const {
    if (boostEndsAt_ < 0.f) return 0.f;
    // The scheduled reset can run slightly after the end time, so the difference is kept from
    // going below 0.
    return std::max(0.f, boostEndsAt_ - Time::time());
}

void NitrousIndicator::ChangeTextValue(float countNumber) {
    if (countDown) countDown->text = std::to_string(mathf::RoundToInt(countNumber));
}

void NitrousIndicator::timerDone() {
    if (scaler) tween::RotateTo(scaler, {0, 0, 180}, 0.3f);
    tween::Options opt;
    opt.ease = tween::Ease::EaseInOutBack;
    tween::MoveTo(gameObject(), {-20, 0, 0}, 1.f, opt);
}

void NitrousIndicator::destroyTimer(Object*, const EventArgs&) {
    Destroy(gameObject());
}

void NitrousIndicator::Update() {
    if (isNitrousOn) {
        GameState::Get().isDoubleSpeed = kBoostFactor;
        if (!isOnce) {
            // Drops a reset still pending from before, which would otherwise cut the new boost
            // short.
            CancelInvoke("UpdateNitrousDisplay");
            isOnce = true;
            Invoke("UpdateNitrousDisplay", kBoostSeconds);
            boostEndsAt_ = Time::time() + kBoostSeconds;
        }
    }
    // Health runs from 0 to 100 and the fill from 0 to 1, so 45 health fills 0.45 of the bar.
    if (player && PlayerHealthBar)
        if (auto* h = player->GetComponent<RiderHealth>())
            PlayerHealthBar->fillAmount = h->CurrentHealth() / 100.f;
}

void NitrousIndicator::OnDestroy() {
    // Clears the shared pointer only if it still points here, so a newer display stays registered.
    if (Static == this) Static = nullptr;
}

}  // namespace tb
