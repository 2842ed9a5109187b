/*
 * Counts frame times in fixed-width buckets, fine for short frames and coarse for long ones, and
 * reads percentiles back by walking the counts. BucketOf and LowerEdge are inverses and must
 * change together, while the mean and maximum come from exact running values.
 */
#include "platform/app/FrameTimeHistogram.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace narik {

namespace {
// 20 / 0.0001 gives 200000 buckets; adding 0.5 rounds, since the division may land just below the
// whole number.
constexpr std::size_t kFineBuckets =
    static_cast<std::size_t>(FrameTimeHistogram::kFineLimitMs / FrameTimeHistogram::kFineStepMs + 0.5);
constexpr std::size_t kCoarseBuckets =
    static_cast<std::size_t>((FrameTimeHistogram::kCoarseLimitMs - FrameTimeHistogram::kFineLimitMs) /
                                 FrameTimeHistogram::kCoarseStepMs +
                             0.5);
}  // namespace

FrameTimeHistogram::FrameTimeHistogram() : buckets_(kFineBuckets + kCoarseBuckets, 0) {}

std::size_t FrameTimeHistogram::BucketOf(double ms) const {
    if (!(ms > 0.0)) return 0;  // negative and NaN readings count as the shortest
    // The tiny addition keeps a reading on an edge out of the bucket below; the cap keeps one just
    // under the limit out of the coarse range.
    if (ms < kFineLimitMs)
        return std::min(static_cast<std::size_t>(std::floor(ms / kFineStepMs + 1e-9)), kFineBuckets - 1);
    // 25 ms gives (25 - 20) / 0.01 = 500, so bucket 200500. Capping at 1e12 before the cast
    // matters because converting an infinite double to an integer is undefined.
    const double coarse = std::floor((ms - kFineLimitMs) / kCoarseStepMs + 1e-9);
    return kFineBuckets + std::min(static_cast<std::size_t>(std::min(coarse, 1e12)), kCoarseBuckets - 1);
}

double FrameTimeHistogram::LowerEdge(std::size_t bucket) const {
    if (bucket < kFineBuckets) return static_cast<double>(bucket) * kFineStepMs;
    return kFineLimitMs + static_cast<double>(bucket - kFineBuckets) * kCoarseStepMs;
}

void FrameTimeHistogram::Add(double ms) {
    std::uint32_t& bucket = buckets_[BucketOf(ms)];
    // A full bucket stays at its maximum instead of wrapping to 0.
    if (bucket < std::numeric_limits<std::uint32_t>::max()) ++bucket;
    ++count_;
    sum_ += ms;
    if (ms > max_) max_ = ms;
}

double FrameTimeHistogram::Percentile(double share) const {
    if (count_ == 0) return 0.0;
    const double clamped = std::clamp(share, 0.0, 1.0);
    // With 5 samples, a share of 0.5 gives 2.5, rounded up to the third shortest. A share of 0
    // still picks the first.
    const auto rank =
        std::max<std::size_t>(1, static_cast<std::size_t>(std::ceil(clamped * static_cast<double>(count_))));
    std::size_t seen = 0;
    for (std::size_t i = 0; i < buckets_.size(); ++i) {
        seen += buckets_[i];
        // The top sample is known exactly.
        if (seen >= rank) return seen == count_ && rank == count_ ? max_ : LowerEdge(i);
    }
    // Reached only when full buckets make the counts add up to less than the rank.
    return max_;
}

}  // namespace narik
