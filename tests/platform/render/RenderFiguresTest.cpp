/*
 * Feeds frame samples with known times and counts into RenderFigures and checks the means, maxima
 * and rates that Summarise works out from them. The last test checks that --uncapped reaches the
 * parsed command line options and is off without it.
 */
#include <gtest/gtest.h>

#include "platform/app/CommandLine.h"
#include "platform/render/RenderFigures.h"

namespace narik {
namespace {

// Builds one sample; the default gpuMs of -1 marks the device time as unknown.
RenderFigures::Sample Frame(float ms, int draws = 10, std::int64_t triangles = 1000, int shadowDraws = 2,
                            float gpuMs = -1.f) {
    RenderFigures::Sample s;
    s.frameMs = ms;
    s.drawCalls = draws;
    s.triangles = triangles;
    s.shadowDrawCalls = shadowDraws;
    s.gpuMs = gpuMs;
    return s;
}

TEST(RenderFigures, the_mean_rate_counts_frames_over_time_and_the_slowest_percent_follows_the_long_frames) {
    RenderFigures figures;
    // 198 frames of 10 ms and two of 50 ms: 2 % of the frames are slow.
    for (int i = 0; i < 198; ++i) figures.Add(Frame(10.f));
    figures.Add(Frame(50.f, 30, 4000, 6));
    figures.Add(Frame(50.f, 30, 4000, 6));
    const RenderFigures::Summary s = figures.Summarise();
    EXPECT_EQ(s.frames, 200);
    // 200 frames in 2.08 s, not the mean of the frames' own rates.
    EXPECT_NEAR(s.framesPerSecond, 200.0 / 2.08, 1e-6);
    // 198 * 10 + 2 * 50 = 2080 ms over 200 frames.
    EXPECT_NEAR(s.frameMsMean, 10.4, 1e-6);
    // The slowest 1 % of 200 frames is the two of 50 ms, and 1000 / 50 = 20.
    EXPECT_NEAR(s.slowestPercentFramesPerSecond, 20.0, 1e-6);
    // (198 * 10 + 2 * 30) / 200 = 10.2; triangles and shadow draws average the same way.
    EXPECT_NEAR(s.drawCallsMean, 10.2, 1e-9);
    EXPECT_EQ(s.drawCallsMax, 30);
    EXPECT_NEAR(s.trianglesMean, 1030.0, 1e-9);
    EXPECT_EQ(s.trianglesMax, 4000);
    EXPECT_NEAR(s.shadowDrawCallsMean, 2.04, 1e-9);
    EXPECT_LT(s.gpuMsMean, 0.0) << "no device time was known";
}

TEST(RenderFigures, device_time_averages_only_the_frames_that_know_it_and_empty_frames_are_left_out) {
    RenderFigures figures;
    EXPECT_EQ(figures.Summarise().frames, 0);
    // With nothing added the rate is 0 rather than a division by zero.
    EXPECT_EQ(figures.Summarise().framesPerSecond, 0.0);
    figures.Add(Frame(0.f));  // no time passed: not a frame to count
    figures.Add(Frame(20.f, 10, 1000, 2, 4.f));
    figures.Add(Frame(20.f, 10, 1000, 2, -1.f));
    figures.Add(Frame(20.f, 10, 1000, 2, 8.f));
    const RenderFigures::Summary s = figures.Summarise();
    EXPECT_EQ(s.frames, 3);
    // (4 + 8) / 2 = 6; dividing by all three frames would give 4.
    EXPECT_NEAR(s.gpuMsMean, 6.0, 1e-6);
    EXPECT_NEAR(s.framesPerSecond, 50.0, 1e-6);
}

TEST(RenderFigures, the_command_line_lifts_the_frame_cap_only_when_asked) {
    auto uncapped = ParseCommandLine({"--uncapped", "--scene", "Kota"});
    // The assertion has to stop the test on failure, as options is dereferenced next.
    ASSERT_TRUE(uncapped.options) << uncapped.error;
    EXPECT_TRUE(uncapped.options->uncapped);
    auto plain = ParseCommandLine({"--scene", "Kota"});
    ASSERT_TRUE(plain.options);
    EXPECT_FALSE(plain.options->uncapped);
}

}  // namespace
}  // namespace narik
