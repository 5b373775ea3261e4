#pragma once
// The game's reminders: at every start the pending ones are cancelled and a fresh set is
// scheduled from now, one a day for two weeks, each with its own text.
#include <string>
#include <vector>

#include "platform/Behaviour.h"

namespace tb {

class NotificationHandler : public Behaviour {
  public:
    static inline NotificationHandler* Instance = nullptr;
    std::string title;
    std::string content;
    std::vector<std::string> Allnotificaiontexts = DefaultTexts();
    std::vector<int> AllTimervalueinhrs = {24, 48, 72, 96, 120, 144, 168, 192, 216, 240, 264, 288, 312, 336};
    int Timervalueinhrs = 10;
    int Notificationindexvalue = 0;

    // The fourteen reminder texts the game ships with.
    static std::vector<std::string> DefaultTexts();

    // Cancels this game's reminders and schedules the set from the stored first index.
    void ScheduleAll();
    void SetNotifications(const std::string& NotificationType);
    void OpenRewardPage() {}

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace tb
