#include "platform/store/StoreDatabase.h"

#include <sqlite3.h>

#include <system_error>

#include "platform/engine/Log.h"

namespace narik::store {

namespace {

// Durability: the journal is a write-ahead log and synchronous is NORMAL. A committed transaction is
// in the WAL file (handed to the kernel by write()) before COMMIT returns, so a killed process loses
// nothing it flushed; only a power cut or kernel crash can drop the last commits, and even then the
// file stays consistent. FULL would add an fsync to every flush on the main thread, a visible hitch on
// phone flash storage, to guard against the rarer of the two. Android's own WAL databases make the
// same choice.
//
// The log is merged into the file every 32 pages (128 KiB) and cut back to 128 KiB after a merge.
// SQLite's default of 1000 pages let it grow to 4 MiB, and on a nearly full disk a log that cannot
// grow fails every flush that follows.
constexpr const char* kConfigure =
    "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=32; "
    "PRAGMA journal_size_limit=131072;";
// The kind check is spelled with OR rather than IN ('int','float','string'): SQLite builds a temporary
// b-tree for an IN list on every row it checks, which made a flush of 100 keys sixteen times slower.
constexpr const char* kCreateTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY, "
    "kind TEXT NOT NULL CHECK (kind = 'int' OR kind = 'float' OR kind = 'string'), "
    "value NOT NULL); PRAGMA user_version=1;";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* kSelectAll = "SELECT key, kind, value FROM prefs";
// Another program holding the file gets a short grace before a flush gives up and retries.
constexpr int kBusyTimeoutMs = 250;
// Odd rows are named one by one up to this many, then counted.
constexpr int kNamedOddRows = 20;

// Errors that say the file itself is not a usable preferences database. A file that cannot be opened
// (permissions, another owner, a missing directory) is not one of them: it may well be fine.
bool IsFileFault(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Lines of an integrity check that speak of a row breaking the table's own constraints (a row written
// past the kind check): such a row is skipped on its own, the file is sound.
bool IsRowConstraintLine(const std::string& line) {
    return line.starts_with("CHECK constraint failed in ") || line.starts_with("NULL value in ");
}

std::string Text(sqlite3_stmt* s, int column) {
    const void* data = sqlite3_column_blob(s, column);
    const int size = sqlite3_column_bytes(s, column);
    return data ? std::string(static_cast<const char*>(data), static_cast<std::size_t>(size)) : std::string();
}

StoredCell Cell(sqlite3_stmt* s, int column) {
    StoredCell cell;
    switch (sqlite3_column_type(s, column)) {
        case SQLITE_INTEGER:
            cell.type = StoredCell::Type::Integer;
            cell.integer = sqlite3_column_int64(s, column);
            break;
        case SQLITE_FLOAT:
            cell.type = StoredCell::Type::Real;
            cell.real = sqlite3_column_double(s, column);
            break;
        case SQLITE_TEXT:
            cell.type = StoredCell::Type::Text;
            cell.text = Text(s, column);
            break;
        case SQLITE_BLOB:
            cell.type = StoredCell::Type::Blob;
            cell.text = Text(s, column);
            break;
        default:
            cell.type = StoredCell::Type::Null;
    }
    return cell;
}

// A file URI for a path, with the characters a URI gives a meaning to escaped.
std::string FileUri(const std::filesystem::path& file, const char* query) {
    std::string uri = "file:";
    for (unsigned char c : file.string()) {
        if (c == '%' || c == '?' || c == '#' || c < 0x20 || c >= 0x7F) {
            static constexpr char kHex[] = "0123456789ABCDEF";
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 0xF];
        } else {
            uri += static_cast<char>(c);
        }
    }
    return uri + "?" + query;
}

}  // namespace

StoreDatabase::~StoreDatabase() {
    sqlite3_finalize(upsert_);
    sqlite3_close_v2(db_);
}

std::unique_ptr<StoreDatabase> StoreDatabase::OpenMemory() {
    auto database = std::unique_ptr<StoreDatabase>(new StoreDatabase());
    std::string error;
    if (sqlite3_open_v2(":memory:", &database->db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
            SQLITE_OK ||
        !database->Exec(kCreateTable, error) || !database->PrepareUpsert())
        return nullptr;
    return database;
}

StoreDatabase::Result StoreDatabase::OpenFile(const std::filesystem::path& file, const Loader* load,
                                              std::unique_ptr<StoreDatabase>& database) {
    database.reset(new StoreDatabase());
    Result result = database->Connect(file, load);
    if (result.status != Status::Ok) database.reset();
    return result;
}

StoreDatabase::Result StoreDatabase::LoadReadOnly(const std::filesystem::path& file, const Loader& load) {
    // Without a log beside it the file holds every commit: read it as "immutable", which takes no
    // lock and makes no -shm or -wal file (SQLite would make them with the file's own write-protected
    // mode, and they would then block the writes once the file is writable again). With a log, only
    // "mode=ro" reads its commits.
    std::error_code ec;
    std::filesystem::path wal = file;
    wal += "-wal";
    const bool hasLog = std::filesystem::exists(wal, ec);
    StoreDatabase database;
    return database.ConnectReadOnly(FileUri(file, hasLog ? "mode=ro" : "immutable=1"), load);
}

bool StoreDatabase::WriteAll(const Entries& entries, std::string& error) {
    if (!Exec("BEGIN IMMEDIATE", error)) return false;
    for (const auto& [key, value] : entries) {
        if (!WriteOne(*key, *value)) {
            error = "writing \"" + *key + "\": " + sqlite3_errmsg(db_);
            Rollback();
            return false;
        }
    }
    if (!Exec("COMMIT", error)) {
        Rollback();
        return false;
    }
    return true;
}

StoreDatabase::Result StoreDatabase::Connect(const std::filesystem::path& file, const Loader* load) {
    std::error_code ec;
    const bool existed = std::filesystem::exists(file, ec);
    const bool wasEmptyFile =
        existed && std::filesystem::is_regular_file(file, ec) && std::filesystem::file_size(file, ec) == 0;
    if (existed && std::filesystem::is_directory(file, ec))
        return {Status::Corrupt, "a directory, not a file"};
    const int code = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code != SQLITE_OK) return Failure(code, "cannot open");
    // SQLite quietly opens a write-protected file for reading only; every flush would then fail.
    if (sqlite3_db_readonly(db_, "main") == 1) return {Status::Unavailable, "the file is read-only"};
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // Only reads until the file has proved to be ours, and no checkpoint on close (which would also
    // delete the -wal file), so a file moved aside keeps every byte of itself and of its log.
    SetCheckpointOnClose(false);
    if (Result check = QuickCheck(); check.status != Status::Ok) return check;
    bool isNew = false;
    if (Result schema = CheckSchema(isNew); schema.status != Status::Ok) return schema;
    SetCheckpointOnClose(true);
    std::string error;
    if (!Exec(kConfigure, error) || (isNew && !Exec(kCreateTable, error)))
        return Failure(sqlite3_errcode(db_), error);
    if (!PrepareUpsert()) return Failure(sqlite3_errcode(db_), "unexpected prefs table");
    if (isNew && existed && load) ReportFreshStart(file, wasEmptyFile);
    return load ? LoadRows(*load) : Result{};
}

StoreDatabase::Result StoreDatabase::ConnectReadOnly(const std::string& uri, const Loader& load) {
    const int code = sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (code != SQLITE_OK) return Failure(code, "cannot open for reading");
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    if (Result check = QuickCheck(); check.status != Status::Ok) return check;
    bool isNew = false;
    if (Result schema = CheckSchema(isNew); schema.status != Status::Ok) return schema;
    return isNew ? Result{} : LoadRows(load);
}

void StoreDatabase::SetCheckpointOnClose(bool enabled) {
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, enabled ? 0 : 1, nullptr);
}

