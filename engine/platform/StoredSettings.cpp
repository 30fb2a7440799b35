#include "engine/platform/StoredSettings.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <limits>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <sqlite3.h>

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"

namespace engine::platform {

namespace {

using core::Log;

// The `kind` column; a CHECK constraint keeps it to these three.
constexpr int KIND_INTEGER = 1;
constexpr int KIND_FLOAT = 2;
constexpr int KIND_TEXT = 3;

constexpr const char* TABLE_NAME = "settings";
// No declared type for `value`: SQLite then keeps each value's own storage class (a REAL stays an 8-byte
// double, never folded into an integer), so -0.0 and every float come back bit for bit.
constexpr const char* CREATE_TABLE =
    "CREATE TABLE settings ("
    "key TEXT PRIMARY KEY NOT NULL, "
    "kind INTEGER NOT NULL CHECK (kind IN (1, 2, 3)), "
    "value) WITHOUT ROWID";

// SQLite's companions of a database file, moved aside with it.
constexpr const char* COMPANION_SUFFIXES[] = {"-wal", "-shm", "-journal"};

const char* KindName(std::int64_t kind) {
    switch (kind) {
        case KIND_INTEGER: return "an integer";
        case KIND_FLOAT: return "a float";
        case KIND_TEXT: return "a text";
        default: return "of an unknown kind";
    }
}

// What the file at the path turned out to be.
enum class Verdict {
    Ours,      // our store, ready to use
    Empty,     // a new or zero-length file: the store is created in it
    Foreign,   // not our store or damaged: moved aside and replaced
    Unusable,  // cannot be opened or written at all (permissions, locks, disk): left alone
};

struct Inspection {
    Verdict verdict;
    std::string reason;  // for Foreign and Unusable: completes "Stored settings file 'x' ..."
};

bool IsDamage(int result) {
    int primary = result & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

Inspection Failed(sqlite3* db, int result) {
    std::string message = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(result);
    if (IsDamage(result)) return {Verdict::Foreign, "is not a readable SQLite database (" + message + ")"};
    return {Verdict::Unusable, message};
}

// Runs a fixed statement that returns one integer.
int QueryInt(sqlite3* db, std::string_view sql, std::int64_t& out) {
    SqliteStatement statement(db, sql);
    if (statement.prepareResult() != SQLITE_OK) return statement.prepareResult();
    int result = statement.Step();
    if (result != SQLITE_ROW) return result == SQLITE_DONE ? SQLITE_CORRUPT : result;
    out = statement.ColumnInt(0);
    return SQLITE_OK;
}

// Runs a fixed statement (no outside input ever reaches here), reading every row with `read`.
template <typename Row, typename Read>
int QueryRows(sqlite3* db, std::string_view sql, std::vector<Row>& rows, Read read) {
    SqliteStatement statement(db, sql);
    if (statement.prepareResult() != SQLITE_OK) return statement.prepareResult();
    int result;
    while ((result = statement.Step()) == SQLITE_ROW) rows.push_back(read(statement));
    return result == SQLITE_DONE ? SQLITE_OK : result;
}

int Execute(sqlite3* db, std::string_view sql) {
    std::vector<int> ignored;
    return QueryRows(db, sql, ignored, [](const SqliteStatement&) { return 0; });
}

// Reads only: nothing is changed in a file that may belong to someone else.
Inspection Inspect(sqlite3* db) {
    std::int64_t applicationId = 0;
    std::int64_t userVersion = 0;
    if (int result = QueryInt(db, "PRAGMA application_id", applicationId); result != SQLITE_OK)
        return Failed(db, result);
    if (int result = QueryInt(db, "PRAGMA user_version", userVersion); result != SQLITE_OK) return Failed(db, result);

    std::vector<std::pair<std::string, std::string>> objects;
    if (int result =
            QueryRows(db, "SELECT type, name FROM sqlite_master ORDER BY name", objects,
                      [](const SqliteStatement& row) { return std::pair(row.ColumnText(0), row.ColumnText(1)); });
        result != SQLITE_OK)
        return Failed(db, result);

    if (applicationId == 0 && userVersion == 0 && objects.empty()) return {Verdict::Empty, {}};
    if (applicationId != StoredSettings::APPLICATION_ID)
        return {Verdict::Foreign, "is not a Tarvix stored-settings database (an SQLite database of another program)"};
    if (userVersion != StoredSettings::FORMAT_VERSION)
        return {Verdict::Foreign, "has stored-settings format " + std::to_string(userVersion) +
                                      ", this build reads format " + std::to_string(StoredSettings::FORMAT_VERSION)};
    if (objects != std::vector<std::pair<std::string, std::string>>{{"table", TABLE_NAME}})
        return {Verdict::Foreign, "holds tables or triggers other than the stored settings"};

    std::vector<std::pair<std::string, std::int64_t>> columns;
    if (int result =
            QueryRows(db, "SELECT name, pk FROM pragma_table_info('settings') ORDER BY cid", columns,
                      [](const SqliteStatement& row) { return std::pair(row.ColumnText(0), row.ColumnInt(1)); });
        result != SQLITE_OK)
        return Failed(db, result);
    if (columns != std::vector<std::pair<std::string, std::int64_t>>{{"key", 1}, {"kind", 0}, {"value", 0}})
        return {Verdict::Foreign, "has a settings table of another shape"};

    // The store is small, so every open checks every page: damage is found here, not in the middle of a game.
    std::vector<std::string> findings;
    if (int result =
            QueryRows(db, "PRAGMA quick_check(1)", findings, [](const SqliteStatement& row) { return row.ColumnText(0); });
        result != SQLITE_OK)
        return Failed(db, result);
    if (findings != std::vector<std::string>{"ok"}) {
        // SQLite lists its findings under a "*** in database main ***" heading; the first one is enough for the log.
        std::string finding = findings.empty() ? "no verdict" : findings[0];
        if (finding.rfind("***", 0) == 0 && finding.find('\n') != std::string::npos)
            finding.erase(0, finding.find('\n') + 1);
        return {Verdict::Foreign,
                "is damaged (" + finding.substr(0, std::min(finding.find('\n'), std::size_t{200})) + ")"};
    }
    return {Verdict::Ours, {}};
}

enum class Creation { Created, Raced, Failed };

// Creates the table and marks the file as ours in one transaction, so a kill leaves either nothing or all.
Creation CreateStore(sqlite3* db, int& failure) {
    // IMMEDIATE takes the write lock first: two handles creating the same file at once queue up here.
    if ((failure = Execute(db, "BEGIN IMMEDIATE")) != SQLITE_OK) return Creation::Failed;
    std::int64_t objects = 0;
    std::int64_t applicationId = 0;
    if ((failure = QueryInt(db, "SELECT count(*) FROM sqlite_master", objects)) == SQLITE_OK &&
        (failure = QueryInt(db, "PRAGMA application_id", applicationId)) == SQLITE_OK &&
        (objects != 0 || applicationId != 0)) {
        Execute(db, "ROLLBACK");
        return Creation::Raced;  // another handle got there first: inspect again
    }
    if (failure == SQLITE_OK) failure = Execute(db, CREATE_TABLE);
    // Pragmas take no parameters; these are our own constants.
    if (failure == SQLITE_OK)
        failure = Execute(db, "PRAGMA application_id = " + std::to_string(StoredSettings::APPLICATION_ID));
    if (failure == SQLITE_OK)
        failure = Execute(db, "PRAGMA user_version = " + std::to_string(StoredSettings::FORMAT_VERSION));
    if (failure == SQLITE_OK) failure = Execute(db, "COMMIT");
    if (failure != SQLITE_OK) {
        Execute(db, "ROLLBACK");
        return Creation::Failed;
    }
    return Creation::Created;
}

void Configure(sqlite3* db) {
    sqlite3_busy_timeout(db, StoredSettings::BUSY_TIMEOUT_MS);
    // The file is outside input: no schema tricks, no functions called from its schema.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    // Until the file is known to be ours, closing must not fold a foreign log into it (or delete that log).
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
}

// Write-ahead log: a commit appends to the log, so a kill in mid-write leaves the file as it was. NORMAL
// synchronisation keeps that guarantee against a killed process; Save() syncs for power cuts.
void UseWriteAheadLog(sqlite3* db, const std::string& file) {
    SqliteStatement mode(db, "PRAGMA journal_mode = WAL");
    std::string result = mode.Step() == SQLITE_ROW ? mode.ColumnText(0) : std::string(sqlite3_errmsg(db));
    mode.Reset();
    if (result == "wal") {
        Execute(db, "PRAGMA synchronous = NORMAL");
    } else {
        // File systems without shared memory: the rollback journal still makes each write atomic.
        Log::Warning("Stored settings file '{}' cannot use a write-ahead log ({}); every write is synced instead", file,
                     result);
        Execute(db, "PRAGMA synchronous = FULL");
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
}

std::string UtcStamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
    return text;
}

bool Exists(const std::filesystem::path& path) {
    std::error_code ignored;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ignored));
}

// Renames without ever replacing what is at `to`; 0, EEXIST when something is there, or another errno.
int RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
#ifdef RENAME_NOREPLACE
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
#endif
    // File systems without RENAME_NOREPLACE: a hard link never replaces; directories are checked first.
    if (link(from.c_str(), to.c_str()) == 0) return unlink(from.c_str()) == 0 ? 0 : errno;
    if (errno == EEXIST || Exists(to)) return EEXIST;
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

std::string ErrnoText(int error) { return std::error_code(error, std::generic_category()).message(); }

struct SetAsideResult {
    std::optional<std::filesystem::path> aside;  // where the file itself went
    bool complete = false;                       // the file and all its companions moved
    std::string error;
};

// Moves the file and its companions to "<file>.unreadable-<UTC time>[-n]" (companions keep their suffix after
// that name, so SQLite still pairs them); nothing is ever deleted or overwritten.
SetAsideResult SetAside(const std::filesystem::path& file) {
    SetAsideResult result;
    const std::string base = file.string() + ".unreadable-" + UtcStamp();
    for (int n = 1; n <= 1000 && !result.aside; ++n) {
        std::string candidate = n == 1 ? base : base + "-" + std::to_string(n);
        bool taken = Exists(candidate);
        for (const char* suffix : COMPANION_SUFFIXES) taken = taken || Exists(candidate + suffix);
        if (taken) continue;
        int error = RenameNoReplace(file, candidate);
        if (error == 0) {
            result.aside = candidate;
        } else if (error != EEXIST) {
            result.error = ErrnoText(error);
            return result;
        }
    }
    if (!result.aside) {
        result.error = "no free name to move it to";
        return result;
    }
    for (const char* suffix : COMPANION_SUFFIXES) {
        std::filesystem::path companion = file.string() + suffix;
        if (!Exists(companion)) continue;
        if (int error = RenameNoReplace(companion, result.aside->string() + suffix); error != 0) {
            result.error = "its companion '" + companion.string() + "' could not be moved: " + ErrnoText(error);
            return result;
        }
    }
    result.complete = true;
    return result;
}

}  // namespace

