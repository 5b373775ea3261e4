/*
 * Renews the set of reminders as soon as the handler awakes. ScheduleAll walks two parallel lists,
 * texts and delays, and passes each pair to SetNotifications through member fields; what was
 * scheduled is noted in the run report.
 */
#include "monetization/NotificationHandler.h"

#include <random>

#include "monetization/MonetizationReport.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "platform/services/AppServices.h"
#include "platform/services/LocalNotifications.h"

namespace tb {

// Paired by position with AllTimervalueinhrs: the first text is due after 24 hours, the eighth
// after 192. Moving a text therefore changes its day.
std::vector<std::string> NotificationHandler::DefaultTexts() {
    return {
        "Your bike is warmed up and the highway is waiting. Ride!",
        "Rivals are taking over your road. Kick them off!",
        "A fresh stack of coins lies on the highway. Go grab it!",
        "Nitro tanks are full. Time to burn some asphalt!",
        "The garage has a new ride waiting for your coins.",
        "Your daily gift is ready. Come and collect it!",
        "A full week without a brawl? The rivals think you're scared.",
        "Close calls pay extra. Show the traffic who rules the road!",
        "The next level is still locked. Only you can open it.",
        "The city lights are on and the race is starting. Join in!",
        "Punch, kick, boost: the rivals are ready for a rematch.",
        "Your magnet misses you. So do all those coins.",
        "Legends don't park their bikes. Back on the road!",
        "Two weeks off the throttle. The highway wants you back!",
    };
}

void NotificationHandler::Awake() {
    Instance = this;
    ScheduleAll();
}

void NotificationHandler::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void NotificationHandler::ScheduleAll() {
    NotificationService* service = NotificationService::Current();
    // Cleared before the service check, so a run without a service reports an empty list.
    MonetizationReport::notificationsScheduled.clear();
    if (!service) {
        log::Info("---- no notification service here: no reminders");
        return;
    }
    MonetizationReport::notificationsDelivery = service->delivery();
    if (Prefs::GetInt("Stopnotification", 0) == 1) Prefs::SetInt("Notificationtimerindex", 0);
    // Each reminder gets a new random identifier, so without this each start would add another set
    // beside the old one.
    service->CancelAll();
    const int first = Prefs::GetInt("Notificationtimerindex", 0);
    // The index picks both text and delay. With fourteen of each, a stored 12 schedules just the
    // reminders at 312 and 336 hours, a negative value starts at 0, and 14 or more schedules none.
    for (int k = std::max(0, first); k < static_cast<int>(Allnotificaiontexts.size()); ++k) {
        if (k >= static_cast<int>(AllTimervalueinhrs.size())) break;
        Notificationindexvalue = k;
        Timervalueinhrs = AllTimervalueinhrs[static_cast<size_t>(k)];
        content = Allnotificaiontexts[static_cast<size_t>(k)];
        SetNotifications("General");
    }
    if (service->delivery() == "file-only")
        log::Info("---- {} reminders kept in the schedule file but not delivered here",
                  MonetizationReport::notificationsScheduled.size());
}

// Takes its input from content and Timervalueinhrs, which the caller sets first; the argument is
// not read.
void NotificationHandler::SetNotifications(const std::string& /*NotificationType*/) {
    NotificationService* service = NotificationService::Current();
    if (!service) return;
    // Identifiers only need to differ; they do not come from the game's seeded generator, so the
    // rest of a seeded run draws the same numbers as before.
    static std::mt19937 ids{std::random_device{}()};
    LocalNotification n;
    n.id = std::uniform_int_distribution<int>(0, 2147483646)(ids);
    n.delayHours = Timervalueinhrs;
    title = AppServices::productName();
    n.title = title;
    n.message = " " + content;
    service->Schedule(n);
    MonetizationReport::notificationsScheduled.push_back(Timervalueinhrs);
}

}  // namespace tb
