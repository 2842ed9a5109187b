#include "platform/store/KeyValueStore.h"

#include <sqlite3.h>

#include <cmath>
#include <cstring>
#include <ctime>
#include <limits>
#include <optional>
#include <system_error>
#include <vector>

#include "platform/engine/Log.h"

namespace narik {

namespace {

// Durability: the journal is a write-ahead log and synchronous is NORMAL. A committed transaction is
// in the WAL file (handed to the kernel by write()) before COMMIT returns, so a killed process loses
// nothing it flushed; only a power cut or kernel crash can drop the last commits, and even then the
// file stays consistent. FULL would add an fsync to every flush on the main thread, a visible hitch on
// phone flash storage, to guard against the rarer of the two. Android's own WAL databases make the
// same choice.
constexpr const char* kConfigure = "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;";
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
// Another copy of the game holding the file gets a short grace before a flush gives up and retries.
constexpr int kBusyTimeoutMs = 250;

enum class OpenStatus { Ok, Corrupt, Unavailable };

struct OpenResult {
    OpenStatus status = OpenStatus::Ok;
    std::string reason;
};

// Errors that say the file itself is not a usable preferences database, so keeping it in place could
// never work; everything else (busy, I/O, full disk) may pass and must not cost the player the file.
bool IsFileFault(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_CANTOPEN ||
           primary == SQLITE_PERM || primary == SQLITE_AUTH;
}

std::string LocalTimestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
    return buffer;
}

const char* KindName(const std::variant<std::int32_t, float, std::string>& value) {
    switch (value.index()) {
        case 0:
            return "int";
        case 1:
            return "float";
        default:
            return "string";
    }
}

bool SameValue(const std::variant<std::int32_t, float, std::string>& a,
               const std::variant<std::int32_t, float, std::string>& b) {
    if (a.index() != b.index()) return false;
    if (const float* fa = std::get_if<float>(&a)) {
        float fb = std::get<float>(b);
        return std::memcmp(fa, &fb, sizeof fb) == 0;  // -0 and 0 are different values to store
    }
    return a == b;
}

}  // namespace

// One SQLite connection to the preferences file, with the upsert prepared once for every flush.
class KeyValueStore::Database {
  public:
    using Loader = std::function<void(std::string key, Value value)>;

    ~Database() {
        sqlite3_finalize(upsert_);
        sqlite3_close_v2(db_);
    }

    static std::unique_ptr<Database> OpenMemory() {
        auto database = std::unique_ptr<Database>(new Database());
        if (sqlite3_open_v2(":memory:", &database->db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                            nullptr) != SQLITE_OK ||
            !database->ExecOk(kCreateTable) || !database->PrepareUpsert())
            return nullptr;
        return database;
    }

    // Opens the file and hands every stored row to load. On failure `database` is null and the result
    // says whether the file is at fault.
    static OpenResult OpenFile(const std::filesystem::path& file, const Loader& load,
                               std::unique_ptr<Database>& database) {
        database.reset(new Database());
        OpenResult result = database->Connect(file, load);
        if (result.status != OpenStatus::Ok) database.reset();
        return result;
    }

    // Upserts every entry inside one transaction; all or nothing.
    bool WriteAll(const std::vector<std::pair<const std::string*, const Value*>>& entries,
                  std::string& error) {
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

  private:
    Database() = default;

    OpenResult Connect(const std::filesystem::path& file, const Loader& load) {
        int code = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (code != SQLITE_OK) return Failure(code, "cannot open");
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_timeout(db_, kBusyTimeoutMs);
        // Only reads until the file has proved to be ours, and no checkpoint on close (which would also
        // delete the -wal file), so a file moved aside keeps every byte of itself and of its log.
        SetCheckpointOnClose(false);
        if (OpenResult check = QuickCheck(); check.status != OpenStatus::Ok) return check;
        bool isNew = false;
        if (OpenResult schema = CheckSchema(isNew); schema.status != OpenStatus::Ok) return schema;
        SetCheckpointOnClose(true);
        std::string error;
        if (!Exec(kConfigure, error) || (isNew && !Exec(kCreateTable, error)))
            return Failure(sqlite3_errcode(db_), error);
        if (!PrepareUpsert()) return Failure(sqlite3_errcode(db_), "unexpected prefs table");
        return LoadRows(load);
    }

    void SetCheckpointOnClose(bool enabled) {
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, enabled ? 0 : 1, nullptr);
    }

    OpenResult Failure(int code, const std::string& what) const {
        std::string message = what;
        if (db_ != nullptr && message.find(sqlite3_errmsg(db_)) == std::string::npos)
            message += std::string(": ") + sqlite3_errmsg(db_);
        return {IsFileFault(code) ? OpenStatus::Corrupt : OpenStatus::Unavailable, message};
    }