StoreDatabase::Result StoreDatabase::Failure(int code, const std::string& what) const {
    std::string message = what;
    if (db_ != nullptr && message.find(sqlite3_errmsg(db_)) == std::string::npos)
        message += std::string(": ") + sqlite3_errmsg(db_);
    const int primary = code & 0xff;
    return {IsFileFault(code) ? Status::Corrupt : Status::Unavailable, message,
            primary == SQLITE_BUSY || primary == SQLITE_LOCKED};
}

StoreDatabase::Result StoreDatabase::QuickCheck() {
    std::vector<std::string> verdicts;
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &statement, nullptr);
    if (code != SQLITE_OK) return Failure(code, "quick_check");
    while ((code = sqlite3_step(statement)) == SQLITE_ROW) verdicts.push_back(Text(statement, 0));
    sqlite3_finalize(statement);
    if (code != SQLITE_DONE) return Failure(code, "quick_check");
    for (const std::string& verdict : verdicts)
        if (verdict != "ok" && !IsRowConstraintLine(verdict))
            return {Status::Corrupt, "quick_check: " + verdict};
    return {};
}

// A file without tables is new; any other must hold exactly the prefs table and nothing else.
StoreDatabase::Result StoreDatabase::CheckSchema(bool& isNew) {
    std::vector<std::string> tables;
    if (!Query("SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite_%'",
               [&](sqlite3_stmt* s) { tables.push_back(Text(s, 0)); }))
        return Failure(sqlite3_errcode(db_), "reading the schema");
    isNew = tables.empty();
    if (isNew) return {};
    if (tables.size() != 1 || tables.front() != "prefs")
        return {Status::Corrupt, "unexpected tables in the file"};
    std::vector<std::string> columns;
    if (!Query("PRAGMA table_info(prefs)", [&](sqlite3_stmt* s) { columns.push_back(Text(s, 1)); }))
        return Failure(sqlite3_errcode(db_), "reading the prefs table");
    if (columns != std::vector<std::string>{"key", "kind", "value"})
        return {Status::Corrupt, "unexpected columns in the prefs table"};
    return {};
}

