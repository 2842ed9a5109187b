#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <future>
#include <sstream>
#include <string>

#include "platform/app/JsonValue.h"
#include "support/TempDir.h"

namespace narik {
namespace {

// Game seconds of each run: long enough to go online and take an order whatever the order draws do
// (an order comes at one check in ten, every 3 to 10 s, so a minute can pass without one); the
// ten-minute run with its ride counts is the simulation benchmark's (bench/sim_bench.sh).
constexpr int kSeconds = 180;

struct RunResult {
    int exitCode = -1;
    JsonValue report;
    bool parsed = false;
};

// The real game, headless, on its own fresh data directory, with the autopilot and the report.
RunResult RunAutopilot(const std::filesystem::path& dir) {
    const auto report = dir / "report.json";
    const std::string command = std::string(NARIK_BINARY) +
                                " --headless --scene Kota --autopilot --seconds " + std::to_string(kSeconds) +
                                " --seed 1 --data-dir " + (dir / "data").string() + " --report " +
                                report.string() + " > " + (dir / "log.txt").string() + " 2>&1";
    RunResult run;
    run.exitCode = std::system(command.c_str());
    std::ifstream in(report);
    std::stringstream text;
    text << in.rdbuf();
    run.report = JsonValue::Parse(text.str(), &run.parsed);
    return run;
}

TEST(AutopilotRun, the_same_seed_plays_the_same_run_and_the_books_balance) {
    test::TempDir first("narik-autopilot-a");
    test::TempDir second("narik-autopilot-b");
    auto a = std::async(std::launch::async, [&] { return RunAutopilot(first.Path()); });
    auto b = std::async(std::launch::async, [&] { return RunAutopilot(second.Path()); });
    const RunResult one = a.get();
    const RunResult two = b.get();
    ASSERT_EQ(one.exitCode, 0);
    ASSERT_EQ(two.exitCode, 0);
    ASSERT_TRUE(one.parsed && two.parsed) << "both runs wrote their report";

    const JsonValue& r = one.report;
    EXPECT_NEAR(r.NumberAt("game_seconds"), kSeconds, 0.05);
    EXPECT_EQ(r.NumberAt("frames"), kSeconds * 60);
    const JsonValue orders = r.At("orders");
    EXPECT_GE(orders.NumberAt("offered"), 1) << "online, an order came";
    EXPECT_GE(orders.NumberAt("accepted"), 1) << "and was taken through the accept button";
    EXPECT_EQ(r.NumberAt("money_start"), 50000);
    EXPECT_EQ(r.NumberAt("money_end"), r.NumberAt("money_start") + r.NumberAt("fares_paid"));
    EXPECT_EQ(r.NumberAt("history_entries"), orders.NumberAt("finished"));
    EXPECT_EQ(r.At("rides").size(), static_cast<std::size_t>(orders.NumberAt("finished")));

    // Repeatable: everything but the timings.
    for (const char* member : {"frames", "money_end", "fares_paid", "crashes", "stuck", "history_entries"})
        EXPECT_EQ(one.report.NumberAt(member), two.report.NumberAt(member)) << member;
    EXPECT_EQ(one.report.At("orders").Dump(), two.report.At("orders").Dump());
    EXPECT_EQ(one.report.At("rides").Dump(), two.report.At("rides").Dump());
}

TEST(AutopilotRun, a_run_without_the_autopilot_still_reports_its_books) {
    test::TempDir dir("narik-report-plain");
    const auto report = dir.Path() / "report.json";
    const std::string command =
        std::string(NARIK_BINARY) + " --headless --scene Kota --seconds 2 --seed 1 --data-dir " +
        (dir.Path() / "data").string() + " --report " + report.string() + " > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream in(report);
    std::stringstream text;
    text << in.rdbuf();
    bool ok = false;
    const JsonValue r = JsonValue::Parse(text.str(), &ok);
    ASSERT_TRUE(ok);
    EXPECT_FALSE(r.Has("autopilot"));
    EXPECT_EQ(r.At("orders").NumberAt("offered"), 0) << "offline, nothing is offered";
    EXPECT_EQ(r.NumberAt("money_end"), 50000);
    EXPECT_EQ(r.NumberAt("stuck"), 0);
    EXPECT_EQ(r.At("rides").size(), 0u);
}

}  // namespace
}  // namespace narik
