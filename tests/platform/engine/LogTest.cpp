/*
 * Checks that LogCapture collects what is written through Log while it is alive, with level and
 * text, including nested captures and concurrent writers. Each test creates a capture, logs some
 * lines and then queries it through Lines, Contains or Count.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/engine/Log.h"

namespace narik {
namespace {

TEST(Log, capture_records_each_line_with_its_level) {
    LogCapture capture;
    Log::Info("scene loaded");
    Log::Warning("no customer spawn point");
    Log::Error("flush failed");

    auto lines = capture.Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].level, LogLevel::Info);
    EXPECT_EQ(lines[0].text, "scene loaded");
    EXPECT_EQ(lines[1].level, LogLevel::Warning);
    EXPECT_EQ(lines[2].level, LogLevel::Error);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "flush"));
    EXPECT_FALSE(capture.Contains(LogLevel::Info, "flush"));
}

TEST(Log, capture_sees_only_lines_written_while_it_lives) {
    Log::Info("before");
    auto outer = std::make_unique<LogCapture>();
    {
        LogCapture inner;
        Log::Info("during");
        EXPECT_EQ(inner.Lines().size(), 1u);
    }
    Log::Info("after inner");
    // Captures nest without hiding lines from each other: outer holds "during" and "after inner",
    // while inner saw just the first of them.
    EXPECT_EQ(outer->Lines().size(), 2u);
    EXPECT_FALSE(outer->Contains(LogLevel::Info, "before"));
    outer.reset();
    Log::Info("with no capture alive");  // must not touch the destroyed captures
}

TEST(Log, a_line_with_newlines_stays_one_line) {
    LogCapture capture;
    Log::Warning("first\nsecond\r\n");
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].text.find('\n'), std::string::npos);
    // The line break between the words becomes a single space.
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "first second"));
}

TEST(Log, lines_from_many_threads_are_all_recorded) {
    LogCapture capture;
    constexpr int kThreads = 8;
    constexpr int kLinesEach = 200;
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t)
        workers.emplace_back([t] {
            for (int i = 0; i < kLinesEach; ++i)
                Log::Info("tile " + std::to_string(t) + "/" + std::to_string(i));
        });
    // Joining first ensures that the writers have finished before the count is read and before
    // capture is destroyed. The expected total is 8 × 200 = 1600.
    for (auto& w : workers) w.join();
    EXPECT_EQ(capture.Count(LogLevel::Info), static_cast<std::size_t>(kThreads * kLinesEach));
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "tile 7/199"));
}

}  // namespace
}  // namespace narik
