// The game's look: amounts as the coin widgets show them.
#include "content/Theme.h"

#include <gtest/gtest.h>

namespace {

TEST(Theme, AmountsAreGroupedInThousands) {
    const struct {
        long long v;
        const char* text;
    } cases[] = {{0, "0"},          {999, "999"},        {1000, "1,000"},
                 {12500, "12,500"}, {100000, "100,000"}, {-1234567, "-1,234,567"}};
    for (const auto& c : cases) EXPECT_EQ(tb::ui::theme::Thousands(c.v), c.text) << c.v;
}

}  // namespace