    OpenResult QuickCheck() {
        sqlite3_stmt* statement = nullptr;
        int code = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &statement, nullptr);
        if (code != SQLITE_OK) return Failure(code, "quick_check");
        std::string verdict;
        code = sqlite3_step(statement);
        if (code == SQLITE_ROW) verdict = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        sqlite3_finalize(statement);
        if (code != SQLITE_ROW) return Failure(code, "quick_check");
        if (verdict != "ok") return {OpenStatus::Corrupt, "quick_check: " + verdict};
        return {};
    }

    // A file without tables is new; any other must hold exactly the prefs table and nothing else.
    OpenResult CheckSchema(bool& isNew) {
        std::vector<std::string> tables;
        if (!Query("SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite_%'",
                   [&](sqlite3_stmt* s) { tables.push_back(Text(s, 0)); }))
            return Failure(sqlite3_errcode(db_), "reading the schema");
        isNew = tables.empty();
        if (isNew) return {};
        if (tables.size() != 1 || tables.front() != "prefs")
            return {OpenStatus::Corrupt, "unexpected tables in the file"};
        std::vector<std::string> columns;
        if (!Query("PRAGMA table_info(prefs)", [&](sqlite3_stmt* s) { columns.push_back(Text(s, 1)); }))
            return Failure(sqlite3_errcode(db_), "reading the prefs table");
        if (columns != std::vector<std::string>{"key", "kind", "value"})
            return {OpenStatus::Corrupt, "unexpected columns in the prefs table"};
        return {};
    }

    OpenResult LoadRows(const Loader& load) {
        int skipped = 0;
        bool ok = Query(kSelectAll, [&](sqlite3_stmt* s) {
            std::optional<Value> value = ReadValue(s);
            if (value)
                load(Text(s, 0), std::move(*value));
            else
                ++skipped;
        });
        if (!ok) return Failure(sqlite3_errcode(db_), "reading the preferences");
        if (skipped > 0)
            Log::Warning("Preferences: skipped " + std::to_string(skipped) +
                         " row(s) whose value does not fit its kind");
        return {};
    }

    static std::optional<Value> ReadValue(sqlite3_stmt* s) {
        std::string kind = Text(s, 1);
        int type = sqlite3_column_type(s, 2);
        if (kind == "int" && type == SQLITE_INTEGER) {
            sqlite3_int64 v = sqlite3_column_int64(s, 2);
            if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
                return std::nullopt;
            return Value(static_cast<std::int32_t>(v));
        }
        if (kind == "float" && (type == SQLITE_FLOAT || type == SQLITE_INTEGER))
            return Value(static_cast<float>(sqlite3_column_double(s, 2)));
        if (kind == "string" && (type == SQLITE_TEXT || type == SQLITE_BLOB)) return Value(Text(s, 2));
        return std::nullopt;
    }

    bool WriteOne(const std::string& key, const Value& value) {
        sqlite3_reset(upsert_);
        sqlite3_clear_bindings(upsert_);
        sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_text(upsert_, 2, KindName(value), -1, SQLITE_STATIC);
        if (const auto* i = std::get_if<std::int32_t>(&value))
            sqlite3_bind_int(upsert_, 3, *i);
        else if (const auto* f = std::get_if<float>(&value))
            sqlite3_bind_double(upsert_, 3, static_cast<double>(*f));
        else {
            const std::string& text = std::get<std::string>(value);
            sqlite3_bind_text(upsert_, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
        }
        int code = sqlite3_step(upsert_);
        sqlite3_reset(upsert_);
        return code == SQLITE_DONE;
    }

    bool PrepareUpsert() { return sqlite3_prepare_v2(db_, kUpsert, -1, &upsert_, nullptr) == SQLITE_OK; }

    void Rollback() {
        if (sqlite3_get_autocommit(db_) == 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }

    bool ExecOk(const char* sql) {
        std::string ignored;
        return Exec(sql, ignored);
    }

    bool Exec(const char* sql, std::string& error) {
        char* message = nullptr;
        int code = sqlite3_exec(db_, sql, nullptr, nullptr, &message);
        if (code == SQLITE_OK) return true;
        error = std::string(sql) + ": " + (message ? message : sqlite3_errstr(code));
        sqlite3_free(message);
        return false;
    }

    template <typename RowFn>
    bool Query(const char* sql, RowFn&& onRow) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) != SQLITE_OK) return false;
        int code;
        while ((code = sqlite3_step(statement)) == SQLITE_ROW) onRow(statement);
        sqlite3_finalize(statement);
        return code == SQLITE_DONE;
    }

    static std::string Text(sqlite3_stmt* s, int column) {
        const void* data = sqlite3_column_blob(s, column);
        int size = sqlite3_column_bytes(s, column);
        return data ? std::string(static_cast<const char*>(data), static_cast<std::size_t>(size))
                    : std::string();
    }

    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
};

