/*
 * Pins down the ranges and repeatability of the seeded random source, and how floats round to
 * integers. Each Random test seeds the shared generator first, so its draws don't depend on tests
 * run earlier.
 */
#include "platform/Random.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/Math.h"

using namespace tb;

TEST(Random, IntegerRangesAreHalfOpenAndRealRangesClosed) {
    Random::Seed(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) seen.insert(Random::Range(0, 3));
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
    // The bounds start crossed over, so the first draw, which lies within 0 to 1, replaces both.
    float lo = 1, hi = 0;
    for (int i = 0; i < 200000; ++i) {
        const float v = Random::Range(0.f, 1.f);
        ASSERT_GE(v, 0.f);
        ASSERT_LE(v, 1.f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_LT(lo, 1e-3f);
    EXPECT_GT(hi, 1.f - 1e-3f);
}

TEST(Random, SameSeedSameSequence) {
    Random::Seed(42);
    std::vector<int> a, b;
    for (int i = 0; i < 50; ++i) a.push_back(Random::Range(0, 1000));
    Random::Seed(42);
    for (int i = 0; i < 50; ++i) b.push_back(Random::Range(0, 1000));
    EXPECT_EQ(a, b);
}

TEST(Rounding, HalvesGoToTheEvenNeighbour) {
    // Rounding halves away from zero would fail here: 2.5 must give 2, while 3.5 gives 4.
    const std::pair<float, int> cases[] = {{0.5f, 0},   {1.5f, 2}, {2.5f, 2}, {3.5f, 4},  {-0.5f, 0},
                                           {-1.5f, -2}, {2.4f, 2}, {2.6f, 3}, {-2.6f, -3}};
    for (const auto& [v, expected] : cases) EXPECT_EQ(mathf::RoundToInt(v), expected) << v;
}
