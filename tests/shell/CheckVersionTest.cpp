/*
 * Runs the menu's version check against a local HTTP server and looks at the update panel, its
 * notes and the log. VersionCheckScreen builds the panel and the component, and Finished then
 * steps frames until the check's routine has ended. The server's file must be set before those
 * frames run, because the first one starts the download. The tests go from readable versions
 * through unreadable ones and failed downloads to the update button and leaving in the middle of a
 * check.
 */
#include <gtest/gtest.h>

#include "platform/engine/Log.h"
#include "shell/CheckVersion.h"
#include "tests/shell/NetShellRig.h"
#include "tests/support/LocalHttpServer.h"

namespace narik::test {
namespace {

// The menu's version check against a local server, with the installed version given.
struct VersionCheckScreen : NetShellRig {
    CheckVersion* check = nullptr;
    GameObject* panel = nullptr;
    Text* details = nullptr;

    VersionCheckScreen(std::string installed, std::string versionUrl,
                       std::string storeUrl = "https://example.com/narik")
        : NetShellRig(BuildSettings{.version = std::move(installed),
                                    .versionFileUrl = std::move(versionUrl),
                                    .storePageUrl = std::move(storeUrl),
                                    .feedbackDatabaseUrl = "",
                                    .otherGames = {}}) {
        panel = &Panel("PanelUpdate");
        details = &Label("TextDetail", panel->GetComponent<RectTransform>());
        GameObject& holder = engine.CreateObject("CheckVersion");
        check = &holder.AddComponent<CheckVersion>();
        // Wired before any frame has run, so the check finds its panel, label and limits in place
        // when it starts.
        check->panelUpdate = panel;
        check->textDetail = details;
        // The total limit is the shorter one, so a server that never answers ends the check after
        // half a second. The body limit is 65536 bytes, the number expected in the log for
        // oversized replies.
        check->limits = {.connectTimeoutSeconds = 1.0, .totalTimeoutSeconds = 0.5, .maxBodyBytes = 64 * 1024};
    }
    bool Finished() {
        // Without this frame the routine would not be running yet, and the wait below would take
        // that for finished.
        Frames(1);  // the check starts with the first frame
        return FramesUntil([this] { return !check->IsRoutineRunning("CheckVersion"); });
    }
};

// The details are compared only when the panel is expected to show.
struct FileCase {
    const char* installed;
    const char* file;
    bool panelShown;
    const char* details;
};

// The first line is trimmed and compared part by part, and an absent part ranks below a present
// zero: 1.2.0 is newer than 1.2, but 1.2 is not newer than 1.2.0. The notes lose their trailing
// line breaks, while a blank line between them and its \r\n endings stay.
TEST(CheckVersion, the_panel_shows_only_for_a_newer_version_with_the_lines_after_the_first) {
    LocalHttpServer server;
    const FileCase cases[] = {
        {"1.0.3", "1.0.3", false, ""},
        {"1.0.3", "1.0.3\nNothing new", false, ""},
        {"1.0.3", "1.0.4\nRem lebih pakem\nBensin lebih irit", true, "Rem lebih pakem\nBensin lebih irit"},
        {"1.0.3", "1.0.4", true, ""},
        {"1.0.3", "  1.0.4 \r\nBaris satu\r\n\r\nBaris tiga\r\n\n", true, "Baris satu\r\n\r\nBaris tiga"},
        {"1.0.3", "1.0.2\nOlder", false, ""},
        {"1.0.3", "1.0", false, ""},
        {"1.0.3", "1.1\nMinor up", true, "Minor up"},
        {"1.0.3", "2.0.0.1", true, ""},
        {"1.2", "1.2.0\nA build part is above none", true, "A build part is above none"},
        {"1.2.0", "1.2", false, ""},
        {" 1.0.3\n", "1.0.3.1", true, ""},
    };
    for (const FileCase& c : cases) {
        server.SetVersionFile(c.file);
        // A new screen for each case, so a panel opened by one version cannot carry over into the
        // next check.
        VersionCheckScreen screen(c.installed, server.Url("/version.txt"));
        LogCapture log;
        ASSERT_TRUE(screen.Finished()) << c.file;
        EXPECT_EQ(screen.panel->activeSelf(), c.panelShown) << c.installed << " against " << c.file;
        if (c.panelShown) {
            EXPECT_EQ(screen.details->text, c.details) << c.file;
        }
        EXPECT_EQ(log.Count(LogLevel::Error), 0u) << c.file;
    }
}

TEST(CheckVersion, a_version_that_cannot_be_read_on_either_side_is_logged_and_shows_nothing) {
    LocalHttpServer server;
    const std::pair<const char*, const char*> cases[] = {
        {"1.0.3", "versi baru\n1.0.4"},
        {"1.0.3", "1.0.4.5.6"},
        {"1.0.3", "1"},
        {"1.0.3", "1.-1"},
        {"1.0.3", "1..4"},
        {"1.0.3", ""},
        {"1.0.3", "v1.0.4"},
        {"dev", "1.0.4"},
        {"1.0.3", "99999999999.0"},
    };
    for (auto [installed, file] : cases) {
        server.SetVersionFile(file);
        VersionCheckScreen screen(installed, server.Url("/version.txt"));
        LogCapture log;
        ASSERT_TRUE(screen.Finished());
        EXPECT_FALSE(screen.panel->activeSelf()) << file;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Gagal memproses versi: ")) << installed << " / " << file;
    }
}

TEST(CheckVersion, a_failed_download_is_logged_with_its_reason_and_shows_nothing) {
    LocalHttpServer server;
    SilentPort silent;
    // The body names a newer version, so the panel would open if the check ignored the status 500.
    server.SetVersionFile("1.0.4\nnotes", 500);
    const std::pair<std::string, std::string> cases[] = {
        {server.Url("/version.txt"), "Error Fetching Version: HTTP 500"},
        {server.Url("/nothing-here.txt"), "Error Fetching Version: HTTP 404"},
        {silent.Url("/version.txt"), "Error Fetching Version: Operation timed out"},
        {server.Url("/huge.txt"), "Error Fetching Version: the reply is larger than 65536 bytes"},
        {server.Url("/huge-chunked.txt"), "Error Fetching Version: the reply is larger than 65536 bytes"},
        {"http://127.0.0.1:" + std::to_string(FreePort()) + "/version.txt", "Error Fetching Version: "},
    };
    for (const auto& [url, line] : cases) {
        VersionCheckScreen screen("1.0.3", url);
        LogCapture log;
        ASSERT_TRUE(screen.Finished()) << url;
        EXPECT_FALSE(screen.panel->activeSelf()) << url;
        // The last case gives only the prefix, so the reason for a failed connection may have any
        // wording.
        EXPECT_TRUE(log.Contains(LogLevel::Error, line)) << url << " should log " << line;
    }
}

TEST(CheckVersion, with_no_address_the_build_checks_nothing) {
    VersionCheckScreen screen("1.0.3", "");
    LogCapture log;
    screen.Frames(3);
    EXPECT_FALSE(screen.check->IsRoutineRunning("CheckVersion"));
    EXPECT_FALSE(screen.panel->activeSelf());
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    // The info line tells a check that was switched off from one that ran and ended quietly.
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Version check is off"));
}

TEST(CheckVersion, the_update_button_opens_the_store_page_and_closes_the_panel) {
    LocalHttpServer server;
    server.SetVersionFile("1.0.4\nPerbaikan");
    VersionCheckScreen screen("1.0.3", server.Url("/version.txt"), "https://example.com/narik?v=1.0.4");
    ASSERT_TRUE(screen.Finished());
    ASSERT_TRUE(screen.panel->activeSelf());
    screen.check->UpdateGame();
    screen.Frames(2);
    EXPECT_FALSE(screen.panel->activeSelf());
    // Comparing with a list of one checks both that the page was opened once and that its query
    // string arrived unchanged.
    EXPECT_EQ(screen.opener->opened(), std::vector<std::string>{"https://example.com/narik?v=1.0.4"});
}

TEST(CheckVersion, leaving_the_menu_during_a_slow_check_does_not_wait_for_it) {
    SilentPort silent;
    const auto start = std::chrono::steady_clock::now();
    {
        VersionCheckScreen screen("1.0.3", silent.Url("/version.txt"));
        // Raised before the first frame starts the check. Waiting out these 30 seconds on
        // destruction would break the 3-second bound below.
        screen.check->limits.totalTimeoutSeconds = 30;
        screen.Frames(3);
        EXPECT_TRUE(screen.check->IsRoutineRunning("CheckVersion"));
    }
    // The screen was destroyed at the end of the block with its request still pending, so this
    // time includes the teardown.
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 3.0);
}

}  // namespace
}  // namespace narik::test