// A file that was there but held nothing of ours starts a fresh store; the player should be able to
// find out why their progress is gone.
void StoreDatabase::ReportFreshStart(const std::filesystem::path& file, bool wasEmptyFile) {
    if (wasEmptyFile) {
        Log::Warning("Preferences: " + file.string() + " was an empty file (0 bytes); starting fresh");
        return;
    }
    Log::Warning("Preferences: " + file.string() +
                 " holds no prefs table (it was dropped or never made); "
                 "starting fresh");
}

StoreDatabase::Result StoreDatabase::LoadRows(const Loader& load) {
    int odd = 0;
    bool ok = Query(kSelectAll, [&](sqlite3_stmt* s) {
        std::string key = Text(s, 0);
        DecodedRow row = DecodeRow(Text(s, 1), Cell(s, 2));
        if (!row.note.empty() && ++odd <= kNamedOddRows)
            Log::Warning("Preferences: \"" + key + "\" has " + row.note);
        const bool isOdd = !row.note.empty();
        load(std::move(key), std::move(row.value), isOdd);
    });
    if (!ok) return Failure(sqlite3_errcode(db_), "reading the preferences");
    if (odd > kNamedOddRows)
        Log::Warning("Preferences: " + std::to_string(odd - kNamedOddRows) + " more row(s) not as written");
    return {};
}

bool StoreDatabase::WriteOne(const std::string& key, const Value& value) {
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(upsert_, 2, KindName(value), -1, SQLITE_STATIC);
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
        sqlite3_bind_int(upsert_, 3, *i);
    } else if (const auto* f = std::get_if<float>(&value)) {
        sqlite3_bind_double(upsert_, 3, static_cast<double>(*f));
    } else if (const auto* text = std::get_if<std::string>(&value)) {
        sqlite3_bind_text(upsert_, 3, text->data(), static_cast<int>(text->size()), SQLITE_STATIC);
    } else {
        return false;  // an unreadable row is never written; the game writes a value over it instead
    }
    const int code = sqlite3_step(upsert_);
    sqlite3_reset(upsert_);
    return code == SQLITE_DONE;
}

bool StoreDatabase::PrepareUpsert() {
    return sqlite3_prepare_v2(db_, kUpsert, -1, &upsert_, nullptr) == SQLITE_OK;
}

void StoreDatabase::Rollback() {
    if (sqlite3_get_autocommit(db_) == 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

bool StoreDatabase::Exec(const char* sql, std::string& error) {
    char* message = nullptr;
    const int code = sqlite3_exec(db_, sql, nullptr, nullptr, &message);
    if (code == SQLITE_OK) return true;
    error = std::string(sql) + ": " + (message ? message : sqlite3_errstr(code));
    sqlite3_free(message);
    return false;
}

template <typename RowFn>
bool StoreDatabase::Query(const char* sql, RowFn&& onRow) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) != SQLITE_OK) return false;
    int code;
    while ((code = sqlite3_step(statement)) == SQLITE_ROW) onRow(statement);
    sqlite3_finalize(statement);
    return code == SQLITE_DONE;
}

}  // namespace narik::store