void StoredSettings::DatabaseCloser::operator()(sqlite3* db) const {
    // close_v2: statements still alive (a moved-over handle) are finalised later without leaking the connection.
    sqlite3_close_v2(db);
}

StoredSettings::StoredSettings(std::filesystem::path file) : path_(std::move(file)) { Open(); }

StoredSettings::~StoredSettings() = default;
StoredSettings::StoredSettings(StoredSettings&&) noexcept = default;
StoredSettings& StoredSettings::operator=(StoredSettings&&) noexcept = default;

std::filesystem::path StoredSettings::DefaultFile(const std::optional<std::filesystem::path>& overrideDir) {
    return DataFolder(overrideDir) / DEFAULT_FILE_NAME;
}

void StoredSettings::Open() {
    const std::string file = path_.string();
    std::error_code ignored;
    // A missing folder is created; if that fails the open below reports why.
    if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), ignored);

    std::string failure;  // why the file cannot be used at all
    // Three rounds: a file set aside is followed by a fresh open; a creation race is followed by a re-inspection.
    for (int round = 0; round < 3 && failure.empty(); ++round) {
        Inspection inspection{Verdict::Unusable, {}};
        std::error_code statusError;
        std::filesystem::file_status status = std::filesystem::status(path_, statusError);
        if (!statusError && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
            inspection = {Verdict::Foreign, std::filesystem::is_directory(status) ? "is a folder, not a database file"
                                                                                  : "is not a regular file"};
        } else {
            sqlite3* raw = nullptr;
            int result = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
            Database db(raw);
            if (result != SQLITE_OK) {
                failure = db ? sqlite3_errmsg(db.get()) : sqlite3_errstr(result);
                break;
            }
            Configure(db.get());
            inspection = Inspect(db.get());
            if (inspection.verdict == Verdict::Empty) {
                int creationFailure = SQLITE_OK;
                Creation creation = CreateStore(db.get(), creationFailure);
                if (creation == Creation::Raced) continue;
                inspection =
                    creation == Creation::Created ? Inspection{Verdict::Ours, {}} : Failed(db.get(), creationFailure);
            }
            if (inspection.verdict == Verdict::Ours && sqlite3_db_readonly(db.get(), "main") == 1)
                inspection = {Verdict::Unusable, "the file is read-only"};
            if (inspection.verdict == Verdict::Ours) {
                UseWriteAheadLog(db.get(), file);
                db_ = std::move(db);
                keptOnDisk_ = true;
                if (PrepareStatements()) return;
                failure = sqlite3_errmsg(db_.get());
                break;
            }
            if (inspection.verdict == Verdict::Unusable) {
                failure = inspection.reason;
                break;
            }
        }

        // Foreign: the handle is closed (without touching the file's log) before the file is moved.
        if (setAsideFile_) {
            failure = "it is still unreadable after the first one was moved aside";
            break;
        }
        SetAsideResult moved = SetAside(path_);
        if (moved.aside) setAsideFile_ = moved.aside;
        if (!moved.complete) {
            // Never open the path now: a new store would meet (and SQLite might discard) a companion left behind.
            if (moved.aside)
                Log::Error(
                    "Stored settings file '{}' {}; it was moved to '{}' but {}; settings are kept in memory for this "
                    "run only",
                    file, inspection.reason, moved.aside->string(), moved.error);
            else
                Log::Error(
                    "Stored settings file '{}' {}, and it could not be moved aside ({}); it is left as it is and "
                    "settings are kept in memory for this run only",
                    file, inspection.reason, moved.error);
            OpenInMemory();
            return;
        }
        Log::Error("Stored settings file '{}' {}; it was kept as '{}' and an empty store replaces it", file,
                   inspection.reason, setAsideFile_->string());
    }
    if (failure.empty()) failure = "it kept changing while it was opened";
    Log::Error("Could not open the stored settings file '{}': {}; settings are kept in memory for this run only", file,
               failure);
    OpenInMemory();
}

