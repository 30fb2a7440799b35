/*
 * Owns one SQLite statement through a cycle of Bind, Step, column reads and Reset. The first bind
 * error is held in bindResult_ and blocks Step until Reset clears it, so chained binds need no
 * check of their own. With no statement, binds and Step report SQLITE_MISUSE while column reads
 * give NULL, zero or empty text.
 */
#include "engine/platform/SqliteStatement.h"

#include <utility>

#include <sqlite3.h>

namespace engine::platform {

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) {
    // The explicit length means the view needs no terminating NUL. With no tail pointer, SQL after
    // the first statement is ignored unnoticed.
    prepareResult_ = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &statement_, nullptr);
    if (prepareResult_ != SQLITE_OK) Finalize();
    // An empty text prepares to no statement: treat it as misuse rather than a silent no-op.
    else if (statement_ == nullptr)
        prepareResult_ = SQLITE_MISUSE;
}

SqliteStatement::~SqliteStatement() { Finalize(); }

// The source is left without a statement, so only one object finalises it and stepping the source
// gives SQLITE_MISUSE.
SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : statement_(std::exchange(other.statement_, nullptr)),
      prepareResult_(std::exchange(other.prepareResult_, SQLITE_MISUSE)),
      bindResult_(std::exchange(other.bindResult_, SQLITE_OK)) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
    if (this != &other) {
        // The old statement must go before its pointer is overwritten, or it would leak.
        Finalize();
        statement_ = std::exchange(other.statement_, nullptr);
        prepareResult_ = std::exchange(other.prepareResult_, SQLITE_MISUSE);
        bindResult_ = std::exchange(other.bindResult_, SQLITE_OK);
    }
    return *this;
}

void SqliteStatement::Finalize() {
    if (statement_ != nullptr) sqlite3_finalize(statement_);
    statement_ = nullptr;
}

SqliteStatement& SqliteStatement::Bind(int index, std::int64_t value) {
    int rc = statement_ ? sqlite3_bind_int64(statement_, index, value) : SQLITE_MISUSE;
    // Only the first failure is kept, so a later successful bind can't hide it.
    if (bindResult_ == SQLITE_OK) bindResult_ = rc;
    return *this;
}

// Without this overload an int argument would be ambiguous between the 64-bit and double ones.
SqliteStatement& SqliteStatement::Bind(int index, int value) { return Bind(index, std::int64_t{value}); }

SqliteStatement& SqliteStatement::Bind(int index, double value) {
    int rc = statement_ ? sqlite3_bind_double(statement_, index, value) : SQLITE_MISUSE;
    if (bindResult_ == SQLITE_OK) bindResult_ = rc;
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, std::string_view text) {
    // The 64-bit form with an explicit length keeps embedded NULs and reports oversized texts (SQLITE_TOOBIG).
    // A null pointer would bind NULL; an empty view is still an (empty) text.
    const char* data = text.data() != nullptr ? text.data() : "";
    // SQLITE_TRANSIENT makes SQLite copy the text, so the view may die before Step.
    int rc = statement_ ? sqlite3_bind_text64(statement_, index, data, text.size(), SQLITE_TRANSIENT, SQLITE_UTF8)
                        : SQLITE_MISUSE;
    if (bindResult_ == SQLITE_OK) bindResult_ = rc;
    return *this;
}

SqliteStatement& SqliteStatement::BindNull(int index) {
    int rc = statement_ ? sqlite3_bind_null(statement_, index) : SQLITE_MISUSE;
    if (bindResult_ == SQLITE_OK) bindResult_ = rc;
    return *this;
}

int SqliteStatement::Step() {
    if (statement_ == nullptr) return SQLITE_MISUSE;
    if (bindResult_ != SQLITE_OK) return bindResult_;
    return sqlite3_step(statement_);
}

// Resetting alone keeps the old parameters; clearing them makes any parameter not bound again
// NULL.
void SqliteStatement::Reset() {
    if (statement_ == nullptr) return;
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
    bindResult_ = SQLITE_OK;
}

int SqliteStatement::ColumnType(int column) const {
    return statement_ ? sqlite3_column_type(statement_, column) : SQLITE_NULL;
}

std::int64_t SqliteStatement::ColumnInt(int column) const {
    return statement_ ? sqlite3_column_int64(statement_, column) : 0;
}

double SqliteStatement::ColumnDouble(int column) const {
    return statement_ ? sqlite3_column_double(statement_, column) : 0.0;
}

std::string SqliteStatement::ColumnText(int column) const {
    if (statement_ == nullptr) return {};
    // The pointer belongs to SQLite and lasts only until the next step, reset or conversion, hence
    // the copy below.
    const unsigned char* text = sqlite3_column_text(statement_, column);
    int bytes = sqlite3_column_bytes(statement_, column);  // after column_text, as SQLite asks
    // SQL NULL and empty text both come back empty; ColumnType, called before this read, tells
    // them apart.
    if (text == nullptr || bytes <= 0) return {};
    return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(bytes));
}

}  // namespace engine::platform
