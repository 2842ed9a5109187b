#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace narik {

// Frame times of a whole run in fixed memory, however long the run: counts in buckets of 0.1 µs up
// to 20 ms and of 10 µs from there to 2 s (longer frames count in the last bucket; the worst is
// kept exactly). A run of eight hours kept every sample before, 14 MB that grew with every frame.
class FrameTimeHistogram {
  public:
    static constexpr double kFineStepMs = 1e-4;
    static constexpr double kFineLimitMs = 20.0;
    static constexpr double kCoarseStepMs = 1e-2;
    static constexpr double kCoarseLimitMs = 2000.0;

    FrameTimeHistogram();

    void Add(double ms);
    std::size_t count() const { return count_; }
    double max() const { return max_; }
    // The exact mean of every sample; 0 with none.
    double mean() const { return count_ == 0 ? 0.0 : sum_ / static_cast<double>(count_); }
    // The value below which `share` (0..1) of the samples lie, by the nearest rank, to within a
    // bucket (the bucket's lower edge); 0 with no samples.
    double Percentile(double share) const;

  private:
    std::size_t BucketOf(double ms) const;
    double LowerEdge(std::size_t bucket) const;

    std::vector<std::uint32_t> buckets_;
    std::size_t count_ = 0;
    double max_ = 0.0;
    double sum_ = 0.0;
};

}  // namespace narik
