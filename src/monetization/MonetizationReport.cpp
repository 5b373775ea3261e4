/*
 * Builds the run report's monetization object as text from two sources read at the moment of the
 * call: the live controller with its configuration, and the static fields that other code fills
 * in. It changes nothing, so it can be called repeatedly. A missing controller or configuration
 * gives fallback values, and each key is written either way.
 */
#include "monetization/MonetizationReport.h"

#include "monetization/AdManager.h"
#include "monetization/XMLReader.h"
#include "platform/Report.h"
#include "platform/services/AppServices.h"

namespace tb {

std::string MonetizationReport::Json() {
    const AdManager* m = AdManager::instance;
    // Null without a controller or while the controller has no configuration, so it is tested
    // separately from m below.
    const Ad_Configs* c = m ? m->M_Ad_Configs.get() : nullptr;
    int mg = 0;
    // Counts the slots that hold a picture, not the list's length: three slots with one still
    // empty give 2.
    if (m)
        for (const auto& slot : m->MgImgList) mg += slot ? 1 : 0;
    const auto flag = [](bool b) { return std::string(b ? "true" : "false"); };
    std::string pages;
    for (const auto& [name, n] : pageCounts)
        pages += (pages.empty() ? "" : ", ") + Report::Escape(name) + ": " + std::to_string(n);
    std::string shown;
    for (const std::string& t : toasts) shown += (shown.empty() ? "" : ", ") + Report::Escape(t);
    std::string out = "{";
    out += "\"SessionCount\": " + std::to_string(m ? m->SessionCount : 0);
    out += ", \"IsXmlDataLoaded\": " + flag(XMLReader::Instance && XMLReader::Instance->IsXmlDataLoaded);
    out += ", \"LiveVersion\": " + Report::Escape(c ? c->LiveVersion : "-1");
    // Without a configuration LiveVersion reads "-1", while LocalVersion falls back to the running
    // application's own version.
    out += ", \"LocalVersion\": " + Report::Escape(c ? c->LocalVersion : AppServices::version());
    // An unquoted null keeps "never started" distinct from a start at 0 seconds.
    out += ", \"menu_load_started_s\": " + (menuLoadStartedAt ? Report::Number(*menuLoadStartedAt) : "null");
    out += ", \"update_prompt_opened\": " + flag(updatePromptOpened);
    out += ", \"menu_ad_picture\": " + flag(m && m->MenuAdTexture);
    out += ", \"exit_ad_picture\": " + flag(m && m->ExitAdTexture);
    out += ", \"mg_pictures\": " + std::to_string(mg);
    out += ", \"page_counts\": {" + pages + "}";
    out += ", \"toasts\": [" + shown + "]";
    out += ", \"menu_ad_shown\": " + flag(menuAdShown);
    out += ", \"exit_popup_opened\": " + std::to_string(exitPopupOpened);
    out += ", \"share_count\": " + std::to_string(shareCount);
    std::string followed;
    for (const std::string& s : socialFollowed)
        followed += (followed.empty() ? "" : ", ") + Report::Escape(s);
    out += ", \"social_followed\": [" + followed + "]";
    std::string hours;
    for (const int h : notificationsScheduled) hours += (hours.empty() ? "" : ", ") + std::to_string(h);
    out += ", \"notifications_scheduled\": [" + hours + "]";
    out += ", \"notifications_delivery\": " +
           (notificationsDelivery.empty() ? std::string("null") : Report::Escape(notificationsDelivery));
    return out + "}";
}

}  // namespace tb
