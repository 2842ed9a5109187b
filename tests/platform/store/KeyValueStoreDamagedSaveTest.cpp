// Saves as a player may bring them: rows of the wrong kind, files that cannot be written or read, a
// full disk, a dropped table. The store must keep every bit of progress it can read.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/engine/Log.h"
#include "platform/store/AsPlayer.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/StoreTestSupport.h"

namespace narik {
namespace {

using test::RawDb;
using test::TempDir;
namespace fs = std::filesystem;

fs::path StoreFile(const TempDir& dir) { return dir.Path() / KeyValueStore::kFileName; }

// Reports whether a file in `dir` carries the `.corrupt-` marker, which the store puts in the name
// of a save it has given up on.
bool AnythingMovedAside(const fs::path& dir) {
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos) return true;
    return false;
}

// A save written by the game, then changed behind its back with `sql` (the kind check switched off,
// as a hand edit or another tool may do).
void WriteSaveThenTamper(const TempDir& dir, const std::string& sql) {
    {
        // The store closes at the end of this block, which flushes both rows, so the raw
        // connection below edits a finished file.
        auto store = KeyValueStore::Open(dir.Path());
        store->SetInt("order_selesai", 12);
        store->SetString("nama_customer0", "Budi Santoso");
    }
    RawDb raw(StoreFile(dir));
    ASSERT_TRUE(raw.Exec("PRAGMA ignore_check_constraints=1; " + sql)) << sql;
}

TEST(KeyValueStoreDamagedSave, a_row_of_another_kind_is_read_without_loss_or_left_untouched) {
    struct Case {
        const char* name;
        const char* row;        // the values of the tampered "saldo" row
        int expected;           // what GetInt reads
        bool readable;          // FindInt has a value
        const char* untouched;  // the row as it must still be in the file after a flush of others
    } cases[] = {
        {"int kind holding the text 70100", "'saldo', 'int', '70100'", 70100, true, "int|70100"},
        {"string kind", "'saldo', 'string', '70100'", 70100, true, "string|70100"},
        {"float kind", "'saldo', 'float', 70100.0", 70100, true, "float|70100.0"},
        {"int kind holding a real with a whole value", "'saldo', 'int', 70100.0", 70100, true, "int|70100.0"},
        {"a kind outside int, float and string", "'saldo', 'rupiah', 70100", 70100, true, "rupiah|70100"},
        {"text that is no number", "'saldo', 'int', 'banyak'", -1, false, "int|banyak"},
        {"a fraction", "'saldo', 'float', 70100.5", -1, false, "float|70100.5"},
        {"an integer beyond 32 bits", "'saldo', 'int', 5000000000", -1, false, "int|5000000000"},
        {"an unknown kind holding a blob", "'saldo', 'uang', x'00ff'", -1, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        WriteSaveThenTamper(dir, std::string("INSERT INTO prefs VALUES(") + c.row + ")");
        // Capture starts after the tampering, so the lines counted below come from loading the odd
        // row and not from writing the save.
        LogCapture log;
        auto store = KeyValueStore::Open(dir.Path());
        EXPECT_FALSE(AnythingMovedAside(dir.Path())) << "one odd row must not cost the whole file";
        EXPECT_TRUE(store->IsPersistent());
        EXPECT_EQ(store->GetInt("order_selesai"), 12) << "the other rows load";
        EXPECT_EQ(store->GetString("nama_customer0"), "Budi Santoso");
        EXPECT_TRUE(store->HasKey("saldo")) << "present whatever its kind";
        // A value is converted only when the int holds it exactly: 70100.0 reads as 70100, while
        // 70100.5 and 5000000000, above the int limit of 2147483647, give the default -1.
        EXPECT_EQ(store->GetInt("saldo", -1), c.expected);
        EXPECT_EQ(store->FindInt("saldo").has_value(), c.readable);
        std::size_t naming = 0;
        for (const LogLine& line : log.Lines())
            if (line.level == LogLevel::Warning && line.text.find("\"saldo\"") != std::string::npos) ++naming;
        EXPECT_EQ(naming, 1u) << "one warning that names the key";

        // The new value gives the flush something to write. The odd row has no pending change, so
        // the flush must leave it as it was, kind and value alike.
        store->SetInt("order_selesai", 13);
        ASSERT_TRUE(store->Flush());
        store.reset();
        // Only the blob case has an empty string here; its row is not compared as text.
        if (*c.untouched) {
            sqlite3* db = nullptr;
            sqlite3_open_v2(StoreFile(dir).c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
            sqlite3_stmt* s = nullptr;
            // Joined to text, a real keeps its decimal point (70100.0) and an integer has none, so
            // a row quietly rewritten as another number type would show up.
            sqlite3_prepare_v2(db, "SELECT kind || '|' || value FROM prefs WHERE key = 'saldo'", -1, &s,
                               nullptr);
            ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
            // The text belongs to the statement, so it has to be compared before sqlite3_finalize
            // releases it.
            EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), c.untouched);
            sqlite3_finalize(s);
            sqlite3_close(db);
        }
        EXPECT_EQ(KeyValueStore::Open(dir.Path())->GetInt("order_selesai"), 13);
    }
}

TEST(KeyValueStoreDamagedSave, a_value_the_game_writes_replaces_an_odd_row) {
    TempDir dir;
    WriteSaveThenTamper(dir, "INSERT INTO prefs VALUES('saldo', 'int', 'banyak')");
    {
        auto store = KeyValueStore::Open(dir.Path());
        // The unreadable 'banyak' does not block the key: this write is flushed when the store
        // closes and must replace kind and value together, as the query asks for kind 'int'.
        store->SetInt("saldo", 65000);
    }
    RawDb raw(StoreFile(dir));
    EXPECT_EQ(raw.QueryInt("SELECT value FROM prefs WHERE key = 'saldo' AND kind = 'int'"), 65000);
}

TEST(KeyValueStoreDamagedSave, an_empty_file_or_a_dropped_table_starts_fresh_with_one_line_saying_so) {
    struct Case {
        const char* name;
        void (*make)(const TempDir&);
        const char* said;
    } cases[] = {
        {"0-byte file", [](const TempDir& d) { std::ofstream(StoreFile(d)); }, "empty file"},
        {"dropped table",
         [](const TempDir& d) {
             // The temporary store closes at the end of the statement and so leaves a real prefs
             // table with a row for the next line to drop.
             KeyValueStore::Open(d.Path())->SetInt("saldo", 1);
             RawDb(StoreFile(d)).Exec("DROP TABLE prefs");
         },
         "no prefs table"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        c.make(dir);
        LogCapture log;
        auto store = KeyValueStore::Open(dir.Path());
        EXPECT_TRUE(store->IsPersistent());
        EXPECT_FALSE(store->HasKey("saldo"));
        EXPECT_EQ(log.Lines().size(), 1u);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, c.said));
        store->SetInt("saldo", 2);
        EXPECT_TRUE(store->Flush());
    }
    // A brand-new save is nothing to remark on.
    TempDir fresh;
    LogCapture log;
    KeyValueStore::Open(fresh.Path());
    EXPECT_TRUE(log.Lines().empty());
}

