/*
 * Keeps unconfirmed writes as rows of one SQLite table, in a file or, failing that, in memory. The
 * nested Database owns the connection and logs its errors, while each WriteQueue method locks the
 * mutex, prepares a statement, runs it and finalizes it on return. A write enters through Add, is
 * read back through All in queuing order, and stays until Remove deletes it by id; failed sends
 * only raise its attempt count.
 */
#include "platform/net/WriteQueue.h"

#include <sqlite3.h>

#include <system_error>

#include "platform/engine/Log.h"

namespace narik {

namespace {

// A queued record is small and rare, so every Add may pay for an fsync: FULL keeps it through a power
// cut too, not only through a killed process.
constexpr const char* kConfigure = "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;";
// AUTOINCREMENT never hands out the id of a deleted row again, so a late Remove can't hit a newer
// write. UNIQUE makes a second insert of a path that is still queued fail.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS writes(id INTEGER PRIMARY KEY AUTOINCREMENT, path TEXT NOT NULL UNIQUE, "
    "json TEXT NOT NULL, attempts INTEGER NOT NULL DEFAULT 0)";
constexpr const char* kInsert = "INSERT INTO writes(path, json) VALUES(?1, ?2)";
constexpr const char* kSelectAll = "SELECT id, path, json, attempts FROM writes ORDER BY id";
constexpr const char* kDelete = "DELETE FROM writes WHERE id = ?1";
constexpr const char* kCountAttempt = "UPDATE writes SET attempts = attempts + 1 WHERE id = ?1";
constexpr const char* kCount = "SELECT COUNT(*) FROM writes";
// Another copy of the game may be delivering from the same file.
constexpr int kBusyTimeoutMs = 2000;

// Finalizes the statement on every way out of a method. Statements are declared after the lock, so
// they are finalized while the mutex is still held.
struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

}  // namespace

class WriteQueue::Database {
  public:
    // SQLite usually hands out a connection even when opening fails, so db_ is closed here whether
    // or not Open succeeded.
    ~Database() {
        if (db_) sqlite3_close_v2(db_);
    }

    bool Open(const std::string& file) {
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
        if (sqlite3_open_v2(file.c_str(), &db_, flags, nullptr) != SQLITE_OK) return Fail("open");
        // Set before the first statement, because switching the journal mode and creating the
        // table can already meet another process's lock.
        sqlite3_busy_timeout(db_, kBusyTimeoutMs);
        if (!Exec(kConfigure) || !Exec(kCreateTable)) return false;
        return true;
    }

    bool Exec(const char* sql) {
        char* message = nullptr;
        const int code = sqlite3_exec(db_, sql, nullptr, nullptr, &message);
        if (code == SQLITE_OK) return true;
        Log::Error(std::string("Cloud write queue: ") + (message ? message : sqlite3_errstr(code)));
        // sqlite3_exec allocates the message, so it is freed here once logged; freeing null does
        // nothing.
        sqlite3_free(message);
        return false;
    }

    // Returns an empty Statement after logging an error, so callers must test it before binding or
    // stepping.
    Statement Prepare(const char* sql) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) != SQLITE_OK) Fail("prepare");
        return Statement(statement);
    }

    bool Fail(const char* what) {
        Log::Error(std::string("Cloud write queue: ") + what +
                   " failed: " + (db_ ? sqlite3_errmsg(db_) : "no database"));
        return false;
    }

  private:
    sqlite3* db_ = nullptr;
};

WriteQueue::WriteQueue(const std::filesystem::path& file) {
    if (!file.empty()) {
        std::error_code ec;
        // The error_code form doesn't throw; if the directory is still missing, Open fails and the
        // fallback below takes over.
        std::filesystem::create_directories(file.parent_path(), ec);
        auto database = std::make_unique<Database>();
        if (database->Open(file.string())) {
            database_ = std::move(database);
            persistent_ = true;
            return;
        }
        Log::Warning("Cloud write queue: " + file.string() +
                     " is not usable; records wait in memory only until the game quits");
    }
    // Reached for an empty path or an unusable file. persistent_ stays false, which is how a
    // caller can tell that records won't outlast the process.
    database_ = std::make_unique<Database>();
    database_->Open(":memory:");
}

WriteQueue::~WriteQueue() = default;

// Returns false for a path that is already queued, since the UNIQUE constraint stops the insert;
// the older row stays as it was.
bool WriteQueue::Add(std::string_view path, std::string_view json) {
    std::lock_guard lock(mutex_);
    Statement statement = database_->Prepare(kInsert);
    if (!statement) return false;
    // The views need not end in a zero byte, so the length is passed. SQLITE_TRANSIENT makes
    // SQLite take its own copy.
    sqlite3_bind_text(statement.get(), 1, path.data(), static_cast<int>(path.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(statement.get(), 2, json.data(), static_cast<int>(json.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(statement.get()) != SQLITE_DONE) return database_->Fail("queuing a record");
    return true;
}

// Returns a snapshot: the lock is released before the caller sees the list, so rows may be added
// or removed meanwhile.
std::vector<QueuedWrite> WriteQueue::All() const {
    std::lock_guard lock(mutex_);
    std::vector<QueuedWrite> writes;
    Statement statement = database_->Prepare(kSelectAll);
    if (!statement) return writes;
    while (sqlite3_step(statement.get()) == SQLITE_ROW) {
        QueuedWrite write;
        write.id = sqlite3_column_int64(statement.get(), 0);
        // SQLite's text pointer holds only until the next step, so it is copied into the string
        // here.
        write.path = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 1));
        write.json = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 2));
        write.attempts = sqlite3_column_int(statement.get(), 3);
        writes.push_back(std::move(write));
    }
    return writes;
}

void WriteQueue::Remove(std::int64_t id) {
    std::lock_guard lock(mutex_);
    Statement statement = database_->Prepare(kDelete);
    if (!statement) return;
    sqlite3_bind_int64(statement.get(), 1, id);
    if (sqlite3_step(statement.get()) != SQLITE_DONE) database_->Fail("removing a delivered record");
}

// An id that is no longer queued matches no row, and the update still ends in SQLITE_DONE, so
// nothing is logged.
void WriteQueue::CountFailedAttempt(std::int64_t id) {
    std::lock_guard lock(mutex_);
    Statement statement = database_->Prepare(kCountAttempt);
    if (!statement) return;
    sqlite3_bind_int64(statement.get(), 1, id);
    if (sqlite3_step(statement.get()) != SQLITE_DONE) database_->Fail("counting an attempt");
}

// Also returns 0 when the query fails.
std::size_t WriteQueue::Size() const {
    std::lock_guard lock(mutex_);
    Statement statement = database_->Prepare(kCount);
    if (!statement || sqlite3_step(statement.get()) != SQLITE_ROW) return 0;
    return static_cast<std::size_t>(sqlite3_column_int64(statement.get(), 0));
}

}  // namespace narik
