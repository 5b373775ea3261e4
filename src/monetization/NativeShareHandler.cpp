/*
 * Shares the store link on request and reports the outcome as a toast. The latest handler to awake
 * owns both Instance and the hook through which the controller's side reaches it.
 */
#include "monetization/NativeShareHandler.h"

#include "monetization/AdManager.h"
#include "monetization/AdManagerHooks.h"
#include "monetization/MonetizationReport.h"
#include "monetization/PublisherLinks.h"
#include "platform/Log.h"
#include "platform/services/AppServices.h"
#include "platform/services/ShareSheet.h"

namespace tb {

void NativeShareHandler::Awake() {
    Instance = this;
    // The hook looks Instance up when it is called instead of capturing this handler, so it holds
    // no pointer of its own.
    AdManagerHooks::nativeShareLink = [] {
        if (Instance) Instance->NativeShareLink();
    };
}

void NativeShareHandler::OnDestroy() {
    // A handler that has been replaced must not clear the hook its successor installed.
    if (Instance != this) return;
    Instance = nullptr;
    AdManagerHooks::nativeShareLink = nullptr;
}

std::string NativeShareHandler::ShareText(const std::string& url) {
    return "All New Exciting Game\n" + url;
}

void NativeShareHandler::NativeShareLink() {
    appUrl = publisher::StoreDetails(AppServices::identifier());
    const ShareSheet::Result r = ShareSheet::Share(AppServices::productName(), ShareText(appUrl));
    // A copied link counts as a share too; only a failure does not.
    if (r != ShareSheet::Result::Failed) ++MonetizationReport::shareCount;
    AdManager* m = AdManager::instance;
    if (!m) return;
    if (r == ShareSheet::Result::Copied)
        m->ShowToast("Store link copied - paste it to share");
    else if (r == ShareSheet::Result::Failed)
        m->ShowToast("Could not share the link");
}

}  // namespace tb
