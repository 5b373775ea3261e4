/*
 * Keeps the prompt hidden from Awake until Open is called through the static pointer, and notes
 * each opening in the report. The update button builds the store address from the running
 * application's own identifier, then closes the prompt.
 */
#include "monetization/UpdatePopHandler.h"

#include "monetization/MonetizationReport.h"
#include "monetization/PublisherLinks.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/services/AppServices.h"

namespace tb {

void UpdatePopHandler::Awake() {
    Instance = this;
    gameObject()->SetActive(false);
}

void UpdatePopHandler::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void UpdatePopHandler::Open() {
    log::Info("---- update prompt Open");
    MonetizationReport::updatePromptOpened = true;
    gameObject()->SetActive(true);
}

void UpdatePopHandler::Close() {
    gameObject()->SetActive(false);
}

void UpdatePopHandler::UpdateClick() {
    AppServices::OpenURL(publisher::StoreDetails(AppServices::identifier()));
    Close();
}

}  // namespace tb
