/*
 * Covers the run report from its arithmetic to its file: the percentile rule, the JSON written
 * when the engine quits, the failure path, and the command-line options that ask for it. The full
 * run installs a report on an engine, adds sections, steps frames by hand and quits, then parses
 * the file back. The failure test builds a report without installing it and calls Write itself, so
 * it can look at the result and the log directly.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/app/CommandLine.h"
#include "platform/app/JsonValue.h"
#include "platform/app/RunReport.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "support/TempDir.h"

namespace narik {
namespace {

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(RunReport, percentiles_take_the_nearest_rank) {
    struct Case {
        std::vector<double> samples;
        double share;
        double expected;
    };
    // Samples come unsorted on purpose. For five of them a share of 0.5 gives rank 3 (2.5 rounded
    // up), the value 3; share 0 gives the smallest and an empty list gives 0.
    const std::vector<Case> cases = {
        {{}, 0.5, 0.0},
        {{7.0}, 0.99, 7.0},
        {{5, 1, 4, 2, 3}, 0.5, 3.0},
        {{5, 1, 4, 2, 3}, 0.0, 1.0},
        {{5, 1, 4, 2, 3}, 1.0, 5.0},
        // One slow frame in a hundred is the 99th percentile's own; two push it up.
        {std::vector<double>(99, 1.0), 0.99, 1.0},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(RunReport::Percentile(c.samples, c.share), c.expected);
    std::vector<double> spiky(98, 1.0);
    spiky.push_back(9.0);
    spiky.push_back(9.0);
    // Of 100 samples, share 0.99 is rank 99. The 98 fast frames fill ranks 1 to 98, so rank 99 is
    // already a slow one.
    EXPECT_DOUBLE_EQ(RunReport::Percentile(spiky, 0.99), 9.0);
}

TEST(RunReport, a_run_writes_its_figures_and_the_sections_in_order_when_the_game_quits) {
    test::TempDir dir("narik-report");
    const auto path = dir.Path() / "report.json";
    Engine engine(1);
    RunReport& report = RunReport::Install(engine, path.string());
    report.AddSection([](JsonValue& r) { r.Set("stuck", 0).Set("orders", JsonValue::Object()); });
    // Sections run in the order they were added and write into the same object: "stuck" goes from
    // 0 to 3, while "orders" from the first section stays.
    report.AddSection([](JsonValue& r) { r.Set("stuck", 3); });  // a later section has the last word
    // 120 frames of 1/60 s make 2 s of game time; the check below allows 1e-3 for float rounding
    // in the sum.
    for (int i = 0; i < 120; ++i) engine.Frame(1.f / 60);
    // Nothing here calls Write: quitting is what produces the file, so it has to come before the
    // read.
    engine.Quit();

    bool ok = false;
    const JsonValue written = JsonValue::Parse(ReadAll(path), &ok);
    ASSERT_TRUE(ok) << "the report is one JSON object";
    EXPECT_NEAR(written.NumberAt("game_seconds"), 2.0, 1e-3);
    EXPECT_EQ(written.NumberAt("frames"), 120);
    EXPECT_EQ(report.framesTimed(), 120u);
    for (const char* member : {"wall_seconds", "speedup", "frame_ms_p50", "frame_ms_p99", "frame_ms_max",
                               "peak_rss_mb", "startup_wall_seconds", "run_speedup", "orders"})
        EXPECT_TRUE(written.Has(member)) << member;
    EXPECT_GT(written.NumberAt("speedup"), 1.0) << "an empty engine runs faster than real time";
    EXPECT_LE(written.NumberAt("frame_ms_p50"), written.NumberAt("frame_ms_p99"));
    EXPECT_LE(written.NumberAt("frame_ms_p99"), written.NumberAt("frame_ms_max"));
    EXPECT_GT(written.NumberAt("peak_rss_mb"), 1.0);
    EXPECT_EQ(written.NumberAt("stuck"), 3);
}

TEST(RunReport, an_unwritable_file_is_an_error_not_a_crash) {
    // A missing directory fails at the open; a full device only when the bytes leave the buffer.
    for (const char* path : {"/nonexistent-dir/report.json", "/dev/full"}) {
        SCOPED_TRACE(path);
        Engine engine(1);
        RunReport report(path);
        LogCapture log;
        // The failure has to show in three places: the return value, the writeFailed flag that
        // stays on the report, and an error in the log with no success message beside it.
        EXPECT_FALSE(report.Write(engine));
        EXPECT_TRUE(report.writeFailed());
        EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot write"));
        EXPECT_FALSE(log.Contains(LogLevel::Info, "written"));
    }
}

TEST(RunReport, the_command_line_takes_the_autopilot_and_the_report_file) {
    auto parsed = ParseCommandLine({"--headless", "--autopilot", "--report", "out.json"});
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_TRUE(parsed.options->autopilot);
    EXPECT_EQ(parsed.options->reportFile, "out.json");
    auto plain = ParseCommandLine({"--headless"});
    ASSERT_TRUE(plain.options);
    EXPECT_FALSE(plain.options->autopilot);
    EXPECT_TRUE(plain.options->reportFile.empty());
    auto missing = ParseCommandLine({"--report"});
    // An option without its value yields no options at all, and the error names the option at
    // fault.
    EXPECT_FALSE(missing.options);
    EXPECT_NE(missing.error.find("--report"), std::string::npos);
}

}  // namespace
}  // namespace narik
