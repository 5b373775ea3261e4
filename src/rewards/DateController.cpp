/*
 * Keeps two instants as text in Prefs and answers how long ago each one was. Writing goes from the
 * UTC clock through ToStoredText; reading goes through FromStoredText, which yields local ticks,
 * and SinceStored subtracts those from the local clock. Awake lends the hours to AdManagerHooks
 * and OnDestroy takes the hooks back, while Start fills in or repairs the stored times.
 */
#include "rewards/DateController.h"

#include <charconv>

#include "monetization/AdManagerHooks.h"
#include "platform/LocalClock.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"

namespace tb {

namespace {
constexpr uint64_t kLocalMark = uint64_t{1} << 63;
constexpr uint64_t kUtcMark = uint64_t{1} << 62;
constexpr uint64_t kTickBits = kUtcMark - 1;
}  // namespace

// Keeps the fraction: 90 minutes give 1.5, and a negative span gives negative hours.
double DateController::TimeSpan::TotalHours() const {
    return static_cast<double>(Ticks) / static_cast<double>(LocalClock::kTicksPerHour);
}

void DateController::Awake() {
    Instance = this;
    AdManagerHooks::hoursSinceDailyGift = [] {
        return Instance ? Instance->GetTimeSpanDifference_DailyGift().TotalHours() : 0.0;
    };
    AdManagerHooks::hoursSinceOfflineEarnings = [] {
        return Instance ? Instance->GetTimeSpanDifference_OfflineEarnings().TotalHours() : 0.0;
    };
}

void DateController::OnDestroy() {
    // A controller that is no longer the current Instance must not clear the hooks of the one that
    // replaced it.
    if (Instance != this) return;
    Instance = nullptr;
    AdManagerHooks::hoursSinceDailyGift = nullptr;
    AdManagerHooks::hoursSinceOfflineEarnings = nullptr;
}

void DateController::Start() {
    FirstLaunch();
}

void DateController::FirstLaunch() {
    // The offline key alone decides: when it is missing, a daily gift time already stored is
    // overwritten too.
    if (!Prefs::HasKey(kOfflineEarningsKey)) {
        // One reading of the clock for both, so both waits start at the same instant.
        const std::string now = ToStoredText(LocalClock::NowUtcTicks());
        Prefs::SetString(kOfflineEarningsKey, now);
        Prefs::SetString(kDailyGiftKey, now);
        return;
    }
    // A time that cannot be read would count as "now" forever and the gift would never come
    // again: its wait starts over from this launch instead.
    for (const std::string* key : {&kOfflineEarningsKey, &kDailyGiftKey})
        if (Prefs::HasKey(*key) && !FromStoredText(Prefs::GetString(*key))) {
            log::Error("---- {} holds \"{}\", which is not a time: its wait starts now", *key,
                       Prefs::GetString(*key));
            StoreNow(*key);
        }
}

std::string DateController::ToStoredText(int64_t utcTicks) {
    // Tick 0 becomes the bare mark, which reads -9223372036854775808 as a signed number; the mask
    // keeps the ticks out of the two mark bits.
    const uint64_t bits = kLocalMark | (static_cast<uint64_t>(utcTicks) & kTickBits);
    return std::to_string(static_cast<int64_t>(bits));
}

std::optional<int64_t> DateController::FromStoredText(std::string_view text) {
    int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [at, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be the number: "12x" parses to 12 but stops before the end and is
    // refused.
    if (ec != std::errc() || at != end || text.empty()) return std::nullopt;
    const auto bits = static_cast<uint64_t>(value);
    const auto ticks = static_cast<int64_t>(bits & kTickBits);
    if (ticks > LocalClock::kMaxTicks) return std::nullopt;
    // Local and UTC times hold a UTC instant; a time of no zone holds the wall-clock reading.
    const int64_t local = (bits & (kLocalMark | kUtcMark)) ? LocalClock::ToLocalTicks(ticks) : ticks;
    // The zone shift can leave the calendar at its edges: tick 0 in a zone behind UTC comes out
    // negative.
    if (local < 0 || local > LocalClock::kMaxTicks) return std::nullopt;
    return local;
}

void DateController::StoreNow(const std::string& key) {
    Prefs::SetString(key, ToStoredText(LocalClock::NowUtcTicks()));
}

DateController::TimeSpan DateController::SinceStored(const std::string& key, int64_t& current) {
    current = LocalClock::NowLocalTicks();
    std::optional<int64_t> stored;
    if (Prefs::HasKey(key)) {
        const std::string text = Prefs::GetString(key);
        stored = FromStoredText(text);
        if (!stored) log::Error("---- {} holds \"{}\", which is not a time: counted as now", key, text);
    }
    // Both sides are local ticks, so no zone offset slips into the span; with no usable stored
    // time, current minus itself gives zero.
    return {current - stored.value_or(current)};
}

DateController::TimeSpan DateController::GetTimeSpanDifference_DailyGift() {
    return SinceStored(kDailyGiftKey, currentDate_DailyGift);
}

DateController::TimeSpan DateController::GetTimeSpanDifference_OfflineEarnings() {
    return SinceStored(kOfflineEarningsKey, currentDate_OfflineEarnings);
}

void DateController::SetDailyGiftLastTime() {
    StoreNow(kDailyGiftKey);
}

void DateController::SetOfflineEarningLastTime() {
    StoreNow(kOfflineEarningsKey);
}

}  // namespace tb
