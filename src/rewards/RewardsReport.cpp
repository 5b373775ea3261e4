/*
 * Turns the reward tallies into one JSON object and gives each reward type the label its coins are
 * counted under. NoteCredit() files coins by the label from Name(), and Json() later prints those
 * totals beside two values read from the settings store. The tallies are static, so they add up
 * across pop-ups until Reset() clears them.
 */
#include "rewards/RewardsReport.h"

#include "platform/Report.h"
#include "platform/SettingsStore.h"
#include "rewards/DateController.h"

namespace tb {

const char* RewardsReport::Name(AdEnums::RewardDescType t) {
    switch (t) {
        case AdEnums::RewardDescType::WelcomeGift:
            return "WelcomeGift";
        case AdEnums::RewardDescType::WatchVideo:
            return "WatchVideo";
        case AdEnums::RewardDescType::Sharing:
            return "Sharing";
        case AdEnums::RewardDescType::Rating:
            return "Rating";
        case AdEnums::RewardDescType::Notification:
            return "Notification";
        case AdEnums::RewardDescType::Gift:
            return "Gift";
        case AdEnums::RewardDescType::Other:
            return "Other";
    }
    // Reached only by a value outside the listed enumerators, whose coins then count under
    // "Other".
    return "Other";
}

std::string RewardsReport::Json() {
    // A missing store or an unset key gives a bare null, so a value never saved differs from a
    // saved empty string.
    const auto stored = [](const std::string& key) {
        return Prefs::store() && Prefs::HasKey(key) ? Report::Escape(Prefs::GetString(key))
                                                    : std::string("null");
    };
    std::string open;
    // The comma comes only from the second entry on, so an empty map prints as {}. std::map keeps
    // the names sorted, which makes the order stable.
    for (const auto& [name, n] : opened)
        open += (open.empty() ? "" : ", ") + Report::Escape(name) + ": " + std::to_string(n);
    std::string types;
    for (const auto& [name, n] : coinsByType)
        types += (types.empty() ? "" : ", ") + Report::Escape(name) + ": " + std::to_string(n);
    std::string out = "{";
    out += "\"opened\": {" + open + "}";
    out += ", \"coins_credited\": {\"total\": " + std::to_string(coinsCredited) + ", \"by_type\": {" + types +
           "}}";
    out += ", \"DailyGiftLastTime\": " + stored(DateController::kDailyGiftKey);
    out += ", \"OfflineEarningsLastTime\": " + stored(DateController::kOfflineEarningsKey);
    return out + "}";
}

}  // namespace tb
