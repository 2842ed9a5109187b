#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>

#include "platform/engine/Log.h"
#include "platform/net/CloudDatabase.h"
#include "platform/net/PushKey.h"
#include "platform/net/WriteQueue.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/TempDir.h"

namespace narik {
namespace {

using test::LocalHttpServer;
using test::TempDir;
using test::WaitFor;

// A client that retries quickly, so the tests see several attempts in a fraction of a second.
CloudDatabaseOptions Fast(std::string rootUrl, std::filesystem::path queueFile = {}) {
    CloudDatabaseOptions options;
    options.rootUrl = std::move(rootUrl);
    options.queueFile = std::move(queueFile);
    options.limits = {.connectTimeoutSeconds = 1.0, .totalTimeoutSeconds = 2.0, .maxBodyBytes = 4096};
    options.firstRetrySeconds = 0.05;
    options.longestRetrySeconds = 0.2;
    return options;
}

const std::string kRecord = R"({"name":"Budi","feedback":"Tambah jalan tol"})";

TEST(PushKey, keys_are_twenty_address_safe_characters_ordered_by_time_and_unique) {
    std::set<std::string> seen;
    for (int i = 0; i < 500; ++i) {
        std::string key = GeneratePushKey(1'700'000'000'000ull);
        ASSERT_EQ(key.size(), 20u);
        EXPECT_TRUE(IsValidChildKey(key)) << key;
        seen.insert(key);
    }
    EXPECT_EQ(seen.size(), 500u);
    EXPECT_LT(GeneratePushKey(1'700'000'000'000ull), GeneratePushKey(1'700'000'000'001ull));
    EXPECT_LT(GeneratePushKey(1'699'999'999'999ull), GeneratePushKey(1'700'000'000'000ull));
    EXPECT_EQ(GeneratePushKey(1'700'000'000'000ull).substr(0, 8),
              GeneratePushKey(1'700'000'000'000ull).substr(0, 8));
}

TEST(CloudDatabase, a_child_key_from_outside_text_cannot_reach_another_path) {
    CloudDatabase database(Fast(""));
    LogCapture log;
    for (const char* key : {"", "../admin", "a/b", "a.json", "x?auth=1", "ä", "a b", "a#b"}) {
        DatabaseReference child = database.RootReference().Child(key);
        EXPECT_FALSE(child.IsValid()) << key;
        EXPECT_FALSE(child.SetRawJsonValueAsync(kRecord)) << key;
    }
    EXPECT_EQ(database.PendingCount(), 0u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "refused a child key"));
    EXPECT_TRUE(database.RootReference().Child("feedback_1-A").IsValid());
}

TEST(CloudDatabase, only_json_is_queued_and_never_onto_the_root) {
    CloudDatabase database(Fast(""));
    EXPECT_FALSE(database.RootReference().SetRawJsonValueAsync(kRecord));
    EXPECT_FALSE(database.RootReference().Push().SetRawJsonValueAsync("{\"name\":"));
    EXPECT_FALSE(database.RootReference().Push().SetRawJsonValueAsync("nama Budi"));
    EXPECT_EQ(database.PendingCount(), 0u);
    EXPECT_TRUE(database.RootReference().Push().SetRawJsonValueAsync(kRecord));
    EXPECT_EQ(database.PendingCount(), 1u);
}

TEST(CloudDatabase, a_pushed_record_arrives_under_its_generated_key_as_sent) {
    LocalHttpServer server;
    CloudDatabase database(Fast(server.Url("/")));
    ASSERT_TRUE(database.IsOn());
    DatabaseReference child = database.RootReference().Push();
    ASSERT_TRUE(child.SetRawJsonValueAsync(kRecord));
    ASSERT_TRUE(WaitFor([&] { return database.PendingCount() == 0; }));
    const auto records = server.Records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records.begin()->first, child.Key());
    EXPECT_EQ(records.begin()->second, kRecord);
    EXPECT_EQ(server.WritesReceived(), 1);
}

TEST(CloudDatabase, server_errors_are_retried_with_the_same_key_until_stored) {
    LocalHttpServer server;
    server.FailNextWrites(3);
    CloudDatabase database(Fast(server.Url()));
    DatabaseReference child = database.RootReference().Push();
    ASSERT_TRUE(child.SetRawJsonValueAsync(kRecord));
    ASSERT_TRUE(WaitFor([&] { return database.PendingCount() == 0; }));
    EXPECT_EQ(server.WritesReceived(), 4);
    ASSERT_EQ(server.Records().size(), 1u);
    EXPECT_EQ(server.Records().begin()->first, child.Key());
}

