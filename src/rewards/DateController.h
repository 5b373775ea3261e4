#pragma once
// Keeps when the daily gift and the offline earnings were last shown and tells the time since.
// The times are stored as text: the decimal form of a 64-bit value whose top bit marks a local
// time and whose low 62 bits hold the instant as 100-ns ticks since 0001-01-01 UTC (so the text
// is a negative number). It lives with the monetization controller and survives scene loads.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Behaviour.h"

namespace tb {

class DateController : public Behaviour {
  public:
    static inline DateController* Instance = nullptr;
    static inline const std::string kDailyGiftKey = "DailyGiftLastTime";
    static inline const std::string kOfflineEarningsKey = "OfflineEarningsLastTime";

    struct TimeSpan {
        int64_t Ticks = 0;
        double TotalHours() const;
    };

    // Local wall-clock ticks at the last elapsed-time query of each kind.
    int64_t currentDate_OfflineEarnings = 0;
    int64_t currentDate_DailyGift = 0;

    // Now minus the stored time (negative when the clock was set back); a missing key counts as now.
    TimeSpan GetTimeSpanDifference_DailyGift();
    TimeSpan GetTimeSpanDifference_OfflineEarnings();
    void SetDailyGiftLastTime();
    void SetOfflineEarningLastTime();

    // The stored text of a UTC instant.
    static std::string ToStoredText(int64_t utcTicks);
    // The local wall-clock ticks a stored text stands for; nullopt for text that is not a 64-bit
    // decimal integer or an instant outside the calendar.
    static std::optional<int64_t> FromStoredText(std::string_view text);

    // The first launch: both times start now when the offline time was never stored.
    void FirstLaunch();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    static TimeSpan SinceStored(const std::string& key, int64_t& current);
    static void StoreNow(const std::string& key);
};

}  // namespace tb
