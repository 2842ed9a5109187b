/*
 * Exercises KeyValueStore and checks the outcome by three routes: the store's own getters, a
 * second store opened on the same directory, and a raw SQLite connection that sees just what was
 * committed. Setters change memory and leave pending entries; Flush, the Update timer or closing
 * the store moves them to the prefs table. Later tests put damaged, foreign or locked files in
 * place before Open and check whether the file is moved aside or left alone, and whether the store
 * falls back to memory. Scopes matter, since closing a store is also what saves its last changes.
 */
#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <fstream>
#include <iterator>
#include <limits>

#include "platform/engine/Log.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/StoreTestSupport.h"

namespace narik {
namespace {

using test::RawDb;
using test::TempDir;

std::filesystem::path StoreFile(const TempDir& dir) { return dir.Path() / KeyValueStore::kFileName; }

// Reads raw bytes, whitespace included; a file that cannot be opened gives an empty string.
std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Also returns moved `-wal` and `-shm` files, so a caller that wants the database itself has to
// filter.
std::vector<std::filesystem::path> AsideFiles(const TempDir& dir) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos)
            files.push_back(entry.path());
    return files;
}

TEST(KeyValueStore, absent_keys_read_as_their_defaults) {
    auto store = KeyValueStore::OpenInMemory();
    EXPECT_FALSE(store->HasKey("saldo"));
    EXPECT_EQ(store->GetInt("saldo", 0), 0);
    EXPECT_EQ(store->GetInt("sfxSetting", 1), 1);
    EXPECT_EQ(store->GetFloat("bensinMotor", 100.f), 100.f);
    EXPECT_EQ(store->GetString("SavedTime", "06:00:00"), "06:00:00");
    EXPECT_EQ(store->GetString("nama_customer0"), "");
    EXPECT_EQ(store->PendingCount(), 0u);
}

TEST(KeyValueStore, reads_see_buffered_writes_before_any_flush) {
    auto store = KeyValueStore::OpenInMemory();
    store->SetInt("saldo", 50000);
    store->SetFloat("staminaPlayer", 79.25f);
    store->SetString("SavedTime", "1.07:30:00");
    store->SetInt("saldo", 65000);  // the same key twice is one pending change
    EXPECT_TRUE(store->HasKey("saldo"));
    EXPECT_EQ(store->GetInt("saldo", 0), 65000);
    EXPECT_EQ(store->GetFloat("staminaPlayer", 0.f), 79.25f);
    EXPECT_EQ(store->GetString("SavedTime"), "1.07:30:00");
    EXPECT_EQ(store->PendingCount(), 3u);
    EXPECT_TRUE(store->Flush());
    EXPECT_EQ(store->PendingCount(), 0u);
    EXPECT_EQ(store->GetInt("saldo", 0), 65000);
}

class KeyValueStoreFile : public ::testing::Test {
  protected:
    std::unique_ptr<KeyValueStore> Open() { return KeyValueStore::Open(dir.Path()); }
    TempDir dir;
};

