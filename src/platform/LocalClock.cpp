/*
 * Supplies the current UTC instant and turns an instant into a local reading. The instant comes
 * from the held value, the run clock or the system clock, and the hour offset is added to
 * whichever was picked. Both steps read the class's static state, so a change there affects every
 * later reading.
 */
#include "platform/LocalClock.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "platform/Time.h"

namespace tb {

int64_t LocalClock::NowUtcTicks() {
    int64_t now = 0;
    if (held_) {
        now = *held_;
    } else if (runStart_) {
        now = *runStart_ + static_cast<int64_t>(std::llround(Time::unscaledTimeAsDouble() *
                                                             static_cast<double>(kTicksPerSecond)));
    } else {
        const auto since = std::chrono::system_clock::now().time_since_epoch();
        now = kUnixEpochTicks + std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
    }
    return now + static_cast<int64_t>(std::llround(offsetHours_ * static_cast<double>(kTicksPerHour)));
}

int64_t LocalClock::ToLocalTicks(int64_t utcTicks) {
    // Tested whether or not an instant is held, so a held instant is also left unshifted while a
    // run start is set.
    if (runStart_) return utcTicks;
    const int64_t fromEpoch = utcTicks - kUnixEpochTicks;
    // Whole seconds toward minus infinity, so instants before 1970 land in the right second.
    int64_t seconds = fromEpoch / kTicksPerSecond;
    // Division truncates toward zero: -1 tick gives 0 with remainder -1, and the decrement makes
    // it second -1.
    if (fromEpoch % kTicksPerSecond < 0) --seconds;
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (!localtime_r(&t, &local)) return utcTicks;
    return utcTicks + static_cast<int64_t>(local.tm_gmtoff) * kTicksPerSecond;
}

}  // namespace tb
