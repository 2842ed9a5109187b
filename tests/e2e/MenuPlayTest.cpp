#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/support/TempDir.h"

namespace narik {
namespace {

struct RunResult {
    int exitCode = -1;
    std::string output;
};

RunResult RunNarik(const std::string& args) {
    RunResult result;
    std::string cmd = std::string(NARIK_BINARY) + " --headless " + args + " 2>&1";
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return result;
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) result.output += buffer.data();
    int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

TEST(MenuPlay, goes_through_the_intro_and_the_loading_screen_into_the_street) {
    test::TempDir dir("narik-shell-flow");
    std::string data = " --data-dir " + dir.Path().string();
    // First start: the opening pop-up is closed, play shows the intro, which the player skips.
    RunResult first =
        RunNarik("--scene ShellMenu --press Tutup@0.5 --press Main@1 --press Lewati@1.5 --seconds 6" + data);
    EXPECT_EQ(first.exitCode, 0) << first.output;
    EXPECT_NE(first.output.find("Scene \"ShellStreet\" ready after"), std::string::npos) << first.output;
    EXPECT_NE(first.output.find("Navigation mesh built"), std::string::npos) << first.output;
    EXPECT_EQ(first.output.find("No active button"), std::string::npos) << first.output;

    // Second start: the intro was watched, so play goes straight to the loader; the navigation
    // mesh now comes from the cache.
    RunResult second = RunNarik("--scene ShellMenu --press Tutup@0.5 --press Main@1 --seconds 3" + data);
    EXPECT_EQ(second.exitCode, 0) << second.output;
    EXPECT_NE(second.output.find("Scene \"ShellStreet\" ready after"), std::string::npos) << second.output;
    EXPECT_EQ(second.output.find("Navigation mesh built"), std::string::npos) << second.output;
}

TEST(MenuPlay, the_game_starts_in_the_menu_and_play_reaches_the_street_with_its_pause_button) {
    test::TempDir dir("narik-menu-play");
    std::string data = " --data-dir " + dir.Path().string();
    // No scene named: the game opens on the main menu with its pop-up; play, skip the intro, then
    // pause in the street once it stands.
    RunResult run = RunNarik(
        "--press Tutup@0.5 --press TombolMain@1 --press Lewati@1.5 --press TombolPause@5.5"
        " --seconds 7" +
        data);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Scene \"Kota\" ready after"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Pressing \"TombolPause\""), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("No active button"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace narik
