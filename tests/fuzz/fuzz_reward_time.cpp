// The timed gifts' stored time: whatever the text, it is read exactly as a 64-bit decimal number
// whose top bits mark the zone and whose low bits hold the instant, or it is refused; what comes
// back is a wall-clock reading inside the calendar, and a time the game stores reads back the same.
// The zone is fixed at UTC+14, the widest shift there is, so instants near the calendar's end are
// pushed past it and must be refused.
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "platform/LocalClock.h"
#include "rewards/DateController.h"

namespace {

constexpr int64_t kShift = 14 * tb::LocalClock::kTicksPerHour;
constexpr uint64_t kLocalMark = uint64_t{1} << 63;
constexpr uint64_t kUtcMark = uint64_t{1} << 62;
constexpr uint64_t kTickBits = kUtcMark - 1;

// The text as an optional minus and one or more digits that fit 64 bits; nothing else.
std::optional<int64_t> Decimal(std::string_view text) {
    size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) ++i;
    if (i == text.size()) return std::nullopt;
    unsigned __int128 magnitude = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        magnitude = magnitude * 10 + static_cast<unsigned>(text[i] - '0');
        if (magnitude > (static_cast<unsigned __int128>(1) << 64)) return std::nullopt;
    }
    const unsigned __int128 limit = (static_cast<unsigned __int128>(1) << 63) - (negative ? 0 : 1);
    if (magnitude > limit) return std::nullopt;
    const auto m = static_cast<uint64_t>(magnitude);
    return negative ? static_cast<int64_t>(0 - m) : static_cast<int64_t>(m);
}

// What the text must read as in a zone of UTC+14.
std::optional<int64_t> Expected(std::string_view text) {
    const std::optional<int64_t> value = Decimal(text);
    if (!value) return std::nullopt;
    const auto bits = static_cast<uint64_t>(*value);
    const auto ticks = static_cast<int64_t>(bits & kTickBits);
    if (ticks > tb::LocalClock::kMaxTicks) return std::nullopt;
    const int64_t local = (bits & (kLocalMark | kUtcMark)) ? ticks + kShift : ticks;
    if (local > tb::LocalClock::kMaxTicks) return std::nullopt;
    return local;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    setenv("TZ", "XST-14", 1);
    tzset();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<int64_t> read = tb::DateController::FromStoredText(text);
    FUZZ_CHECK(read == Expected(text));
    if (!read) return 0;
    FUZZ_CHECK(*read >= 0 && *read <= tb::LocalClock::kMaxTicks);
    // A zoned time read back from the text the game would store for its instant: the same reading.
    const auto bits = static_cast<uint64_t>(*Decimal(text));
    if (bits & (kLocalMark | kUtcMark)) {
        const auto ticks = static_cast<int64_t>(bits & kTickBits);
        const std::string stored = tb::DateController::ToStoredText(ticks);
        FUZZ_CHECK(tb::DateController::FromStoredText(stored) == read);
    }
    return 0;
}
