/*
 * Checks quantiles read from the histogram against a full sort of the same samples, then feeds it
 * values no real frame could take. The first test allows a small relative error. The second pins
 * both ends of the range and only bounds the middle.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "platform/FrameTimeHistogram.h"

using tb::FrameTimeHistogram;

namespace {
// The figure the report gave when it kept every frame: the sample at q * (n - 1) in sorted order.
double Exact(std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    // The cast rounds down: 100 samples at q = 0.99 give 98.01, so index 98. v must not be empty,
    // or size() - 1 wraps.
    return v[static_cast<size_t>(q * static_cast<double>(v.size() - 1))];
}
}  // namespace

TEST(FrameTimeHistogram, AgreesWithTheExactQuantilesWithinATwentiethOfAPercent) {
    std::mt19937 rng(7);
    std::lognormal_distribution<double> frames(std::log(60.0), 0.25);  // ~60 us frames with a tail
    std::uniform_real_distribution<double> spread(0.5, 5e6);
    struct Case {
        const char* what;
        std::vector<double> samples;
    };
    std::vector<Case> cases(4);
    cases[0].what = "a headless run";
    for (int i = 0; i < 200000; ++i) cases[0].samples.push_back(frames(rng));
    cases[1].what = "from half a microsecond to five seconds";
    for (int i = 0; i < 50000; ++i) cases[1].samples.push_back(spread(rng));
    cases[2].what = "one frame";
    cases[2].samples = {123.456};
    cases[3].what = "two frames, all alike but one";
    cases[3].samples = std::vector<double>(99, 40.0);
    // The outlier sorts to index 99, so only q = 1.0 reaches it; 0.99 still expects 40.
    cases[3].samples.push_back(9000.0);
    for (const Case& c : cases) {
        FrameTimeHistogram h;
        for (const double s : c.samples) h.Add(s);
        EXPECT_EQ(h.count(), static_cast<int64_t>(c.samples.size()));
        for (const double q : {0.0, 0.5, 0.99, 1.0}) {
            const double exact = Exact(c.samples, q);
            // The tolerance scales with the value: 4.5 at 9000, but 0.02 at 40.
            EXPECT_NEAR(h.Quantile(q), exact, exact * 5e-4) << c.what << " at " << q;
        }
    }
}

TEST(FrameTimeHistogram, OddSamplesStayInsideTheRangeSeen) {
    FrameTimeHistogram h;
    EXPECT_EQ(h.Quantile(0.5), 0.0);
    for (const double s : {0.0, -5.0, std::numeric_limits<double>::quiet_NaN(), 1e300,
                           std::numeric_limits<double>::infinity()})
        h.Add(s);
    EXPECT_EQ(h.count(), 4);  // NaN is not a time
    EXPECT_EQ(h.Quantile(0), 0.0);
    EXPECT_EQ(h.Quantile(1), 1e9);  // clamped to the histogram's top
    // Two samples sit at each end, so the median may fall on either side.
    EXPECT_GE(h.Quantile(0.5), 0.0);
    EXPECT_LE(h.Quantile(0.5), 1e9);
}
