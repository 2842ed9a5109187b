/*
 * Tests the command line at two levels. ParseCommandLine is called directly with argument lists,
 * and it returns either options or an error text of one line. The built game is then run as a
 * child process, where exit codes, the store it leaves and the report it writes are the evidence.
 * The process tests use directories of their own so that saves from other runs can't influence
 * them; the clock test deliberately shares one directory between two runs to see the save carried
 * over.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/app/CommandLine.h"
#include "platform/app/JsonValue.h"
#include "support/TempDir.h"

namespace narik {
namespace {

// All flags are given in one call, so a flag that took too many or too few arguments would shift
// the ones after it. A repeated --press adds to the list in the order given instead of replacing
// the earlier one.
TEST(CommandLine, parses_every_flag) {
    auto r = ParseCommandLine({"--headless",
                               "--seconds",
                               "2.5",
                               "--seed",
                               "7",
                               "--data-dir",
                               "/tmp/x",
                               "--scene",
                               "Kota",
                               "--screenshot",
                               "a.png",
                               "--press",
                               "Main@1.5",
                               "--press",
                               "Tombol@Pause@3",
                               "--inspect",
                               "--baked-data",
                               "/opt/narik/data",
                               "--bake",
                               "/tmp/baked",
                               "--clock",
                               "2.07:00:00",
                               "--crash-at",
                               "12.5"});
    ASSERT_TRUE(r.options);
    EXPECT_TRUE(r.options->headless);
    EXPECT_DOUBLE_EQ(r.options->seconds, 2.5);
    EXPECT_EQ(r.options->seed, 7u);
    EXPECT_TRUE(r.options->seedGiven);
    EXPECT_EQ(r.options->dataDir, "/tmp/x");
    EXPECT_EQ(r.options->bakedDataDir, "/opt/narik/data");
    EXPECT_EQ(r.options->bakeInto, "/tmp/baked");
    EXPECT_EQ(r.options->scene, "Kota");
    EXPECT_EQ(r.options->screenshot, "a.png");
    EXPECT_TRUE(r.options->inspect);
    // The size has to be fatal here because the elements are indexed right after it.
    ASSERT_EQ(r.options->presses.size(), 2u);
    EXPECT_EQ(r.options->presses[0].button, "Main");
    EXPECT_DOUBLE_EQ(r.options->presses[0].atSeconds, 1.5);
    EXPECT_EQ(r.options->presses[1].button, "Tombol@Pause");  // the last @ starts the time
    EXPECT_EQ(r.options->clock, "2.07:00:00");
    EXPECT_DOUBLE_EQ(r.options->crashAt, 12.5);
    EXPECT_LT(ParseCommandLine({"--headless"}).options->crashAt, 0.0) << "no crash unless asked for";
}

TEST(CommandLine, the_window_opens_at_1280_by_720_unless_a_size_is_given) {
    const auto plain = ParseCommandLine({}).options;
    EXPECT_EQ(plain->windowWidth, 1280);
    EXPECT_EQ(plain->windowHeight, 720);
    const auto wide = ParseCommandLine({"--window", "2400x1080"}).options;
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->windowWidth, 2400);
    EXPECT_EQ(wide->windowHeight, 1080);
}

TEST(CommandLine, no_internet_is_off_unless_asked_for) {
    EXPECT_FALSE(ParseCommandLine({"--headless"}).options->noInternet);
    EXPECT_TRUE(ParseCommandLine({"--no-internet"}).options->noInternet);
}

// Several values would slip through a plain number conversion: strtod accepts nan, strtoul accepts
// -3 and wraps it to a huge number, and both stop quietly at trailing letters as in 12x. Others
// are well formed but out of range, such as hour 24 or a window of 100x100. A flag that ends the
// line without its value is an error too.
TEST(CommandLine, rejects_unknown_flags_and_bad_values_with_one_line) {
    for (auto args : std::vector<std::vector<std::string>>{{"--fly"},
                                                           {"--seconds"},
                                                           {"--seconds", "-1"},
                                                           {"--seconds", "ten"},
                                                           {"--seconds", "nan"},
                                                           {"--seed", "-3"},
                                                           {"--seed", "12x"},
                                                           {"--data-dir"},
                                                           {"--baked-data"},
                                                           {"--bake"},
                                                           {"--press", "Main"},
                                                           {"--press", "@2"},
                                                           {"--press", "Main@soon"},
                                                           {"--clock"},
                                                           {"--clock", "7pm"},
                                                           {"--clock", "24:00:00"},
                                                           {"--crash-at"},
                                                           {"--crash-at", "-2"},
                                                           {"--crash-at", "soon"},
                                                           {"--window"},
                                                           {"--window", "2400"},
                                                           {"--window", "2400x"},
                                                           {"--window", "100x100"},
                                                           {"--window", "2400x1080x2"},
                                                           {"--window", "-800x600"}}) {
        auto r = ParseCommandLine(args);
        EXPECT_FALSE(r.options) << args[0];
        EXPECT_FALSE(r.error.empty());
        EXPECT_EQ(r.error.find('\n'), std::string::npos);
    }
}

TEST(CommandLine, outside_addresses_are_off_unless_a_setting_gives_them) {
    auto plain = ParseCommandLine({"--headless"});
    ASSERT_TRUE(plain.options);
    EXPECT_EQ(plain.options->build.version, NARIK_VERSION);
    EXPECT_EQ(plain.options->build.versionFileUrl, "");
    EXPECT_EQ(plain.options->build.storePageUrl, "");
    EXPECT_EQ(plain.options->build.feedbackDatabaseUrl, "");
    EXPECT_TRUE(plain.options->build.otherGames.empty());

    // The value begins after the first equals sign, so the one inside ?id=2 stays in the address.
    // An other-game value is split into title and address at the bar, and repeating the setting
    // appends another game.
    auto r = ParseCommandLine({"--setting", "version-url=http://127.0.0.1:8080/version.txt", "--setting",
                               "store-url=https://example.com/narik", "--setting",
                               "feedback-database-url=http://127.0.0.1:8081/", "--setting",
                               "other-game=Warung Sim|https://example.com/warung?id=2", "--setting",
                               "other-game=Angkot|https://example.com/angkot"});
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_EQ(r.options->build.versionFileUrl, "http://127.0.0.1:8080/version.txt");
    EXPECT_EQ(r.options->build.storePageUrl, "https://example.com/narik");
    EXPECT_EQ(r.options->build.feedbackDatabaseUrl, "http://127.0.0.1:8081/");
    ASSERT_EQ(r.options->build.otherGames.size(), 2u);
    EXPECT_EQ(r.options->build.otherGames[0].title, "Warung Sim");
    EXPECT_EQ(r.options->build.otherGames[0].address, "https://example.com/warung?id=2");
    EXPECT_EQ(r.options->build.otherGames[1].title, "Angkot");

    // For a setting with a single value the last one wins, and an empty value is accepted as a way
    // to turn the address off again.
    auto off = ParseCommandLine({"--setting", "store-url=https://example.com", "--setting", "store-url="});
    ASSERT_TRUE(off.options);
    EXPECT_EQ(off.options->build.storePageUrl, "");
}

// The web addresses accepted above start with http or https; file, javascript, ftp and mailto are
// turned down, also inside an other-game value. A setting without an equals sign, without a name,
// or a game without a title fails as well.
TEST(CommandLine, a_setting_that_is_unknown_or_not_a_web_address_is_an_error) {
    for (const char* setting : {"colour=red", "version-url", "=x", "version-url=file:///etc/passwd",
                                "store-url=javascript:alert(1)", "feedback-database-url=ftp://db",
                                "other-game=https://example.com", "other-game=Game|mailto:x"}) {
        auto r = ParseCommandLine({"--setting", setting});
        EXPECT_FALSE(r.options) << setting;
        EXPECT_NE(r.error, "") << setting;
        EXPECT_EQ(r.error.find('\n'), std::string::npos);
    }
    EXPECT_FALSE(ParseCommandLine({"--setting"}).options);
}

TEST(CommandLine, baked_data_is_looked_for_beside_the_executable_unless_given) {
    auto r = ParseCommandLine({"--headless"});
    ASSERT_TRUE(r.options);
    // On Linux this link points to the running executable. The parser runs inside the test program
    // here, so the expected folder is the one beside the test program and not beside the game.
    const auto self = std::filesystem::read_symlink("/proc/self/exe");
    EXPECT_EQ(std::filesystem::path(r.options->bakedDataDir), self.parent_path() / "data");
    EXPECT_TRUE(r.options->bakeInto.empty()) << "plays unless asked to bake";
}

// Returns the exit code of the game, or -1 if the shell didn't end normally, which no test
// expects. The arguments go through the shell unquoted, so a path with spaces would be split.
// Output is thrown away, leaving the exit code and the files as the things to check.
int RunNarik(const std::string& args) {
    std::string cmd = std::string(NARIK_BINARY) + " " + args + " >/dev/null 2>&1";
    int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(NarikBinary, headless_run_of_ten_seconds_exits_zero_and_leaves_a_store) {
    // The process id keeps test programs running at the same time apart. Clearing the directory
    // first removes what an earlier run with the same id may have left, so the store found
    // afterwards is from this run.
    auto dir = std::filesystem::temp_directory_path() / ("narik-cli-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    EXPECT_EQ(RunNarik("--headless --seconds 10 --seed 1 --data-dir " + dir.string()), 0);
    EXPECT_TRUE(std::filesystem::exists(dir / "prefs.sqlite"));
    std::filesystem::remove_all(dir);
}

// Returns the clock as JSON text, so a string keeps its quotes and the expected values must
// include them. A report that is absent or can't be parsed gives a text that equals no clock, and
// the comparison fails with a readable message.
std::string ReportedClock(const std::filesystem::path& report) {
    std::ifstream in(report);
    std::stringstream text;
    text << in.rdbuf();
    bool ok = false;
    const JsonValue parsed = JsonValue::Parse(text.str(), &ok);
    return ok ? parsed.At("clock").Dump() : "(no report)";
}

// The clock is written as day.hours:minutes:seconds, and one second of play advances it by one
// minute. Both runs use the same data directory and report path: the first ends at 18:33, the
// second resumes from there and overwrites the report with 18:36.
TEST(NarikBinary, a_clock_given_on_the_command_line_starts_the_street_there_and_the_report_ends_with_it) {
    test::TempDir dir("narik-clock");
    const std::string data = (dir.Path() / "data").string(), report = (dir.Path() / "r.json").string();
    const std::string run =
        "--headless --scene Kota --seconds 3 --seed 1 --data-dir " + data + " --report " + report;
    // If this run fails there is neither a save nor a report to go on with, so the test stops
    // here.
    ASSERT_EQ(RunNarik(run + " --clock 1.18:30:00"), 0);
    // Three seconds of play are three in-game minutes; quitting saves them.
    EXPECT_EQ(ReportedClock(report), "\"1.18:33:00\"");
    // The next run, without the flag, carries on from the save.
    ASSERT_EQ(RunNarik(run), 0);
    EXPECT_EQ(ReportedClock(report), "\"1.18:36:00\"");
    // An hour of 25 is refused as a usage error with exit code 2 before any play.
    EXPECT_EQ(RunNarik(run + " --clock 25:00:00"), 2);
}

// Code 2 is kept for command lines that can't be understood, so scripts can tell them from a
// normal end; asking for help or the version counts as success.
TEST(NarikBinary, bad_flags_exit_with_code_two_and_help_with_zero) {
    EXPECT_EQ(RunNarik("--no-such-flag"), 2);
    EXPECT_EQ(RunNarik("--seconds abc"), 2);
    EXPECT_EQ(RunNarik("--help"), 0);
    EXPECT_EQ(RunNarik("--version"), 0);
}

}  // namespace
}  // namespace narik