TEST_F(KeyValueStoreFile, a_key_read_as_another_kind_converts_only_without_loss) {
    // Runs against values still buffered and again after loading them from the file, because both
    // must convert by the same rules.
    auto check = [](const KeyValueStore& store) {
        EXPECT_EQ(store.GetFloat("i", -1.f), 7.f);
        EXPECT_EQ(store.GetString("i", "d"), "7");
        EXPECT_EQ(store.GetInt("f", -1), 7);
        EXPECT_EQ(store.GetString("f", "d"), "7");
        EXPECT_EQ(store.GetInt("s", -1), 12);  // the text "12" is the integer 12
        EXPECT_EQ(store.GetFloat("s", -1.f), 12.f);
        EXPECT_EQ(store.GetInt("retyped", -1), -1);
        EXPECT_EQ(store.GetString("retyped"), "now text");
        // Conversions that would round, truncate or guess give the default.
        EXPECT_EQ(store.GetInt("half", -1), -1);
        EXPECT_EQ(store.GetString("half"), "7.5");
        EXPECT_EQ(store.GetFloat("odd", -1.f), -1.f);  // 2^24 + 1 has no float of its own
        // Floats between 2^26 and 2^27 are 8 apart, and 80444444 / 8 = 10055555.5, so this number
        // lies halfway between two of them.
        EXPECT_EQ(store.GetFloat("oddText", -1.f), -1.f);
        // 0.1 has no exact binary value either, yet its text is accepted and gives the nearest
        // float.
        EXPECT_EQ(store.GetFloat("tenthText", -1.f), 0.1f);
        // 3e9 is above INT_MAX, 2147483647.
        EXPECT_EQ(store.GetInt("hugeFloat", -1), -1);
        for (const char* key : {"spaced", "suffixed", "plus", "empty"}) {
            SCOPED_TRACE(key);
            EXPECT_EQ(store.GetInt(key, -1), -1);
        }
        // An unreadable value is still a present key: FindInt is empty while HasKey below stays
        // true.
        EXPECT_FALSE(store.FindInt("empty").has_value());
        EXPECT_EQ(store.FindInt("s"), 12);
        EXPECT_TRUE(store.HasKey("i") && store.HasKey("f") && store.HasKey("s") && store.HasKey("empty"));
    };
    {
        auto store = Open();
        store->SetInt("i", 7);
        store->SetFloat("f", 7.f);
        store->SetString("s", "12");
        store->SetInt("retyped", 3);
        store->SetFloat("half", 7.5f);
        store->SetInt("odd", 16777217);
        store->SetString("oddText", "80444444");
        store->SetString("tenthText", "0.1");
        store->SetFloat("hugeFloat", 3e9f);
        store->SetString("spaced", " 12");
        store->SetString("suffixed", "12abc");
        store->SetString("plus", "+12");
        store->SetString("empty", "");
        ASSERT_TRUE(store->Flush());
        store->SetString("retyped", "now text");  // a write replaces the kind too
        check(*store);                            // buffered
    }
    check(*Open());  // and as loaded from the file
}

TEST_F(KeyValueStoreFile, flushed_values_survive_restart_bit_for_bit) {
    // The explicit length keeps the byte after the embedded NUL, where a plain literal conversion
    // would stop at "a".
    const std::string withNul("a\0b", 3);
    {
        auto store = Open();
        EXPECT_TRUE(store->IsPersistent());
        store->SetInt("min", INT_MIN);
        store->SetInt("max", INT_MAX);
        store->SetFloat("tenth", 0.1f);
        store->SetFloat("negzero", -0.f);
        store->SetFloat("big", std::numeric_limits<float>::max());
        store->SetFloat("inf", std::numeric_limits<float>::infinity());
        store->SetString("name", "Bu Siti \xF0\x9F\x98\x8A");
        store->SetString("empty", "");
        store->SetString("nul", withNul);
        store->SetString("", "empty key");
        ASSERT_TRUE(store->Flush());
    }
    auto store = Open();
    EXPECT_EQ(store->GetInt("min", 0), INT_MIN);
    EXPECT_EQ(store->GetInt("max", 0), INT_MAX);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(store->GetFloat("tenth", 0.f)),
              std::bit_cast<std::uint32_t>(0.1f));
    // -0.f compares equal to 0.f, so only the bit pattern shows that the sign survived. The
    // default 1.f would expose a missing key.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(store->GetFloat("negzero", 1.f)),
              std::bit_cast<std::uint32_t>(-0.f));
    EXPECT_EQ(store->GetFloat("big", 0.f), std::numeric_limits<float>::max());
    EXPECT_EQ(store->GetFloat("inf", 0.f), std::numeric_limits<float>::infinity());
    EXPECT_EQ(store->GetString("name"), "Bu Siti \xF0\x9F\x98\x8A");
    EXPECT_TRUE(store->HasKey("empty"));
    EXPECT_EQ(store->GetString("empty", "default"), "");
    EXPECT_EQ(store->GetString("nul"), withNul);
    EXPECT_EQ(store->GetString(""), "empty key");
    EXPECT_EQ(store->PendingCount(), 0u);
}

TEST_F(KeyValueStoreFile, writes_reach_the_file_only_when_flushed) {
    auto store = Open();
    store->SetInt("saldo", 50000);
    store->SetInt("tambahSaldo", 1);
    // A second connection sees only what was committed, and the row count of 0 shows that opening
    // has already made the table.
    RawDb disk(StoreFile(dir));
    EXPECT_EQ(disk.RowCount(), 0);
    ASSERT_TRUE(store->Flush());
    EXPECT_EQ(disk.RowCount(), 2);
    EXPECT_EQ(disk.QueryInt("SELECT value FROM prefs WHERE key = 'saldo' AND kind = 'int'"), 50000);
    // Rewriting what the file already holds is not a change.
    store->SetInt("saldo", 50000);
    EXPECT_EQ(store->PendingCount(), 0u);
}

