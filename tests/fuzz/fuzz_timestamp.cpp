// The stored timestamp text: whatever the text, a time inside the calendar comes back or
// nothing does, and a UTC or unmarked time reads back as the same instant from its own text.
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "platform/services/DateTime.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto t = tb::DateTime::ParseBinaryString(text);
    if (!t) return 0;
    FUZZ_CHECK(t->ticks() >= 0 && t->ticks() <= tb::DateTime::kMaxTicks);
    FUZZ_CHECK(t->year() >= 1 && t->year() <= 9999);
    FUZZ_CHECK(t->month() >= 1 && t->month() <= 12 && t->day() >= 1 && t->day() <= 31);
    FUZZ_CHECK(!t->ToString().empty());
    if (t->kind() != tb::DateTimeKind::Local) {
        const auto again = tb::DateTime::ParseBinaryString(t->ToBinaryString());
        FUZZ_CHECK(again && again->ticks() == t->ticks() && again->kind() == t->kind());
    }
    return 0;
}