void StoredSettings::OpenInMemory() {
    keptOnDisk_ = false;
    insert_ = {};
    select_ = {};
    has_ = {};
    delete_ = {};
    deleteAll_ = {};
    db_.reset();
    sqlite3* raw = nullptr;
    int result = sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Database db(raw);
    int creationFailure = SQLITE_OK;
    if (result == SQLITE_OK && CreateStore(db.get(), creationFailure) == Creation::Created) {
        db_ = std::move(db);
        if (PrepareStatements()) return;
    }
    Log::Error("Could not start the stored settings in memory either; nothing is kept this run");
    insert_ = {};
    select_ = {};
    has_ = {};
    delete_ = {};
    deleteAll_ = {};
    db_.reset();
}

bool StoredSettings::PrepareStatements() {
    sqlite3* db = db_.get();
    insert_ = SqliteStatement(db, "INSERT OR REPLACE INTO settings (key, kind, value) VALUES (?1, ?2, ?3)");
    select_ = SqliteStatement(db, "SELECT kind, value FROM settings WHERE key = ?1");
    has_ = SqliteStatement(db, "SELECT 1 FROM settings WHERE key = ?1");
    delete_ = SqliteStatement(db, "DELETE FROM settings WHERE key = ?1");
    deleteAll_ = SqliteStatement(db, "DELETE FROM settings");
    return insert_.IsPrepared() && select_.IsPrepared() && has_.IsPrepared() && delete_.IsPrepared() &&
           deleteAll_.IsPrepared();
}