TEST_F(KeyValueStoreFile, closing_the_store_flushes_what_is_pending) {
    // The temporary store is destroyed at the end of this statement, without a call to Flush.
    Open()->SetString("SavedTime", "3.07:15:00");
    EXPECT_EQ(Open()->GetString("SavedTime"), "3.07:15:00");
}

TEST_F(KeyValueStoreFile, a_flush_writes_all_of_its_changes_or_none) {
    auto store = Open();
    store->SetInt("a", 1);
    ASSERT_TRUE(store->Flush());
    RawDb disk(StoreFile(dir));
    // A write that fails halfway through the batch ("m" sorts between the other keys).
    ASSERT_TRUE(
        disk.Exec("CREATE TRIGGER poison BEFORE INSERT ON prefs WHEN NEW.key = 'm' "
                  "BEGIN SELECT RAISE(ABORT, 'disk says no'); END"));
    // The three changes go out in one transaction. "a" would become 2, then the trigger refuses
    // "m", so the 1 read back below proves a rollback.
    store->SetInt("a", 2);
    store->SetInt("m", 2);
    store->SetInt("z", 2);
    LogCapture log;
    EXPECT_FALSE(store->Flush());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "flush failed"));
    EXPECT_EQ(disk.QueryInt("SELECT value FROM prefs WHERE key = 'a'"), 1);
    EXPECT_EQ(disk.RowCount(), 1);
    // A failed flush keeps all its changes pending, ready for the next attempt.
    EXPECT_EQ(store->PendingCount(), 3u);
    EXPECT_EQ(store->GetInt("z", 0), 2);

    ASSERT_TRUE(disk.Exec("DROP TRIGGER poison"));
    EXPECT_TRUE(store->Flush());
    EXPECT_EQ(disk.QueryInt("SELECT sum(value) FROM prefs"), 6);
    EXPECT_EQ(store->PendingCount(), 0u);
}

TEST_F(KeyValueStoreFile, a_locked_file_fails_the_flush_and_the_next_one_catches_up) {
    auto store = Open();
    store->SetInt("saldo", 1);
    ASSERT_TRUE(store->Flush());
    RawDb other(StoreFile(dir));
    // BEGIN IMMEDIATE takes the write lock at once, without any change being made.
    ASSERT_TRUE(other.Exec("BEGIN IMMEDIATE"));  // another writer holds the file
    store->SetInt("saldo", 2);
    {
        LogCapture log;
        store->Update(KeyValueStore::kDefaultAutoFlushInterval);
        EXPECT_EQ(store->PendingCount(), 1u);
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    }
    ASSERT_TRUE(other.Exec("COMMIT"));
    store->Update(KeyValueStore::kDefaultAutoFlushInterval);
    EXPECT_EQ(store->PendingCount(), 0u);
    EXPECT_EQ(other.QueryInt("SELECT value FROM prefs WHERE key = 'saldo'"), 2);
}

TEST(KeyValueStore, update_flushes_once_the_interval_has_passed_with_changes_waiting) {
    auto store = KeyValueStore::OpenInMemory();
    store->SetInt("saldo", 1);
    store->Update(1.0);
    // 1.0 + 0.9 = 1.9 falls just short of the interval; the 0.1 after it reaches 2.0 and triggers
    // the flush.
    store->Update(0.9);
    EXPECT_EQ(store->PendingCount(), 1u);
    store->Update(0.1);
    EXPECT_EQ(store->PendingCount(), 0u);

    // After a quiet spell a new change goes out on the next frame.
    store->Update(5.0);
    store->SetInt("saldo", 2);
    store->Update(0.016);
    EXPECT_EQ(store->PendingCount(), 0u);

    // An explicit flush restarts the interval.
    store->SetInt("saldo", 3);
    store->Update(1.5);
    EXPECT_EQ(store->PendingCount(), 1u);
    store->Flush();
    store->SetInt("saldo", 4);
    // If Flush had not restarted the count, 1.5 + 1.5 would be past the interval and this change
    // would already be gone from the pending list.
    store->Update(1.5);
    EXPECT_EQ(store->PendingCount(), 1u);

    store->autoFlushInterval = 0.5;
    store->Update(0.5);
    EXPECT_EQ(store->PendingCount(), 0u);
}