// What a player whose data directory or save file lost its write (or read) permission meets.
// Checks run in the player's process and come back as text.
#define PLAYER_CHECK(condition)                                              \
    do {                                                                     \
        if (!(condition)) return std::string("failed: ") + #condition + ";"; \
    } while (0)

// Plays one session on a save whose `lockedPath`, the directory or the file itself, is locked
// before opening and unlocked halfway. It returns the first failed check, or an empty string.
// Gtest's EXPECT would not do, since under root this runs in a forked child whose recorded
// failures the parent never sees.
std::string PlayOnAReadOnlySave(const fs::path& dir, const fs::path& lockedPath, fs::perms locked,
                                fs::perms open) {
    const fs::path file = dir / KeyValueStore::kFileName;
    fs::permissions(lockedPath, locked);
    LogCapture log;
    auto store = KeyValueStore::Open(dir);
    PLAYER_CHECK(store->GetInt("saldo", -1) == 70100);
    PLAYER_CHECK(store->GetInt("jumlah_history", -1) == 2);
    PLAYER_CHECK(store->writeState() == KeyValueStore::WriteState::ReadOnly);
    store->SetInt("saldo", 85100);  // a ride finished while the file could not be written
    PLAYER_CHECK(!store->Flush());
    // The second attempt fails as well, which lets the error count below prove that a repeated
    // failure is not logged again.
    PLAYER_CHECK(!store->Flush());
    PLAYER_CHECK(store->GetInt("saldo", -1) == 85100);
    PLAYER_CHECK(log.Count(LogLevel::Error) == 1);
    PLAYER_CHECK(log.Contains(LogLevel::Error, "can be read but not written"));
    PLAYER_CHECK(!AnythingMovedAside(dir));
    // The permission comes back while the game is still running: the next flush saves the ride.
    fs::permissions(lockedPath, open);
    PLAYER_CHECK(store->Flush());
    PLAYER_CHECK(store->writeState() == KeyValueStore::WriteState::Ok);
    store.reset();
    PLAYER_CHECK(KeyValueStore::Open(dir)->GetInt("saldo", -1) == 85100);
    return {};
}

