#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/store/StoreValue.h"

struct sqlite3;
struct sqlite3_stmt;

namespace narik::store {

// One SQLite connection to a preferences file, with the upsert prepared once for every flush.
class StoreDatabase {
  public:
    enum class Status {
        Ok,
        Corrupt,      // the file is not a usable preferences database; keeping it could never work
        Unavailable,  // it may pass (permissions, a full disk, a lock): the file must stay as it is
    };
    struct Result {
        Status status = Status::Ok;
        std::string reason;
        bool busy = false;  // another connection holds the file
    };
    // `odd`: the row is not as the game writes it, and a warning naming its key has been logged.
    using Loader = std::function<void(std::string key, Value value, bool odd)>;
    using Entries = std::vector<std::pair<const std::string*, const Value*>>;

    ~StoreDatabase();
    StoreDatabase(const StoreDatabase&) = delete;
    StoreDatabase& operator=(const StoreDatabase&) = delete;

    static std::unique_ptr<StoreDatabase> OpenMemory();
    // Opens the file for reading and writing, creating it when missing, and hands every stored row
    // to `load` (none when it is null). On failure `database` is null.
    static Result OpenFile(const std::filesystem::path& file, const Loader* load,
                           std::unique_ptr<StoreDatabase>& database);
    // Reads every row of a file that cannot be opened for writing, without writing a byte beside it.
    static Result LoadReadOnly(const std::filesystem::path& file, const Loader& load);

    // Upserts every entry inside one transaction; all or nothing.
    bool WriteAll(const Entries& entries, std::string& error);

  private:
    StoreDatabase() = default;

    Result Connect(const std::filesystem::path& file, const Loader* load);
    Result ConnectReadOnly(const std::string& uri, const Loader& load);
    void SetCheckpointOnClose(bool enabled);
    Result Failure(int code, const std::string& what) const;
    Result QuickCheck();
    Result CheckSchema(bool& isNew);
    void ReportFreshStart(const std::filesystem::path& file, bool wasEmptyFile);
    Result LoadRows(const Loader& load);
    bool WriteOne(const std::string& key, const Value& value);
    bool PrepareUpsert();
    void Rollback();
    bool Exec(const char* sql, std::string& error);
    template <typename RowFn>
    bool Query(const char* sql, RowFn&& onRow);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
};

}  // namespace narik::store
