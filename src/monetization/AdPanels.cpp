/*
 * Opens and closes two panels, and switches the game to full screen until a stored flag says that
 * is done. Each panel registers itself in a static pointer on Awake and starts hidden. The native
 * card requests an advertisement when it opens without one, and the answer goes through the
 * main-thread queue before it touches the card.
 */
#include "monetization/AdPanels.h"

#include "level/GameSettings.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "platform/services/AppServices.h"
#include "platform/services/MainThread.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"

namespace tb {

void AdBreakPopHandler::Awake() {
    Instance = this;
    Close();
}

void AdBreakPopHandler::OnDestroy() {
    // A newer panel may have registered since, so only the one still registered clears the
    // pointer.
    if (Instance == this) Instance = nullptr;
}

void AdBreakPopHandler::Open() {
    log::Info("---- AdBreakPop Open");
    IsOpened = true;
    gameObject()->SetActive(true);
}

void AdBreakPopHandler::Close() {
    log::Info("---- AdBreakPop Close");
    IsOpened = false;
    gameObject()->SetActive(false);
}

void NativeAdHandler::Awake() {
    Instance = this;
    gameObject()->SetActive(false);
}

void NativeAdHandler::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void NativeAdHandler::Open() {
    log::Info("------- NativeAdHandler Open");
    gameObject()->SetActive(true);
    ads::AdNetwork* n = ads::AdNetwork::Current();
    // An advertisement loaded earlier stays on the card and is shown again without a new request.
    if (ad || !n) return;
    Ref<NativeAdHandler> self(this);
    n->Load(ads::Format::Native, "", [self](ads::CreativePtr a, const std::string& error) {
        MainThreadDispatcher::Post([self, a, error] {
            // The card may be destroyed while the request is out, so the reference is tested again
            // when the answer arrives.
            if (!self) return;
            if (!a) {
                log::Error("Native ad failed to load with error: {}", error);
                return;
            }
            log::Info("Native ad loaded.");
            self->Fill(a);
        });
    });
}

// Leaves visibility alone: an answer that comes after Close fills the hidden card for the next
// Open.
void NativeAdHandler::Fill(const ads::CreativePtr& a) {
    ad = a;
    if (NativeAdImg && !a->frames.empty()) NativeAdImg->texture = a->frames.front();
    if (HeadingTxt) HeadingTxt->text = a->title;
    if (DescriptionTxt) DescriptionTxt->text = a->body;
}

void NativeAdHandler::Close() {
    log::Info("------- NativeAdHandler Close");
    gameObject()->SetActive(false);
}

void NativeAdHandler::Click() {
    if (ad && !ad->link.empty()) AppServices::OpenURL(ad->link);
}

void FullScreenController::DeclareOperations(OperationTable& t) {
    t.Add("EnterFullScreen", &FullScreenController::EnterFullScreen);
}

void FullScreenController::Start() {
    if (Prefs::GetInt("EnableFullScreen", 0) != 0) return;
    AppServices::SetFullScreen(false);
    Invoke("EnterFullScreen", 1.0f);
}

void FullScreenController::EnterFullScreen() {
    // Through the settings, so their page shows it and applying them later keeps it.
    GameSettings::SetFullScreen(true);
    // Written only after the switch, so a run that ends within the first second tries again next
    // time.
    Prefs::SetInt("EnableFullScreen", 1);
}

}  // namespace tb