class KeyValueStorePermissions : public ::testing::Test {
  protected:
    // Writes the save with full rights before permissions are touched. The local store closes when
    // SetUp returns, so no open handle is carried into the player's process.
    void SetUp() override {
        auto store = KeyValueStore::Open(dir.Path());
        store->SetInt("saldo", 70100);
        store->SetInt("jumlah_history", 2);
        ASSERT_TRUE(store->Flush());
    }
    fs::path File() const { return StoreFile(dir); }
    TempDir dir;
};

TEST_F(KeyValueStorePermissions, a_read_only_data_directory_is_loaded_and_saved_to_once_writable) {
    const fs::path d = dir.Path();
    EXPECT_EQ(test::RunAsPlayer(d,
                                [&] {
                                    // Without owner_write no entry can be created in the
                                    // directory, such as SQLite's `-wal` file, although the save
                                    // itself keeps its own permissions.
                                    return PlayOnAReadOnlySave(d, d,
                                                               fs::perms::owner_read | fs::perms::owner_exec,
                                                               fs::perms::owner_all);
                                }),
              "");
}

TEST_F(KeyValueStorePermissions, a_read_only_save_file_is_loaded_and_saved_to_once_writable) {
    const fs::path d = dir.Path();
    const fs::path f = File();
    EXPECT_EQ(test::RunAsPlayer(d,
                                [&] {
                                    // Here the directory stays writable and only the file refuses
                                    // writes, so the two tests reach the read-only state by
                                    // different routes.
                                    return PlayOnAReadOnlySave(
                                        d, f, fs::perms::owner_read,
                                        fs::perms::owner_read | fs::perms::owner_write);
                                }),
              "");
}

TEST_F(KeyValueStorePermissions, a_save_file_the_player_cannot_open_is_never_moved_aside) {
    const fs::path d = dir.Path();
    const fs::path f = File();
    EXPECT_EQ(test::RunAsPlayer(d,
                                [&]() -> std::string {
                                    // With no permission at all even the saved values cannot be
                                    // loaded, so the store must fall back to memory instead of the
                                    // read-only state.
                                    fs::permissions(f, fs::perms::none);
                                    {
                                        LogCapture log;
                                        auto store = KeyValueStore::Open(d);
                                        PLAYER_CHECK(!store->IsPersistent());
                                        PLAYER_CHECK(log.Contains(LogLevel::Error, "memory only"));
                                        // Goes to the memory store. Once that has closed, the file
                                        // must still hold 70100, or the fallback would have wiped
                                        // the player's progress.
                                        store->SetInt("saldo", 0);
                                    }
                                    PLAYER_CHECK(!AnythingMovedAside(d));
                                    PLAYER_CHECK(fs::exists(f));
                                    fs::permissions(f, fs::perms::owner_read | fs::perms::owner_write);
                                    PLAYER_CHECK(KeyValueStore::Open(d)->GetInt("saldo", -1) == 70100);
                                    return {};
                                }),
              "");
}

