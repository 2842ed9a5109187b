// The real binary on saves it must share or cannot write: a second copy, a full report device.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/StoreKeys.h"
#include "platform/store/DataDirectoryLock.h"
#include "platform/store/KeyValueStore.h"
#include "support/TempDir.h"

namespace narik {
namespace {

struct BinaryRun {
    int exitCode = -1;
    bool killed = false;  // by SIGKILL, whether the shell ran it or handed the status on
    std::string output;
};

BinaryRun RunNarik(const std::string& args, const std::filesystem::path& logFile) {
    const std::string command = std::string(NARIK_BINARY) + " " + args + " > " + logFile.string() + " 2>&1";
    const int status = std::system(command.c_str());
    BinaryRun run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.killed = (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) || run.exitCode == 128 + SIGKILL;
    std::ifstream in(logFile);
    std::stringstream text;
    text << in.rdbuf();
    run.output = text.str();
    return run;
}

TEST(NarikSaves, a_report_that_cannot_be_written_fails_the_run) {
    test::TempDir dir;
    const BinaryRun run = RunNarik("--headless --seconds 1 --seed 1 --data-dir " +
                                       (dir.Path() / "data").string() + " --report /dev/full",
                                   dir.Path() / "log.txt");
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.output.find("cannot write /dev/full"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Run report written"), std::string::npos) << run.output;
}

TEST(NarikSaves, a_second_copy_on_the_same_data_directory_says_so_and_exits_with_code_3) {
    test::TempDir dir;
    const auto data = dir.Path() / "data";
    const std::string args = "--headless --seconds 1 --seed 1 --data-dir " + data.string();
    {
        DataDirectoryLock::Outcome outcome;
        auto first = DataDirectoryLock::Acquire(data, outcome);  // the copy already playing
        ASSERT_EQ(outcome, DataDirectoryLock::Outcome::Held);
        const BinaryRun second = RunNarik(args, dir.Path() / "second.txt");
        EXPECT_EQ(second.exitCode, 3);
        EXPECT_NE(second.output.find("sedang dipakai"), std::string::npos) << second.output;
        EXPECT_FALSE(std::filesystem::exists(data / "prefs.sqlite")) << "it touched nothing of the first's";
    }
    EXPECT_EQ(RunNarik(args, dir.Path() / "after.txt").exitCode, 0) << "the claim ends with its holder";
    EXPECT_TRUE(std::filesystem::exists(data / "prefs.sqlite"));
}

TEST(NarikSaves, a_crashed_copy_leaves_no_claim_behind) {
    test::TempDir dir;
    const auto data = dir.Path() / "data";
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t holder = fork();
    if (holder == 0) {
        DataDirectoryLock::Outcome outcome;
        auto lock = DataDirectoryLock::Acquire(data, outcome);
        const char byte = outcome == DataDirectoryLock::Outcome::Held ? 1 : 0;
        if (write(ready[1], &byte, 1) != 1) _exit(1);
        pause();
        _exit(0);
    }
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    ASSERT_EQ(byte, 1);
    DataDirectoryLock::Outcome outcome;
    EXPECT_EQ(DataDirectoryLock::Acquire(data, outcome), nullptr);
    EXPECT_EQ(outcome, DataDirectoryLock::Outcome::InUse);
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    EXPECT_NE(DataDirectoryLock::Acquire(data, outcome), nullptr);
    EXPECT_EQ(outcome, DataDirectoryLock::Outcome::Held);
    close(ready[0]);
    close(ready[1]);
}

// What the save's kill trials rely on: the crash comes between two frames and saves nothing on the
// way out, so the file holds only what the store's timer flushed (the starting bonus, written in the
// first frame) and none of what a quit writes (the world clock).
TEST(NarikSaves, a_crash_asked_for_kills_the_run_and_leaves_only_what_was_flushed) {
    test::TempDir dir;
    const auto data = dir.Path() / "data";
    const BinaryRun run =
        RunNarik("--headless --scene Kota --seconds 60 --seed 1 --crash-at 4 --data-dir " + data.string(),
                 dir.Path() / "log.txt");
    EXPECT_TRUE(run.killed) << "exit " << run.exitCode << "\n" << run.output;
    EXPECT_NE(run.output.find("Crashing on purpose after 4."), std::string::npos) << run.output;
    auto saved = KeyValueStore::Open(data);
    EXPECT_EQ(saved->FindInt(keys::kSaldo), 50000);
    EXPECT_EQ(saved->FindInt(keys::kTambahSaldo), 1);
    EXPECT_FALSE(saved->HasKey(keys::kSavedTime)) << "a quit would have saved the clock";
}

}  // namespace
}  // namespace narik
