/*
 * Add drops each sample into one of about 25,300 logarithmic buckets and tracks the extremes
 * beside them, and Quantile walks the running count to the wanted rank and holds its answer within
 * those extremes.
 */
#include "platform/FrameTimeHistogram.h"

#include <algorithm>
#include <cmath>

namespace tb {

namespace {
constexpr double kLowest = 0.01;  // us
constexpr double kHighest = 1e9;  // us
constexpr double kRatio = 1.001;  // one bucket's upper edge over its lower edge
const double kLogRatio = std::log(kRatio);
const size_t kBuckets = static_cast<size_t>(std::ceil(std::log(kHighest / kLowest) / kLogRatio)) + 1;

size_t BucketOf(double micros) {
    if (!(micros > kLowest)) return 0;  // also NaN
    const double i = std::floor(std::log(micros / kLowest) / kLogRatio);
    return std::min(static_cast<size_t>(i), kBuckets - 1);
}
}  // namespace

FrameTimeHistogram::FrameTimeHistogram() : buckets_(kBuckets, 0) {}

void FrameTimeHistogram::Add(double micros) {
    if (std::isnan(micros)) return;
    // Negative samples become 0 and infinity becomes 1e9, so the sum stays finite and the cast in
    // BucketOf stays in range.
    micros = std::clamp(micros, 0.0, kHighest);
    ++buckets_[BucketOf(micros)];
    min_ = count_ == 0 ? micros : std::min(min_, micros);
    max_ = count_ == 0 ? micros : std::max(max_, micros);
    total_ += micros;
    ++count_;
}

double FrameTimeHistogram::Quantile(double q) const {
    if (count_ == 0) return 0;
    const auto rank = static_cast<uint64_t>(std::clamp(q, 0.0, 1.0) * static_cast<double>(count_ - 1));
    // The ends are known exactly.
    if (rank == 0) return min_;
    if (rank + 1 == static_cast<uint64_t>(count_)) return max_;
    uint64_t seen = 0;
    for (size_t i = 0; i < buckets_.size(); ++i) {
        seen += buckets_[i];
        // With 5 samples and q = 0.5 the rank is 2, so this stops at the bucket where the running
        // count first reaches 3.
        if (seen > rank) {
            const double middle = kLowest * std::exp((static_cast<double>(i) + 0.5) * kLogRatio);
            return std::clamp(middle, min_, max_);
        }
    }
    return max_;
}

}  // namespace tb