void StoredSettings::ReportFailure(const char* action, const std::string& key, int result) const {
    std::string message = db_ ? sqlite3_errmsg(db_.get()) : sqlite3_errstr(result);
    Log::Error("Could not {} the stored setting '{}' in '{}': {}", action, key, path_.string(), message);
}

void StoredSettings::Run(SqliteStatement& statement, const char* action, const std::string& key) {
    int result = statement.Step();
    if (result != SQLITE_DONE) ReportFailure(action, key, result);
    statement.Reset();
}

bool StoredSettings::HasKey(const std::string& key) const {
    if (!db_) return false;
    has_.Bind(1, std::string_view(key));
    int result = has_.Step();
    if (result != SQLITE_ROW && result != SQLITE_DONE) ReportFailure("look up", key, result);
    has_.Reset();
    return result == SQLITE_ROW;
}

void StoredSettings::DeleteKey(const std::string& key) {
    if (!db_) return;
    delete_.Bind(1, std::string_view(key));
    Run(delete_, "delete", key);
}

void StoredSettings::DeleteAll() {
    if (!db_) return;
    int result = deleteAll_.Step();
    if (result != SQLITE_DONE)
        Log::Error("Could not delete the stored settings in '{}': {}", path_.string(), sqlite3_errmsg(db_.get()));
    deleteAll_.Reset();
}

