/*
 * Decides when the advertisement adapter starts. Start launches the consent routine, which either
 * uses the stored answer or opens the form. Stored or fresh consent leads through ConsentGiven to
 * StartAdapter, and a delayed call may reach StartAdapter as well; its flag lets only the first
 * arrival do the work.
 */
#include "monetization/GDPRAndATT.h"

#include "monetization/AD_Wrapper.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"

namespace tb {

namespace {
constexpr const char* kConsentKey = "GDPRConsent";
}

void GDPRAndATT::Awake() {
    Instance = this;
    if (ConsentForm) ConsentForm->SetActive(false);
}

void GDPRAndATT::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void GDPRAndATT::DeclareOperations(OperationTable& t) {
    // Invoke refers to the method by this name, so it must match the string used in Start.
    t.Add("StartAdapter", &GDPRAndATT::StartAdapter);
}

void GDPRAndATT::Start() {
    if (firstLoadOption == FirstLoadOption::ATT)
        log::Error("Select GDPR option as you are on android (ATT is for IOS only)");
    else
        StartRoutine("ConsentRoutine", ConsentRoutine());
    if (!use_AdsFlowControl) Invoke("StartAdapter", 3.0f);
}

Routine GDPRAndATT::ConsentRoutine() {
    co_await NextFrame();
    if (Prefs::GetInt(kConsentKey, 0) == 1) {
        ConsentGiven();
        co_return;
    }
    // The form is required until the player has answered it once.
    if (Prefs::HasKey(kConsentKey)) {
        log::Info("advertising consent was declined: only non-personalised advertisements");
        co_return;
    }
    if (!ConsentForm) {
        log::Error("consent form is not in the first scene: consent not asked");
        co_return;
    }
    log::Info("asking for advertising consent");
    answered_ = false;
    ConsentForm->SetActive(true);
    if (autoAccept) Accept();
}

bool GDPRAndATT::formOpen() const {
    return ConsentForm && ConsentForm->activeSelf();
}

void GDPRAndATT::Accept() {
    // Counts only the first answer while the form is open, so a second press cannot overwrite the
    // stored choice.
    if (answered_ || !formOpen()) return;
    answered_ = true;
    ConsentForm->SetActive(false);
    Prefs::SetInt(kConsentKey, 1);
    ConsentGiven();
}

void GDPRAndATT::Decline() {
    if (answered_ || !formOpen()) return;
    answered_ = true;
    ConsentForm->SetActive(false);
    // Writing 0 still creates the key, and the HasKey test then keeps the form from opening at the
    // next start.
    Prefs::SetInt(kConsentKey, 0);
    log::Info("advertising consent declined: only non-personalised advertisements");
}

void GDPRAndATT::ConsentGiven() {
    log::Info("GDPR Consent Provided");
    // Routines and delayed calls by name are separate: the 1 s start goes by its own routine.
    StartRoutine("StartAfterConsent", [](GDPRAndATT* self) -> Routine {
        // self is a parameter, so it is copied into the coroutine frame; a capture would stay in
        // the temporary lambda, which is gone by the time the wait ends.
        co_await Wait(1.0);
        self->StartAdapter();
    }(this));
}

void GDPRAndATT::StartAdapter() {
    if (isInitializationDone) return;
    isInitializationDone = true;
    log::Info("Initializing Advertiser...");
    if (AD_Wrapper::instance) AD_Wrapper::instance->InitializeADS();
}

}  // namespace tb
