#pragma once
// Quantiles of frame times in a fixed amount of memory, however long the run: a histogram with
// logarithmic buckets 0.1 % wide from 0.01 us to 1000 s. A quantile is the middle of the bucket
// that holds the sample of that rank in sorted order (the sample at index q * (count - 1), rounded
// down), so it lies within 0.05 % of that sample; the first and last are the smallest and largest
// samples themselves.
#include <cstdint>
#include <vector>

namespace tb {

class FrameTimeHistogram {
  public:
    FrameTimeHistogram();

    void Add(double micros);
    int64_t count() const { return count_; }
    // The sum of every sample added.
    double total() const { return total_; }
    // q in [0, 1]; 0 when nothing was added.
    double Quantile(double q) const;

  private:
    std::vector<uint64_t> buckets_;
    int64_t count_ = 0;
    double min_ = 0, max_ = 0, total_ = 0;
};

}  // namespace tb
