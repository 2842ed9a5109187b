#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "platform/store/KeyValueStore.h"
#include "platform/store/StoreTestSupport.h"

namespace narik {
namespace {

constexpr int kKeysPerBatch = 20;

std::string CounterKey(int i) { return "counter" + std::to_string(i); }

// The child: writes batch after batch, every key of a batch holding the batch number, and reports each
// batch through the pipe once its flush has returned. It never returns; the parent kills it.
[[noreturn]] void WriteUntilKilled(const std::filesystem::path& dir, int reportFd) {
    alarm(60);  // never outlive a parent that lost track of us
    auto store = KeyValueStore::Open(dir);
    for (int batch = store->GetInt("batch", 0) + 1;; ++batch) {
        for (int i = 0; i < kKeysPerBatch; ++i) store->SetInt(CounterKey(i), batch);
        store->SetFloat("half", static_cast<float>(batch) * 0.5f);
        store->SetString("label", "batch " + std::to_string(batch));
        store->SetInt("batch", batch);
        if (store->Flush() && write(reportFd, &batch, sizeof batch) != sizeof batch) _exit(3);
    }
}

struct KillResult {
    int lastReported = 0;
    bool killedBySignal = false;
};

KillResult RunAndKill(const std::filesystem::path& dir, int reportsBeforeKill,
                      std::chrono::microseconds extra) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    std::fflush(nullptr);
    pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        WriteUntilKilled(dir, fds[1]);
    }
    close(fds[1]);
    KillResult result;
    int batch = 0;
    int reports = 0;
    while (reports < reportsBeforeKill && read(fds[0], &batch, sizeof batch) == sizeof batch) {
        result.lastReported = std::max(result.lastReported, batch);
        ++reports;
    }
    std::this_thread::sleep_for(extra);  // land the kill at a different point of a batch each round
    kill(child, SIGKILL);
    while (read(fds[0], &batch, sizeof batch) == sizeof batch)
        result.lastReported = std::max(result.lastReported, batch);
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    result.killedBySignal = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    return result;
}

TEST(KeyValueStore, a_killed_process_keeps_every_flushed_batch_whole) {
    test::TempDir dir;
    int previous = 0;
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        KillResult killed = RunAndKill(dir.Path(), 30 + 10 * round, std::chrono::microseconds(137 * round));
        ASSERT_TRUE(killed.killedBySignal);
        ASSERT_GT(killed.lastReported, previous);

        auto store = KeyValueStore::Open(dir.Path());
        ASSERT_TRUE(store->IsPersistent());
        int batch = store->GetInt("batch", -1);
        // A flush may have committed just before the kill without being reported.
        EXPECT_GE(batch, killed.lastReported);
        EXPECT_LE(batch, killed.lastReported + 1);
        for (int i = 0; i < kKeysPerBatch; ++i) ASSERT_EQ(store->GetInt(CounterKey(i), -1), batch) << i;
        EXPECT_EQ(store->GetFloat("half", -1.f), static_cast<float>(batch) * 0.5f);
        EXPECT_EQ(store->GetString("label"), "batch " + std::to_string(batch));
        previous = batch;
    }
}

}  // namespace
}  // namespace narik