namespace {

// Renames the file and its WAL companions to name.corrupt-<timestamp>[-n], keeping the pairing SQLite
// needs to open the copy later. Returns the new name of the main file (empty when nothing was moved).
std::filesystem::path MoveAside(const std::filesystem::path& file) {
    std::filesystem::path base = file;
    base += ".corrupt-" + LocalTimestamp();
    std::filesystem::path target = base;
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(target, ec); ++n) {
        target = base;
        target += "-" + std::to_string(n);
    }
    std::filesystem::path moved;
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::filesystem::path from = file;
        from += suffix;
        if (!std::filesystem::exists(from, ec)) continue;
        std::filesystem::path to = target;
        to += suffix;
        std::filesystem::rename(from, to, ec);
        if (ec)
            Log::Error("Preferences: cannot move " + from.string() + " aside: " + ec.message());
        else if (*suffix == '\0')
            moved = to;
    }
    return moved;
}

}  // namespace

KeyValueStore::KeyValueStore() = default;

KeyValueStore::~KeyValueStore() {
    if (!pending_.empty()) Flush();
}

std::unique_ptr<KeyValueStore> KeyValueStore::Open(const std::filesystem::path& dataDirectory) {
    auto store = std::unique_ptr<KeyValueStore>(new KeyValueStore());
    store->OpenFileOrFallBack(dataDirectory);
    return store;
}

std::unique_ptr<KeyValueStore> KeyValueStore::OpenInMemory() {
    auto store = std::unique_ptr<KeyValueStore>(new KeyValueStore());
    store->FallBackToMemory();
    return store;
}

void KeyValueStore::OpenFileOrFallBack(const std::filesystem::path& dataDirectory) {
    std::error_code ec;
    std::filesystem::create_directories(dataDirectory, ec);
    if (ec) {
        Log::Error("Preferences: cannot create " + dataDirectory.string() + " (" + ec.message() +
                   "); progress of this session is kept in memory only");
        FallBackToMemory();
        return;
    }
    std::filesystem::path file = dataDirectory / kFileName;
    auto load = [this](std::string key, Value value) {
        values_.insert_or_assign(std::move(key), std::move(value));
    };
    OpenResult result = Database::OpenFile(file, load, database_);
    if (result.status == OpenStatus::Corrupt && std::filesystem::exists(file, ec)) {
        values_.clear();
        std::filesystem::path moved = MoveAside(file);
        if (moved.empty()) {
            result.status = OpenStatus::Unavailable;
        } else {
            Log::Error("Preferences: " + file.string() + " is not a usable preferences file (" +
                       result.reason + "); moved aside to " + moved.string() + ", starting fresh");
            result = Database::OpenFile(file, load, database_);
        }
    }
    if (result.status != OpenStatus::Ok) {
        values_.clear();
        Log::Error("Preferences: cannot use " + file.string() + " (" + result.reason +
                   "); progress of this session is kept in memory only");
        FallBackToMemory();
        return;
    }
    filePath_ = file;
}

void KeyValueStore::FallBackToMemory() {
    database_ = Database::OpenMemory();
    filePath_.clear();
    if (!database_) Log::Error("Preferences: cannot open even an in-memory database; nothing will be saved");
}

int KeyValueStore::GetInt(std::string_view key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const auto* value = std::get_if<std::int32_t>(&it->second);
    return value ? *value : defaultValue;
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const auto* value = std::get_if<float>(&it->second);
    return value ? *value : defaultValue;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = values_.find(key);
    if (it != values_.end())
        if (const auto* value = std::get_if<std::string>(&it->second)) return *value;
    return std::string(defaultValue);
}

bool KeyValueStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void KeyValueStore::SetInt(std::string_view key, int value) {
    Set(key, Value(static_cast<std::int32_t>(value)));
}

void KeyValueStore::SetFloat(std::string_view key, float value) {
    if (std::isnan(value)) {
        Log::Warning("Preferences: refused to store NaN under \"" + std::string(key) + "\"");
        return;
    }
    Set(key, Value(value));
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
    Set(key, Value(std::string(value)));
}

void KeyValueStore::Set(std::string_view key, Value value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        it = values_.emplace(std::string(key), std::move(value)).first;
    } else {
        // Rewriting what the file already holds would only cost a flush.
        if (SameValue(it->second, value) && !pending_.contains(key)) return;
        it->second = std::move(value);
    }
    pending_.insert(it->first);
}

bool KeyValueStore::Flush() {
    secondsSinceFlush_ = 0.0;
    if (pending_.empty()) return true;
    if (!database_) {
        Log::Error("Preferences: flush failed, no database; keeping " + std::to_string(pending_.size()) +
                   " change(s)");
        return false;
    }
    std::vector<std::pair<const std::string*, const Value*>> entries;
    entries.reserve(pending_.size());
    for (const std::string& key : pending_) {
        auto it = values_.find(key);
        entries.emplace_back(&it->first, &it->second);
    }
    std::string error;
    if (!database_->WriteAll(entries, error)) {
        Log::Error("Preferences: flush failed (" + error + "); keeping " + std::to_string(pending_.size()) +
                   " change(s) for the next try");
        return false;
    }
    pending_.clear();
    return true;
}

void KeyValueStore::Update(double unscaledSeconds) {
    if (unscaledSeconds > 0.0) secondsSinceFlush_ += unscaledSeconds;
    if (!pending_.empty() && secondsSinceFlush_ >= autoFlushInterval) Flush();
}

}  // namespace narik
