/*
 * Checks the static service and time classes through their public calls: which addresses reach the
 * URL opener, and how DateTime does tick arithmetic, binary encoding and "now". The opener, the
 * identity, the TZ variable and the test clock are process-wide state, so each test sets what it
 * needs before the calls that read it. ZoneScope changes the time zone for one block, and local
 * times are then converted under that zone's rules.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "app/Identity.h"
#include "platform/services/AppServices.h"
#include "platform/services/DateTime.h"

namespace tb {
namespace {

// Runs a body with the process time zone switched, and switches it back.
class ZoneScope {
  public:
    // The old value is copied into a string before setenv, since the pointer from getenv may not
    // outlive the change. tzset makes the C library reread TZ; without it, later conversions could
    // still use the previous zone.
    explicit ZoneScope(const char* tz) {
        if (const char* old = std::getenv("TZ")) old_ = old;
        setenv("TZ", tz, 1);
        tzset();
    }
    ~ZoneScope() {
        if (old_.empty())
            unsetenv("TZ");
        else
            setenv("TZ", old_.c_str(), 1);
        tzset();
    }

  private:
    // Stays empty when TZ was not set, and the destructor then removes the variable instead of
    // writing it back.
    std::string old_;
};

TEST(AppServices, OpensOnlyHttpAndHttpsAddresses) {
    std::vector<std::string> opened;
    AppServices::SetUrlOpener([&](const std::string& u) {
        opened.push_back(u);
        return true;
    });
    struct Case {
        const char* url;
        bool ok;
    };
    // The scheme matches in any letter case. Refused are other schemes or none, an empty host, a
    // host starting with a hyphen, and addresses holding a space, a quote or a newline.
    const Case cases[] = {
        {"https://play.google.com/store/apps/details?id=com.throttlebrawl.game", true},
        {"http://example.com", true},
        {"HTTPS://Example.com/path#x", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"JavaScript:alert(1)", false},
        {"market://details?id=x", false},
        {"https://", false},
        {"https:///path", false},
        {"https://example.com/a b", false},
        {"https://example.com/\"; rm -rf ~", false},
        {"https://-oProxyCommand=x/", false},
        {"https://example.com/\nnext", false},
        {"", false},
        {"example.com", false},
    };
    for (const Case& c : cases) {
        // Emptied for each case, so the count below shows whether this address alone reached the
        // opener.
        opened.clear();
        EXPECT_EQ(AppServices::OpenURL(c.url), c.ok) << c.url;
        EXPECT_EQ(opened.size(), c.ok ? 1u : 0u) << c.url;
    }
    // The third case is the last one accepted; the refused ones after it leave the value alone,
    // and its letter case is kept.
    EXPECT_EQ(AppServices::lastOpenedUrl(), "HTTPS://Example.com/path#x");
    AppServices::SetIdentity(kGameIdentity);  // what the game does as it starts
    EXPECT_EQ(AppServices::productName(), "Throttle Brawl");
    EXPECT_EQ(AppServices::version(), TB_VERSION);
    EXPECT_FALSE(AppServices::identifier().empty());
}

TEST(DateTime, TicksCountFromYearOneAndSplitIntoCalendarParts) {
    const DateTime d = DateTime::FromParts(2024, 1, 1, 0, 0, 0, DateTimeKind::Utc);
    // 738,885 days from 1 January of year 1, times 864,000,000,000 ticks of 100 ns a day.
    EXPECT_EQ(d.ticks(), 638'396'640'000'000'000);
    const DateTime leap = DateTime::FromParts(2024, 2, 29, 23, 59, 58, DateTimeKind::Utc);
    EXPECT_EQ(leap.year(), 2024);
    EXPECT_EQ(leap.month(), 2);
    EXPECT_EQ(leap.day(), 29);
    EXPECT_EQ(leap.ToString(), "2024-02-29 23:59:58");
    EXPECT_EQ((leap + TimeSpan::FromSeconds(2)).ToString(), "2024-03-01 00:00:00");
    EXPECT_EQ(DateTime::FromParts(1, 1, 1, 0, 0, 0, DateTimeKind::Utc).ticks(), 0);
    const TimeSpan s = DateTime::FromParts(2024, 1, 2, 10, 0, 0, DateTimeKind::Utc) - d;
    // The span is 1 day and 10 hours: totalHours gives the whole of it as 34, while hours gives
    // only the 10 left after full days.
    EXPECT_DOUBLE_EQ(s.totalHours(), 34.0);
    EXPECT_EQ(s.days(), 1);
    EXPECT_EQ(s.hours(), 10);
    EXPECT_LT((d - leap).totalHours(), 0);
}

TEST(DateTime, LocalTimesEncodeAsNegativeUtcInstantsAndSurviveAZoneChange) {
    const ZoneScope berlin("CET-1CEST,M3.5.0,M10.5.0/3");  // POSIX rules: no zone database needed
    const DateTime local = DateTime::FromParts(2024, 7, 1, 10, 0, 0, DateTimeKind::Local);  // summer: UTC+2
    const int64_t bin = local.ToBinary();
    EXPECT_LT(bin, 0);
    // The mask clears the top two bits, which leaves the ticks of the UTC instant: 10:00 in
    // Berlin's summer is 08:00 UTC.
    EXPECT_EQ(bin & 0x3FFF'FFFF'FFFF'FFFF,
              DateTime::FromParts(2024, 7, 1, 8, 0, 0, DateTimeKind::Utc).ticks());
    const auto back = DateTime::ParseBinaryString(local.ToBinaryString());
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->kind(), DateTimeKind::Local);
    EXPECT_EQ(*back, local);
    {
        // The same stored text read in another zone shows that zone's clock for the same instant.
        const ZoneScope tokyo("JST-9");
        // POSIX offsets count westward, so JST-9 is nine hours ahead of UTC, and 08:00 UTC reads
        // as 17:00.
        EXPECT_EQ(DateTime::FromBinary(bin).hour(), 17);
    }
    // UTC and unspecified kinds keep their own flags.
    const DateTime utc = DateTime::FromParts(2024, 7, 1, 8, 0, 0, DateTimeKind::Utc);
    EXPECT_EQ(DateTime::FromBinary(utc.ToBinary()).kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime::FromBinary(utc.ToBinary()), utc);
    EXPECT_EQ(DateTime(utc.ticks(), DateTimeKind::Unspecified).ToBinary(), utc.ticks());
    // The last text has twenty digits, more than a signed 64-bit integer can hold.
    for (const char* bad : {"", "abc", "12x", "--5", "99999999999999999999"})
        EXPECT_FALSE(DateTime::ParseBinaryString(bad)) << bad;
}

TEST(DateTime, TestClockDrivesNowAndDaySpans) {
    const ZoneScope utc("UTC0");
    const DateTime shown = DateTime::FromParts(2024, 3, 1, 10, 0, 0, DateTimeKind::Utc);
    DateTime::SetTestClock(shown.ticks());
    const std::string stored = DateTime::Now().ToBinaryString();
    // One minute short of a day, so the span is 23 h 59 min and must stay under 24; the next step
    // lands exactly on 24.
    DateTime::SetTestClock((shown + TimeSpan::FromHours(24) - TimeSpan::FromSeconds(60)).ticks());
    EXPECT_LT((DateTime::Now() - *DateTime::ParseBinaryString(stored)).totalHours(), 24.0);
    DateTime::SetTestClock((shown + TimeSpan::FromHours(24)).ticks());
    EXPECT_GE((DateTime::Now() - *DateTime::ParseBinaryString(stored)).totalHours(), 24.0);
    // Clears the fixed time so that it does not carry over into later tests in the same process.
    DateTime::SetTestClock(std::nullopt);
    EXPECT_GT(DateTime::Now().year(), 2020);
}

}  // namespace
}  // namespace tb
