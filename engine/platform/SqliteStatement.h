#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine::platform {

// One prepared SQLite statement, finalised when it goes. Values reach SQL only through bound
// parameters. Nothing here throws: failures come back as SQLite result codes.
class SqliteStatement {
public:
    SqliteStatement() = default;
    // Prepares `sql` on `db`; check prepareResult() (SQLITE_OK when it worked).
    SqliteStatement(sqlite3* db, std::string_view sql);
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    bool IsPrepared() const { return statement_ != nullptr; }
    int prepareResult() const { return prepareResult_; }

    // Parameters count from 1, as in SQLite. A failed bind is remembered and returned by the next Step.
    SqliteStatement& Bind(int index, std::int64_t value);
    SqliteStatement& Bind(int index, int value);
    SqliteStatement& Bind(int index, double value);
    SqliteStatement& Bind(int index, std::string_view text);
    SqliteStatement& BindNull(int index);

    // SQLITE_ROW, SQLITE_DONE or an error code.
    int Step();
    // Ready to run again with new parameters; ends the statement's read so no snapshot is held.
    void Reset();

    // Columns count from 0. ColumnType gives SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB or SQLITE_NULL.
    int ColumnType(int column) const;
    std::int64_t ColumnInt(int column) const;
    double ColumnDouble(int column) const;
    // Every byte of the value, embedded NULs included.
    std::string ColumnText(int column) const;

private:
    void Finalize();

    sqlite3_stmt* statement_ = nullptr;
    int prepareResult_ = 0;
    int bindResult_ = 0;
};

}  // namespace engine::platform