// Holds the process's file size limit at `bytes` (a disk that is full beyond them) while it lives.
class FullDisk {
  public:
    // The limit applies to each file's size, not to the total on disk. By default SIGXFSZ ends the
    // process, hence it is ignored before the limit drops.
    explicit FullDisk(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previousSignal_ = signal(SIGXFSZ, SIG_IGN);  // the write fails with an error instead
        rlimit limit = saved_;
        // Only the soft limit is lowered; with the hard limit unchanged, an unprivileged process
        // may raise it back in Lift.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FullDisk() { Lift(); }
    // May be called early to give the space back. The flag makes the destructor's later call do
    // nothing, so limit and signal handler are restored once.
    void Lift() {
        if (lifted_) return;
        setrlimit(RLIMIT_FSIZE, &saved_);
        signal(SIGXFSZ, previousSignal_);
        lifted_ = true;
    }

  private:
    rlimit saved_{};
    void (*previousSignal_)(int) = nullptr;
    bool lifted_ = false;
};

// A file that does not exist counts as 0 bytes, which suits a write-ahead log that SQLite has not
// created or has already removed.
std::uintmax_t SizeOr0(const fs::path& file) {
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    return ec ? 0 : size;
}

TEST(KeyValueStoreDiskSpace, the_write_ahead_log_stays_small_across_a_long_session) {
    TempDir dir;
    auto store = KeyValueStore::Open(dir.Path());
    // `+=` appends to the file name without a separator, giving the name SQLite uses for the log
    // beside the database.
    const fs::path wal = fs::path(StoreFile(dir)) += "-wal";
    std::uintmax_t largest = 0;
    // An evening of play: a history entry and its counters per flush.
    for (int i = 0; i < 1500; ++i) {
        store->SetString("nama_customer" + std::to_string(i), "Siti Rahmawati");
        store->SetString("review_customer" + std::to_string(i), std::string(80, 'r'));
        store->SetInt("jumlah_history", i + 1);
        store->SetInt("saldo", 50000 + i * 15000);
        ASSERT_TRUE(store->Flush());
        largest = std::max(largest, SizeOr0(wal));
    }
    EXPECT_LT(largest, 400u * 1024u) << "SQLite's default lets the log reach 4 MiB before it is merged";
}

TEST(KeyValueStoreDiskSpace,
     flushes_fail_on_a_full_disk_and_the_session_reaches_the_file_when_space_returns) {
    TempDir dir;
    auto store = KeyValueStore::Open(dir.Path());
    store->SetInt("saldo", 50000);
    ASSERT_TRUE(store->Flush());
    const fs::path wal = fs::path(StoreFile(dir)) += "-wal";
    {
        LogCapture log;
        // The headroom of 1024 bytes above the larger file is less than one 2000-character review,
        // so the session soon runs into the limit.
        FullDisk disk(std::max(SizeOr0(StoreFile(dir)), SizeOr0(wal)) + 1024);
        // Rides of the session, each flushed while the disk is full.
        for (int i = 0; i < 20; ++i) {
            store->SetString("review_customer" + std::to_string(i), std::string(2000, 'r'));
            store->SetInt("jumlah_history", i + 1);
            store->Flush();
        }
        EXPECT_EQ(store->writeState(), KeyValueStore::WriteState::Failing);
        EXPECT_GT(store->PendingCount(), 0u);
        EXPECT_EQ(log.Count(LogLevel::Error), 1u) << "said once, not at every retry";
        disk.Lift();
        store->Update(KeyValueStore::kDefaultAutoFlushInterval);  // the flush timer retries on its own
        // One successful retry carries everything left over from the session, not just the last
        // ride.
        EXPECT_EQ(store->PendingCount(), 0u);
        EXPECT_EQ(store->writeState(), KeyValueStore::WriteState::Ok);
        EXPECT_TRUE(log.Contains(LogLevel::Info, "saved again"));
    }
    store.reset();
    auto reopened = KeyValueStore::Open(dir.Path());
    EXPECT_EQ(reopened->GetInt("jumlah_history"), 20);
    EXPECT_EQ(reopened->GetString("review_customer19"), std::string(2000, 'r'));
}

}  // namespace
}  // namespace narik