void StoredSettings::SetInt(const std::string& key, std::int32_t value) {
    if (!db_) return;
    insert_.Bind(1, std::string_view(key)).Bind(2, KIND_INTEGER).Bind(3, value);
    Run(insert_, "store", key);
}

void StoredSettings::SetFloat(const std::string& key, float value) {
    if (!db_) return;
    // float to double is exact; SQLite turns a NaN into NULL, which reads back as NaN.
    insert_.Bind(1, std::string_view(key)).Bind(2, KIND_FLOAT).Bind(3, static_cast<double>(value));
    Run(insert_, "store", key);
}

void StoredSettings::SetString(const std::string& key, const std::string& value) {
    if (!db_) return;
    insert_.Bind(1, std::string_view(key)).Bind(2, KIND_TEXT).Bind(3, std::string_view(value));
    Run(insert_, "store", key);
}

bool StoredSettings::Find(const std::string& key, int kind) const {
    if (!db_) return false;
    select_.Bind(1, std::string_view(key));
    int result = select_.Step();
    if (result != SQLITE_ROW) {
        if (result != SQLITE_DONE) ReportFailure("read", key, result);
        select_.Reset();
        return false;
    }
    std::int64_t stored = select_.ColumnInt(0);
    if (stored != kind) {
        Log::Warning("Stored setting '{}' in '{}' is {}, not {}; the default is used", key, path_.string(),
                     KindName(stored), KindName(kind));
        select_.Reset();
        return false;
    }
    int type = select_.ColumnType(1);
    bool valid = false;
    switch (kind) {
        case KIND_INTEGER:
            valid = type == SQLITE_INTEGER && select_.ColumnInt(1) >= std::numeric_limits<std::int32_t>::min() &&
                    select_.ColumnInt(1) <= std::numeric_limits<std::int32_t>::max();
            break;
        case KIND_FLOAT: valid = type == SQLITE_FLOAT || type == SQLITE_NULL; break;
        case KIND_TEXT: valid = type == SQLITE_TEXT; break;
    }
    if (!valid) {
        Log::Warning("Stored setting '{}' in '{}' holds a damaged value for {}; the default is used", key,
                     path_.string(), KindName(kind));
        select_.Reset();
        return false;
    }
    return true;
}

std::int32_t StoredSettings::GetInt(const std::string& key, std::int32_t defaultValue) const {
    if (!Find(key, KIND_INTEGER)) return defaultValue;
    auto value = static_cast<std::int32_t>(select_.ColumnInt(1));
    select_.Reset();
    return value;
}

float StoredSettings::GetFloat(const std::string& key, float defaultValue) const {
    if (!Find(key, KIND_FLOAT)) return defaultValue;
    float value = select_.ColumnType(1) == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN()
                                                       : static_cast<float>(select_.ColumnDouble(1));
    select_.Reset();
    return value;
}

std::string StoredSettings::GetString(const std::string& key, const std::string& defaultValue) const {
    if (!Find(key, KIND_TEXT)) return defaultValue;
    std::string value = select_.ColumnText(1);
    select_.Reset();
    return value;
}

void StoredSettings::Save() {
    if (!db_ || !keptOnDisk_) return;
    // FULL waits (through the busy timeout) for other handles' writes and readers, copies the whole log into the
    // file and syncs it. Only one handle may checkpoint at a time, and SQLite answers "busy" at once, without
    // waiting, when another handle (its Save or the automatic checkpoint after a commit) is checkpointing: that
    // is retried here until the busy timeout, as a write waits for another handle's write.
    SqliteStatement checkpoint(db_.get(), "PRAGMA wal_checkpoint(FULL)");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(BUSY_TIMEOUT_MS);
    auto pause = std::chrono::microseconds(100);
    for (;;) {
        int result = checkpoint.Step();
        if (result != SQLITE_ROW) {
            Log::Error("Could not save the stored settings file '{}': {}", path_.string(), sqlite3_errmsg(db_.get()));
            return;
        }
        bool busy = checkpoint.ColumnInt(0) != 0;
        checkpoint.Reset();
        if (!busy) return;
        if (std::chrono::steady_clock::now() + pause > deadline) break;
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::microseconds(10000));
    }
    Log::Warning("Stored settings file '{}' is busy in another handle; its writes are committed but not yet synced",
                 path_.string());
}

}  // namespace engine::platform
