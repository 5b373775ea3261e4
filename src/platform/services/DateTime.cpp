/*
 * Converts between tick counts, calendar dates, local and UTC time, and the 64-bit form used for
 * storage. Calendar work goes through a day count relative to 1970, while zone offsets come from
 * the C library's time functions. A local value is turned into UTC by ToBinary and back into local
 * time by FromBinary, so a round trip applies the zone rules in force at each moment. The test
 * clock is process-wide state, set and read without a lock, and both Now and UtcNow follow it.
 */
#include "platform/services/DateTime.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace tb {

namespace {

// kMaxTicks is below 2^62, so a valid tick count fits under this mask and leaves the two flag bits
// free.
constexpr int64_t kTicksMask = 0x3FFF'FFFF'FFFF'FFFF;
constexpr uint64_t kLocalFlag = 0x8000'0000'0000'0000ULL;
constexpr uint64_t kUtcFlag = 0x4000'0000'0000'0000ULL;

std::optional<int64_t>& TestClock() {
    static std::optional<int64_t> c;
    return c;
}

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day at the very end: January 1970 belongs
    // to year 1969 here.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01 the era is 4 and doe is 135080, so 584388 + 135080 - 719468 gives 0.
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // mp counts months from March = 0, so 10 and 11 are January and February of the next civil
    // year.
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(static_cast<int64_t>(yoe) + era * 400 + (m <= 2));
}

int64_t ClampTicks(int64_t t) {
    return std::clamp<int64_t>(t, 0, DateTime::kMaxTicks);
}

// Seconds the local clock is ahead of UTC at a UTC instant, by the current zone rules.
int64_t OffsetAtUtc(int64_t utcTicks) {
    const auto t =
        static_cast<std::time_t>((utcTicks - DateTime::kUnixEpochTicks) / TimeSpan::kTicksPerSecond);
    std::tm local{};
    if (!localtime_r(&t, &local)) return 0;
    // Reading the local fields back as if they were UTC leaves the offset: with a clock one hour
    // ahead the result is 3600.
    return static_cast<int64_t>(timegm(&local)) - static_cast<int64_t>(t);
}

// The same for a local wall-clock reading; ambiguous or skipped hours resolve as mktime does.
int64_t OffsetAtLocal(int64_t localTicks) {
    const auto t =
        static_cast<std::time_t>((localTicks - DateTime::kUnixEpochTicks) / TimeSpan::kTicksPerSecond);
    std::tm wall{};
    if (!gmtime_r(&t, &wall)) return 0;
    // gmtime_r leaves this at 0, which would make mktime assume standard time; -1 makes it work
    // out daylight saving itself.
    wall.tm_isdst = -1;
    const std::time_t utc = mktime(&wall);
    if (utc == static_cast<std::time_t>(-1)) return OffsetAtUtc(localTicks);
    return static_cast<int64_t>(t) - static_cast<int64_t>(utc);
}

}  // namespace

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : ticks_(ClampTicks(ticks)), kind_(kind) {}

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second,
                             DateTimeKind kind) {
    year = std::clamp(year, 1, 9999);
    month = std::clamp(month, 1, 12);
    day = std::clamp(day, 1, 31);
    const int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    const int64_t secs =
        std::clamp(hour, 0, 23) * 3600LL + std::clamp(minute, 0, 59) * 60LL + std::clamp(second, 0, 59);
    return DateTime(kUnixEpochTicks + days * TimeSpan::kTicksPerDay + secs * TimeSpan::kTicksPerSecond, kind);
}

void DateTime::SetTestClock(std::optional<int64_t> utcTicks) {
    TestClock() = utcTicks;
}

DateTime DateTime::UtcNow() {
    if (TestClock()) return DateTime(*TestClock(), DateTimeKind::Utc);
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    // A tick is 100 ns, hence the division.
    const int64_t ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
    return DateTime(kUnixEpochTicks + ticks, DateTimeKind::Utc);
}

DateTime DateTime::Now() {
    return UtcNow().ToLocalTime();
}

DateTime DateTime::ToLocalTime() const {
    if (kind_ == DateTimeKind::Local) return *this;
    return DateTime(ticks_ + OffsetAtUtc(ticks_) * TimeSpan::kTicksPerSecond, DateTimeKind::Local);
}

DateTime DateTime::ToUniversalTime() const {
    if (kind_ == DateTimeKind::Utc) return *this;
    return DateTime(ticks_ - OffsetAtLocal(ticks_) * TimeSpan::kTicksPerSecond, DateTimeKind::Utc);
}

int64_t DateTime::ToBinary() const {
    switch (kind_) {
        case DateTimeKind::Local:
            return static_cast<int64_t>(static_cast<uint64_t>(ToUniversalTime().ticks_) | kLocalFlag);
        case DateTimeKind::Utc:
            return static_cast<int64_t>(static_cast<uint64_t>(ticks_) | kUtcFlag);
        case DateTimeKind::Unspecified:
            break;
    }
    return ticks_;
}

DateTime DateTime::FromBinary(int64_t data) {
    const auto bits = static_cast<uint64_t>(data);
    const int64_t ticks = data & kTicksMask;
    // The local flag is tested first, so it wins when both bits are set. The constructor clamps
    // ticks beyond kMaxTicks.
    if (bits & kLocalFlag) return DateTime(ticks, DateTimeKind::Utc).ToLocalTime();
    if (bits & kUtcFlag) return DateTime(ticks, DateTimeKind::Utc);
    return DateTime(ticks, DateTimeKind::Unspecified);
}

std::optional<DateTime> DateTime::ParseBinaryString(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\n'))
        text.remove_suffix(1);
    int64_t v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The end check refuses trailing characters, so "12x" gives nullopt. A leading minus is
    // accepted, which local encodings need.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return FromBinary(v);
}

void DateTime::Civil(int& y, int& m, int& d) const {
    // Division truncates toward zero, so times before 1970 need one day less: one second before
    // the epoch gives 0 - 1 = -1, which is 1969-12-31.
    CivilFromDays((ticks_ - kUnixEpochTicks) / TimeSpan::kTicksPerDay -
                      ((ticks_ - kUnixEpochTicks) % TimeSpan::kTicksPerDay < 0 ? 1 : 0),
                  y, m, d);
}
int DateTime::year() const {
    int y, m, d;
    Civil(y, m, d);
    return y;
}
int DateTime::month() const {
    int y, m, d;
    Civil(y, m, d);
    return m;
}
int DateTime::day() const {
    int y, m, d;
    Civil(y, m, d);
    return d;
}

std::string DateTime::ToString() const {
    int y, m, d;
    Civil(y, m, d);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", y, m, d, hour(), minute(), second());
    return buf;
}

}  // namespace tb