TEST(KeyValueStore, a_nan_float_is_refused_and_the_old_value_kept) {
    auto store = KeyValueStore::OpenInMemory();
    store->SetFloat("bensinMotor", 42.f);
    LogCapture log;
    // SQLite stores a NaN as NULL, so it could not be read back as a number. Refusing it in the
    // setter leaves the earlier 42 as the pending change.
    store->SetFloat("bensinMotor", std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(store->GetFloat("bensinMotor", 0.f), 42.f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "bensinMotor"));
    EXPECT_TRUE(store->Flush());
}

// A healthy store file with enough rows to span several pages.
void WriteHealthyStore(const std::filesystem::path& file) {
    // Takes the parent directory because Open adds the file name itself, so `file` must be named
    // kFileName. The store closes on return, which flushes the rows.
    auto store = KeyValueStore::Open(file.parent_path());
    // 400 values of 60 characters come to 24000 bytes, almost six pages of 4096.
    for (int i = 0; i < 400; ++i)
        store->SetString("review_customer" + std::to_string(i), std::string(60, 'x'));
}

// Overwrites the first 16 bytes of a page, where SQLite keeps the b-tree page header. Pages count
// from 1, so page 2 starts at byte 4096. The file must be longer than `page` whole pages, which
// keeps the write in bounds.
void DamagePageHeader(const std::filesystem::path& file, int page) {
    std::string bytes = ReadBytes(file);
    constexpr std::size_t kPageSize = 4096;
    ASSERT_GT(bytes.size(), kPageSize * static_cast<std::size_t>(page));
    for (std::size_t i = 0; i < 16; ++i) bytes[kPageSize * static_cast<std::size_t>(page - 1) + i] = '\xFF';
    WriteBytes(file, bytes);
}

// `make` has to create the file, since it is called on an empty temporary directory.
struct Damage {
    const char* name;
    void (*make)(const std::filesystem::path& file);
};

const Damage kDamages[] = {
    {"garbage bytes",
     [](const std::filesystem::path& f) { WriteBytes(f, std::string(5000, '\x5A') + "not sqlite"); }},
    {"garbage with a write-ahead log beside it",
     [](const std::filesystem::path& f) {
         // The log beside the database must move with it, or SQLite could pair it with the fresh
         // store's file of the same name.
         WriteBytes(f, std::string(8192, '\x01'));
         WriteBytes(std::filesystem::path(f) += "-wal", "old log");
     }},
    {"text file", [](const std::filesystem::path& f) { WriteBytes(f, "saldo=50000\n"); }},
    {"another app's table",
     [](const std::filesystem::path& f) { RawDb(f).Exec("CREATE TABLE scores(name TEXT, points INT)"); }},
    {"prefs with other columns",
     [](const std::filesystem::path& f) { RawDb(f).Exec("CREATE TABLE prefs(k TEXT PRIMARY KEY, v)"); }},
    {"prefs beside another table",
     [](const std::filesystem::path& f) {
         RawDb db(f);
         db.Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value NOT NULL)");
         db.Exec("CREATE TABLE extra(x)");
     }},
    {"damaged b-tree page",
     [](const std::filesystem::path& f) {
         WriteHealthyStore(f);
         // Page 1 with the file header and schema stays intact, so the file still looks like a
         // database and the damage lies deeper.
         DamagePageHeader(f, 2);
     }},
    {"file cut short",
     [](const std::filesystem::path& f) {
         WriteHealthyStore(f);
         // 10000 bytes end inside the third page: 2 * 4096 = 8192, plus 1808.
         std::filesystem::resize_file(f, 10000);
     }},
    {"a directory in its place",
     [](const std::filesystem::path& f) { std::filesystem::create_directory(f); }},
};

