/*
 * Installs the built game with cmake into a temporary prefix, then checks the result from the
 * outside: the files on disk, and how the installed binary behaves when run. Each test gets a
 * fresh fixture, so the install runs again before every test body and no test sees files another
 * one left. Commands go through the shell with their output sent to files under the prefix, which
 * the tests read back for checks and failure messages.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/TempDir.h"

namespace narik {
namespace {

namespace fs = std::filesystem;

int Shell(const std::string& command) {
    const int status = std::system(command.c_str());
    // std::system gives a wait status, not an exit code. A command ended by a signal, or one that
    // could not be started, becomes -1 and so never passes for a success.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// `cmake --install` into a fresh prefix, then the installed game is run from there.
class InstalledGame : public ::testing::Test {
  protected:
    // A fatal assertion in here makes GoogleTest skip the test body, so no test runs against a
    // half-finished install.
    void SetUp() override {
        ASSERT_EQ(Shell(std::string(NARIK_CMAKE) + " --install " + NARIK_BUILD_DIR + " --prefix " +
                        prefix.Path().string() + " >" + (prefix.Path() / "install.log").string() + " 2>&1"),
                  0)
            << ReadFile(prefix.Path() / "install.log");
    }
    fs::path Installed(const std::string& relative) const { return prefix.Path() / relative; }

    test::TempDir prefix{"narik-install"};
};

TEST_F(InstalledGame, puts_the_game_its_baked_data_a_menu_entry_and_an_icon_in_the_xdg_layout) {
    EXPECT_TRUE(fs::is_regular_file(Installed("bin/narik")));
    EXPECT_TRUE(fs::is_regular_file(Installed("share/narik/navmesh/navmesh.cache")));
    EXPECT_GT(fs::file_size(Installed("share/narik/navmesh/navmesh.cache")), 1000u);
    const fs::path icon = Installed("share/icons/hicolor/scalable/apps/narik.svg");
    ASSERT_TRUE(fs::is_regular_file(icon));
    EXPECT_NE(ReadFile(icon).find("<svg"), std::string::npos);

    const std::string entry = ReadFile(Installed("share/applications/narik.desktop"));
    // Searching backwards from position 0 can match only at the very start, so this means "begins
    // with".
    EXPECT_EQ(entry.rfind("[Desktop Entry]\n", 0), 0u);
    EXPECT_NE(entry.find("\nType=Application\n"), std::string::npos);
    EXPECT_NE(entry.find("\nName=Narik\n"), std::string::npos);
    EXPECT_NE(entry.find("\nIcon=narik\n"), std::string::npos);
    // The newlines on both sides pin the whole line: the path must be the one under this prefix,
    // with no arguments after it.
    EXPECT_NE(entry.find("\nExec=" + Installed("bin/narik").string() + "\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\nCategories=Game;"), std::string::npos);
}

TEST_F(InstalledGame, reports_the_version_the_check_compares_and_finds_its_baked_data) {
    const fs::path out = prefix.Path() / "version.txt";
    ASSERT_EQ(Shell(Installed("bin/narik").string() + " --version >" + out.string()), 0);
    EXPECT_EQ(ReadFile(out), std::string("narik ") + NARIK_VERSION + "\n");

    // The street loads its navigation mesh from share/narik: nothing is cut and kept in the data
    // directory, as it would be if the installed game could not find its baked data.
    const fs::path data = prefix.Path() / "saves";
    ASSERT_EQ(Shell(Installed("bin/narik").string() + " --headless --scene Kota --seconds 1 --data-dir " +
                    data.string() + " >" + (prefix.Path() / "run.log").string() + " 2>&1"),
              0)
        << ReadFile(prefix.Path() / "run.log");
    // Shows that the run really used this data directory, without which the missing cache below
    // would prove nothing.
    EXPECT_TRUE(fs::exists(data / "prefs.sqlite"));
    EXPECT_FALSE(fs::exists(data / "navmesh" / "navmesh.cache")) << ReadFile(prefix.Path() / "run.log");
}

}  // namespace
}  // namespace narik
