#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <future>
#include <sstream>
#include <string>

#include "core/StoreKeys.h"
#include "platform/app/JsonValue.h"
#include "platform/store/KeyValueStore.h"
#include "support/TempDir.h"

namespace narik {
namespace {

// Game seconds of each run: long enough to go online and take an order whatever the order draws do
// (an order comes at one check in ten, every 3 to 10 s, so a minute can pass without one); the
// ten-minute run with its ride counts is the simulation benchmark's (bench/sim_bench.sh).
constexpr int kSeconds = 300;

struct RunResult {
    int exitCode = -1;
    JsonValue report;
    bool parsed = false;
};

// The real game, headless, on its own fresh data directory, with the autopilot and the report.
RunResult RunAutopilot(const std::filesystem::path& dir, int seconds = kSeconds) {
    const auto report = dir / "report.json";
    const std::string command = std::string(NARIK_BINARY) +
                                " --headless --scene Kota --autopilot --seconds " + std::to_string(seconds) +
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

// The report's own check of every finished ride: the route from where the customer was put to where
// they were set down, measured afresh on the mesh and priced, against what the wallet gained.
void ExpectEveryFareOfItsOwnRoute(const JsonValue& report) {
    const JsonValue check = report.At("fare_check");
    EXPECT_EQ(check.NumberAt("checked"), report.At("orders").NumberAt("finished")) << "every finished ride";
    EXPECT_EQ(check.NumberAt("mismatches"), 0) << check.Dump(1);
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
    // Game time stands still behind an advert card, for the five seconds to its close button and the
    // tap: those frames come on top.
    const double cards = r.At("ads").NumberAt("interstitials_shown") + r.At("ads").NumberAt("rewarded_shown");
    EXPECT_GE(cards, 1) << "the interstitial after half a minute";
    EXPECT_GE(r.NumberAt("frames"), kSeconds * 60 + cards * 5 * 60);
    EXPECT_LE(r.NumberAt("frames"), kSeconds * 60 + cards * 8 * 60);
    const JsonValue orders = r.At("orders");
    EXPECT_GE(orders.NumberAt("offered"), 1) << "online, an order came";
    EXPECT_GE(orders.NumberAt("accepted"), 1) << "and was taken through the accept button";
    EXPECT_EQ(r.NumberAt("money_start"), 50000);
    EXPECT_EQ(r.NumberAt("money_end"),
              r.NumberAt("money_start") + r.NumberAt("fares_paid") - r.At("spent").NumberAt("fuel"));
    // Up to kSeconds of riding on the scene's tank (eight minutes full) and of stamina (sixteen
    // in-game hours).
    EXPECT_GT(r.NumberAt("fuel"), 100.0 - 100.0 * kSeconds / (8 * 60) - 1);
    EXPECT_LT(r.NumberAt("fuel"), 100);
    EXPECT_GT(r.NumberAt("stamina"), 100.0 - 100.0 * kSeconds / 960 - 1);
    EXPECT_LT(r.NumberAt("stamina"), 100);
    EXPECT_EQ(r.NumberAt("history_entries"), orders.NumberAt("finished"));
    EXPECT_EQ(r.At("rides").size(), static_cast<std::size_t>(orders.NumberAt("finished")));
    ExpectEveryFareOfItsOwnRoute(r);

    // Repeatable: everything but the timings.
    for (const char* member :
         {"frames", "money_end", "fares_paid", "crashes", "stuck", "history_entries", "fuel", "stamina"})
        EXPECT_EQ(one.report.NumberAt(member), two.report.NumberAt(member)) << member;
    EXPECT_EQ(one.report.At("orders").Dump(), two.report.At("orders").Dump());
    EXPECT_EQ(one.report.At("rides").Dump(), two.report.At("rides").Dump());
}

// Half an hour on the scene's tank (eight minutes of riding when full): the bot must stop at a
// filling station between orders, pay there through the books, and never be left on empty. Under the
// sanitizers, whose binary runs some ten times slower, the run lasts ten minutes and starts on a tank
// the last run left at 60 %, so the station is still due in it.
#ifdef NARIK_SANITIZED
constexpr int kLongRunSeconds = 600;
constexpr float kStartingFuel = 60.f;  // of the 2 l tank's 100 units
#else
constexpr int kLongRunSeconds = 1800;
constexpr float kStartingFuel = -1.f;  // a new game's full tank
#endif

TEST(AutopilotRun, half_an_hour_of_rides_refuels_at_the_station_and_never_runs_dry) {
    test::TempDir dir("narik-autopilot-long");
    if (kStartingFuel >= 0.f) {
        auto store = KeyValueStore::Open(dir.Path() / "data");
        ASSERT_TRUE(store);
        store->SetFloat(keys::kBensinMotor, kStartingFuel);
        ASSERT_TRUE(store->Flush());
    }
    const RunResult run = RunAutopilot(dir.Path(), kLongRunSeconds);
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_TRUE(run.parsed);
    const JsonValue& r = run.report;
    EXPECT_GE(r.NumberAt("refuels"), 1);
    EXPECT_GT(r.At("spent").NumberAt("fuel"), 0);
    // The tank is filled while waiting for orders and before a long order's customer is picked up.
    EXPECT_GT(r.NumberAt("fuel_lowest"), 0) << "never run dry";
    EXPECT_EQ(r.At("books").At("balanced").Dump(), "true") << "the books by kind explain the wallet";
    EXPECT_GE(r.At("orders").NumberAt("finished"), kLongRunSeconds / 600) << "and the rides went on";
    ExpectEveryFareOfItsOwnRoute(r);
    // The life between orders spends at the services too: every kind the wallet paid or was paid.
    const JsonValue& spent = r.At("spent");
    const JsonValue& received = r.At("received");
    EXPECT_EQ(r.NumberAt("money_end"),
              r.NumberAt("money_start") + r.NumberAt("fares_paid") + received.NumberAt("loan") +
                  received.NumberAt("savings_withdrawn") - spent.NumberAt("fuel") - spent.NumberAt("food") -
                  spent.NumberAt("rent") - spent.NumberAt("workshop") - spent.NumberAt("bank") -
                  spent.NumberAt("savings_deposited"));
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
    EXPECT_EQ(r.At("spent").NumberAt("fuel"), 0);
    EXPECT_EQ(r.NumberAt("fuel"), 100) << "nobody rode";
    EXPECT_LT(r.NumberAt("stamina"), 100) << "but the stamina falls all the same";
    EXPECT_EQ(r.NumberAt("stuck"), 0);
    EXPECT_EQ(r.At("rides").size(), 0u);
}

}  // namespace
}  // namespace narik