TEST(CloudDatabase, a_reply_lost_after_the_server_stored_the_record_makes_no_second_record) {
    LocalHttpServer server;
    server.DropAfterStoringNextWrites(1);
    CloudDatabase database(Fast(server.Url()));
    LogCapture log;
    ASSERT_TRUE(database.RootReference().Push().SetRawJsonValueAsync(kRecord));
    ASSERT_TRUE(WaitFor([&] { return database.PendingCount() == 0; }));
    EXPECT_EQ(server.WritesReceived(), 2);  // the first reply was lost, so it was sent again
    EXPECT_EQ(server.Records().size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "failed"));
}

TEST(CloudDatabase, records_written_while_the_server_is_down_are_delivered_once_it_is_up) {
    const int port = test::FreePort();
    CloudDatabase database(Fast("http://127.0.0.1:" + std::to_string(port)));
    ASSERT_TRUE(database.RootReference().Push().SetRawJsonValueAsync(kRecord));
    ASSERT_TRUE(
        database.RootReference().Push().SetRawJsonValueAsync(R"({"name":"Sari","feedback":"Mantap"})"));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // a few failed rounds
    EXPECT_EQ(database.PendingCount(), 2u);

    LocalHttpServer server(port);
    ASSERT_TRUE(server.running());
    ASSERT_TRUE(WaitFor([&] { return database.PendingCount() == 0; }));
    const int writes = server.WritesReceived();
    std::this_thread::sleep_for(std::chrono::milliseconds(400));  // nothing more is sent afterwards
    EXPECT_EQ(server.WritesReceived(), writes);
    EXPECT_EQ(writes, 2);
    EXPECT_EQ(server.Records().size(), 2u);
}

TEST(CloudDatabase, records_still_queued_when_the_game_quits_are_delivered_once_at_the_next_start) {
    TempDir dir;
    const auto queueFile = dir.Path() / CloudDatabase::kQueueFileName;
    const int port = test::FreePort();
    const std::string root = "http://127.0.0.1:" + std::to_string(port);
    std::string key;
    {
        CloudDatabase database(Fast(root, queueFile));
        DatabaseReference child = database.RootReference().Push();
        key = child.Key();
        ASSERT_TRUE(child.SetRawJsonValueAsync(kRecord));
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
    }  // the game quits with the server still down
    EXPECT_EQ(WriteQueue(queueFile).Size(), 1u);

    LocalHttpServer server(port);
    {
        CloudDatabase database(Fast(root, queueFile));
        ASSERT_TRUE(WaitFor([&] { return database.PendingCount() == 0; }));
    }
    {
        CloudDatabase database(Fast(root, queueFile));  // a third start sends nothing again
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        EXPECT_EQ(database.PendingCount(), 0u);
    }
    EXPECT_EQ(server.WritesReceived(), 1);
    ASSERT_EQ(server.Records().size(), 1u);
    EXPECT_EQ(server.Records().begin()->first, key);
    EXPECT_EQ(server.Records().begin()->second, kRecord);
}

TEST(CloudDatabase, switched_off_it_keeps_records_for_a_build_that_has_the_address) {
    TempDir dir;
    const auto queueFile = dir.Path() / CloudDatabase::kQueueFileName;
    {
        CloudDatabase off(Fast("", queueFile));
        EXPECT_FALSE(off.IsOn());
        ASSERT_TRUE(off.RootReference().Push().SetRawJsonValueAsync(kRecord));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_EQ(off.PendingCount(), 1u);
    }
    LocalHttpServer server;
    CloudDatabase on(Fast(server.Url(), queueFile));
    ASSERT_TRUE(WaitFor([&] { return on.PendingCount() == 0; }));
    EXPECT_EQ(server.Records().size(), 1u);
}

TEST(CloudDatabase, a_full_queue_refuses_more_records_with_a_log_line_and_keeps_what_it_has) {
    CloudDatabaseOptions options = Fast("");
    options.maxQueued = 3;
    CloudDatabase database(options);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(database.RootReference().Push().SetRawJsonValueAsync(kRecord));
    LogCapture log;
    EXPECT_FALSE(database.RootReference().Push().SetRawJsonValueAsync(kRecord));
    EXPECT_EQ(database.PendingCount(), 3u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "3 records already wait"));
}

TEST(CloudDatabase, an_address_that_is_not_plain_http_is_refused_and_nothing_is_sent) {
    for (const char* root : {"file:///tmp/db", "https://db.example/?auth=secret", "ftp://db.example"}) {
        LogCapture log;
        CloudDatabase database(Fast(root));
        EXPECT_FALSE(database.IsOn()) << root;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "not an http(s) address")) << root;
    }
}

TEST(CloudDatabase, a_reference_kept_past_its_database_refuses_writes) {
    DatabaseReference child;
    {
        CloudDatabase database(Fast(""));
        child = database.RootReference().Push();
        EXPECT_TRUE(child.IsValid());
    }
    EXPECT_FALSE(child.IsValid());
    EXPECT_FALSE(child.SetRawJsonValueAsync(kRecord));
}

}  // namespace
}  // namespace narik
