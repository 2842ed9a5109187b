#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/app/FrameTimeHistogram.h"
#include "platform/app/RunReport.h"

namespace narik {
namespace {

// The fixed-memory histogram answers as the exact nearest rank over every sample does, to a bucket.
TEST(FrameTimeHistogram, percentiles_match_the_exact_nearest_rank_to_within_a_bucket) {
    std::mt19937 random(5);
    std::lognormal_distribution<double> typical(std::log(0.6), 0.5);  // headless frames around 0.6 ms
    std::vector<double> samples;
    FrameTimeHistogram histogram;
    for (int i = 0; i < 200000; ++i) {
        double ms = typical(random);
        if (i % 997 == 0) ms = 35.0 + i * 1e-4;  // a hitch now and then, in the coarse buckets
        samples.push_back(ms);
        histogram.Add(ms);
    }
    samples.push_back(3500.0);  // a frame stalled beyond the last bucket
    histogram.Add(3500.0);
    ASSERT_EQ(histogram.count(), samples.size());
    for (double share : {0.0, 0.5, 0.9, 0.99, 0.999, 0.9999}) {
        SCOPED_TRACE(share);
        const double exact = RunReport::Percentile(samples, share);
        const double step = exact < FrameTimeHistogram::kFineLimitMs ? FrameTimeHistogram::kFineStepMs
                                                                     : FrameTimeHistogram::kCoarseStepMs;
        EXPECT_LE(histogram.Percentile(share), exact);
        EXPECT_GT(histogram.Percentile(share), exact - step - 1e-9);
    }
    EXPECT_DOUBLE_EQ(histogram.Percentile(1.0), 3500.0);
    EXPECT_DOUBLE_EQ(histogram.max(), 3500.0);
    double sum = 0.0;
    for (double ms : samples) sum += ms;
    EXPECT_NEAR(histogram.mean(), sum / static_cast<double>(samples.size()), 1e-9);
    EXPECT_DOUBLE_EQ(FrameTimeHistogram().Percentile(0.5), 0.0);
}

}  // namespace
}  // namespace narik
