#pragma once

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/TempDir.h"

namespace narik::test {

// A second, independent connection to a store's file: what another process would see on disk.
class RawDb {
  public:
    explicit RawDb(const std::filesystem::path& file) {
        sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    }
    ~RawDb() { sqlite3_close_v2(db_); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    bool Exec(const std::string& sql) {
        return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }

    // The first column of the first row as an integer; -1 when the query fails or has no row.
    long long QueryInt(const std::string& sql) {
        sqlite3_stmt* statement = nullptr;
        long long result = -1;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            result = sqlite3_column_int64(statement, 0);
        sqlite3_finalize(statement);
        return result;
    }
    long long RowCount() { return QueryInt("SELECT count(*) FROM prefs"); }

  private:
    sqlite3* db_ = nullptr;
};

}  // namespace narik::test
