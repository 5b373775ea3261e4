#pragma once
// Calendar instants as 64-bit tick counts (100 ns since 0001-01-01 00:00:00), an encoding fit for
// storing timestamps: a local time is kept as its UTC instant with the top bit set, so it reads
// back correctly after a time-zone change. Time spans are signed tick counts.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tb {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

class TimeSpan {
  public:
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kTicksPerHour = 3600 * kTicksPerSecond;
    static constexpr int64_t kTicksPerDay = 24 * kTicksPerHour;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t ticks) : ticks_(ticks) {}
    static TimeSpan FromSeconds(double s) { return TimeSpan(static_cast<int64_t>(s * kTicksPerSecond)); }
    static TimeSpan FromHours(double h) {
        return TimeSpan(static_cast<int64_t>(h * static_cast<double>(kTicksPerHour)));
    }

    constexpr int64_t ticks() const { return ticks_; }
    double totalSeconds() const { return static_cast<double>(ticks_) / kTicksPerSecond; }
    double totalMinutes() const { return totalSeconds() / 60.0; }
    double totalHours() const { return static_cast<double>(ticks_) / static_cast<double>(kTicksPerHour); }
    double totalDays() const { return static_cast<double>(ticks_) / static_cast<double>(kTicksPerDay); }
    // Whole components, as shown on countdowns ("23:59:59"); negative spans give negative parts.
    int days() const { return static_cast<int>(ticks_ / kTicksPerDay); }
    int hours() const { return static_cast<int>((ticks_ / kTicksPerHour) % 24); }
    int minutes() const { return static_cast<int>((ticks_ / (60 * kTicksPerSecond)) % 60); }
    int seconds() const { return static_cast<int>((ticks_ / kTicksPerSecond) % 60); }

    constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(ticks_ + o.ticks_); }
    constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(ticks_ - o.ticks_); }
    constexpr TimeSpan operator-() const { return TimeSpan(-ticks_); }
    constexpr auto operator<=>(const TimeSpan&) const = default;

  private:
    int64_t ticks_ = 0;
};

class DateTime {
  public:
    static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
    // Ticks from 0001-01-01 to 1970-01-01.
    static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

    constexpr DateTime() = default;
    DateTime(int64_t ticks, DateTimeKind kind);
    // A calendar date and time of day; fields out of range are clamped into the valid range.
    static DateTime FromParts(int year, int month, int day, int hour, int minute, int second,
                              DateTimeKind kind);

    // The wall clock. A test clock, when set, replaces it (so timers can be tested across days).
    static DateTime Now();
    static DateTime UtcNow();
    static void SetTestClock(std::optional<int64_t> utcTicks);

    int64_t ticks() const { return ticks_; }
    DateTimeKind kind() const { return kind_; }
    int year() const;
    int month() const;
    int day() const;
    int hour() const { return static_cast<int>((ticks_ / TimeSpan::kTicksPerHour) % 24); }
    int minute() const { return static_cast<int>((ticks_ / (60 * TimeSpan::kTicksPerSecond)) % 60); }
    int second() const { return static_cast<int>((ticks_ / TimeSpan::kTicksPerSecond) % 60); }

    // Conversions use the machine's current time-zone rules. Unspecified counts as local for
    // ToUniversalTime and as UTC for ToLocalTime, as the usual date libraries do.
    DateTime ToUniversalTime() const;
    DateTime ToLocalTime() const;

    // 64-bit encoding with the kind in the top two bits: bit 62 marks UTC, bit 63 a local time
    // (stored as its UTC instant); the low 62 bits hold the ticks. Local encodings are negative.
    int64_t ToBinary() const;
    static DateTime FromBinary(int64_t data);
    // The decimal text of ToBinary, and its inverse (nullopt for text that is not an integer).
    std::string ToBinaryString() const { return std::to_string(ToBinary()); }
    static std::optional<DateTime> ParseBinaryString(std::string_view text);

    DateTime operator+(TimeSpan s) const { return DateTime(ticks_ + s.ticks(), kind_); }
    DateTime operator-(TimeSpan s) const { return DateTime(ticks_ - s.ticks(), kind_); }
    TimeSpan operator-(const DateTime& o) const { return TimeSpan(ticks_ - o.ticks_); }
    bool operator==(const DateTime& o) const { return ticks_ == o.ticks_; }
    auto operator<=>(const DateTime& o) const { return ticks_ <=> o.ticks_; }

    // "2024-03-01 10:00:00"
    std::string ToString() const;

  private:
    void Civil(int& y, int& m, int& d) const;
    int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace tb