TEST(KeyValueStore, an_unusable_file_is_moved_aside_and_a_fresh_store_starts) {
    for (const Damage& damage : kDamages) {
        SCOPED_TRACE(damage.name);
        TempDir dir;
        const auto file = StoreFile(dir);
        damage.make(file);
        const bool isFile = std::filesystem::is_regular_file(file);
        // Contents are taken before Open moves anything. A directory has no bytes, so that case
        // skips the comparison below.
        const std::string original = isFile ? ReadBytes(file) : std::string();
        const auto wal = std::filesystem::path(file) += "-wal";
        const std::string originalWal = std::filesystem::exists(wal) ? ReadBytes(wal) : std::string();

        LogCapture log;
        auto store = KeyValueStore::Open(dir.Path());
        EXPECT_TRUE(log.Contains(LogLevel::Error, "moved aside"));
        EXPECT_TRUE(store->IsPersistent());
        // Holds even where the old file had this row: the new store starts empty instead of with
        // part of the old data.
        EXPECT_FALSE(store->HasKey("review_customer0"));

        auto aside = AsideFiles(dir);
        ASSERT_GE(aside.size(), 1u);
        auto main = std::find_if(aside.begin(), aside.end(), [](const auto& p) {
            auto name = p.filename().string();
            return name.ends_with("-wal") == false && name.ends_with("-shm") == false;
        });
        ASSERT_NE(main, aside.end());
        EXPECT_TRUE(main->filename().string().starts_with("prefs.sqlite.corrupt-"));
        if (isFile) {
            EXPECT_TRUE(ReadBytes(*main) == original);  // the player's old file is kept byte for byte
        }
        if (!originalWal.empty()) {  // its log goes along, under the name SQLite pairs with the copy
            EXPECT_EQ(ReadBytes(std::filesystem::path(*main) += "-wal"), originalWal);
        }

        store->SetInt("saldo", 50000);
        store.reset();
        EXPECT_EQ(KeyValueStore::Open(dir.Path())->GetInt("saldo", 0), 50000);
    }
}

TEST(KeyValueStore, an_empty_file_is_a_new_store_not_a_corrupt_one) {
    TempDir dir;
    WriteBytes(StoreFile(dir), "");
    LogCapture log;
    auto store = KeyValueStore::Open(dir.Path());
    // Only errors are ruled out here; a warning about the empty file is allowed.
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    EXPECT_TRUE(AsideFiles(dir).empty());
    store->SetInt("saldo", 7);
    EXPECT_TRUE(store->Flush());
}

TEST(KeyValueStore, a_file_locked_by_another_process_is_left_in_place) {
    TempDir dir;
    RawDb other(StoreFile(dir));
    ASSERT_TRUE(
        other.Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK (kind IN "
                   "('int','float','string')), "
                   "value NOT NULL); INSERT INTO prefs VALUES('saldo', 'int', 123000)"));
    // Unlike BEGIN IMMEDIATE, an exclusive lock keeps readers out as well, as long as the file is
    // not in write-ahead log mode, so Open cannot even load it.
    ASSERT_TRUE(other.Exec("BEGIN EXCLUSIVE"));
    {
        LogCapture log;
        auto store = KeyValueStore::Open(dir.Path());
        EXPECT_FALSE(store->IsPersistent());
        EXPECT_TRUE(log.Contains(LogLevel::Error, "memory only"));
        // A lock says nothing about the contents, so the file must not be treated as damaged.
        EXPECT_FALSE(log.Contains(LogLevel::Error, "moved aside"));
        store->SetInt("saldo", 0);  // written to memory only, never over the player's file
    }
    ASSERT_TRUE(other.Exec("COMMIT"));
    EXPECT_TRUE(AsideFiles(dir).empty());
    EXPECT_EQ(KeyValueStore::Open(dir.Path())->GetInt("saldo", 0), 123000);
}

TEST(KeyValueStore, a_data_directory_that_cannot_be_made_leaves_the_store_in_memory) {
    TempDir dir;
    // A directory cannot be created below a regular file whatever the permissions, so the failure
    // also happens when the tests run as root.
    WriteBytes(dir.Path() / "blocker", "a file where the directory should be");
    LogCapture log;
    auto store = KeyValueStore::Open(dir.Path() / "blocker" / "narik");
    EXPECT_FALSE(store->IsPersistent());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot create"));
    store->SetInt("saldo", 5);
    EXPECT_EQ(store->GetInt("saldo", 0), 5);
    // Flush succeeds in memory too, so its result alone does not mean the data is on disk;
    // IsPersistent tells.
    EXPECT_TRUE(store->Flush());
}

TEST(KeyValueStore, a_missing_data_directory_is_created) {
    TempDir dir;
    auto nested = dir.Path() / "home" / "narik";
    // Both levels of the path are missing. The temporary store flushes as it closes, which puts
    // the file in place.
    KeyValueStore::Open(nested)->SetInt("saldo", 9);
    EXPECT_TRUE(std::filesystem::is_regular_file(nested / KeyValueStore::kFileName));
    EXPECT_EQ(KeyValueStore::Open(nested)->GetInt("saldo", 0), 9);
}

}  // namespace
}  // namespace narik
