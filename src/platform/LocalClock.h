#pragma once
// The local time the game reads, in one place: the system clock moved by a settable number of
// hours (so a run can stand a day later or earlier than what it stored), or held at one instant
// by tests. A headless run reads a run clock instead: a fixed starting instant advanced by the
// run's unscaled game time, in a zone of no shift, so the same run stores the same times on any
// machine on any day. Instants are counted in 100-nanosecond ticks since 0001-01-01 00:00:00 UTC.
#include <cstdint>
#include <optional>

namespace tb {

class LocalClock {
  public:
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kTicksPerHour = 3600 * kTicksPerSecond;
    static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01 00:00 UTC
    static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;      // 9999-12-31 23:59:59.9999999
    // Where a headless run's clock starts: 2026-01-01 10:00:00.
    static constexpr int64_t kRunClockStart = 639'028'584'000'000'000;

    // Now, as a UTC instant, moved by the offset.
    static int64_t NowUtcTicks();
    // The local wall-clock reading at a UTC instant, by the time zone's rules for that instant.
    static int64_t ToLocalTicks(int64_t utcTicks);
    static int64_t NowLocalTicks() { return ToLocalTicks(NowUtcTicks()); }

    static void SetOffsetHours(double hours) { offsetHours_ = hours; }
    static double offsetHours() { return offsetHours_; }
    // Holds the clock at a UTC instant (the offset still applies); nullopt lets it run again.
    static void Hold(std::optional<int64_t> utcTicks) { held_ = utcTicks; }
    // Reads the run clock from this UTC instant on (local time = UTC); nullopt reads the system
    // clock and the system's time zone again. A held instant still wins over it.
    static void RunFrom(std::optional<int64_t> utcTicks) { runStart_ = utcTicks; }

  private:
    static inline double offsetHours_ = 0;
    static inline std::optional<int64_t> held_;
    static inline std::optional<int64_t> runStart_;
};

}  // namespace tb
