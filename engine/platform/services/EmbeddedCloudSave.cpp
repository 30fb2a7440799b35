/*
 * Keeps items as rows of one SQLite table and reads or writes them in jobs on the worker thread.
 * Both operations settle the player on the calling thread, then give the job its own copy of the
 * id and a share of the connection. The first job to need the database opens it, and an exception
 * thrown in a job becomes the failure of its task. Jobs run in order, so a load requested after a
 * save sees what that save committed.
 */
#include "engine/platform/services/EmbeddedCloudSave.h"

#include <stdexcept>
#include <system_error>

#include <sqlite3.h>

#include "engine/platform/SqliteStatement.h"

namespace engine::platform::services {

namespace {

// The primary key is what makes INSERT OR REPLACE overwrite an item instead of adding a second
// row. WITHOUT ROWID stores rows in key order, so one player's items lie together.
constexpr const char* CREATE_TABLE =
    "CREATE TABLE IF NOT EXISTS cloud_items ("
    "player TEXT NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL, PRIMARY KEY (player, key)) WITHOUT ROWID";

// sqlite3_errmsg describes the latest call on the connection, so build the error before making
// another.
std::runtime_error StoreError(sqlite3* db, const std::string& what) {
    return std::runtime_error("embedded cloud store: " + what + ": " + (db ? sqlite3_errmsg(db) : "no database"));
}

void Execute(sqlite3* db, const char* sql) {
    SqliteStatement statement(db, sql);
    if (statement.prepareResult() != SQLITE_OK) throw StoreError(db, "could not prepare a statement");
    int result;
    while ((result = statement.Step()) == SQLITE_ROW) {
    }
    if (result != SQLITE_DONE) throw StoreError(db, "a statement failed");
}

}  // namespace

struct EmbeddedCloudSave::Connection {
    std::filesystem::path file;
    sqlite3* db = nullptr;

    ~Connection() {
        if (db != nullptr) sqlite3_close_v2(db);
    }

    // Opened on first use, on the worker; a failed open is tried again by the next operation.
    sqlite3* Get() {
        if (db != nullptr) return db;
        // A folder that cannot be made is not reported here; the open below then fails with its
        // own message.
        std::error_code ignored;
        if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ignored);
        sqlite3* raw = nullptr;
        int result = sqlite3_open_v2(file.string().c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (result != SQLITE_OK) {
            // A failed open normally still gives a handle, which holds the message and has to be
            // closed, so the text is copied first. Without a handle the message comes from the
            // result code.
            std::string message = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(result);
            sqlite3_close_v2(raw);
            throw std::runtime_error("embedded cloud store: could not open '" + file.string() + "': " + message);
        }
        // Set before the first statements, since these may already have to wait for another
        // process's lock.
        sqlite3_busy_timeout(raw, BUSY_TIMEOUT_MS);
        try {
            Execute(raw, "PRAGMA journal_mode = WAL");
            Execute(raw, "PRAGMA synchronous = NORMAL");
            Execute(raw, CREATE_TABLE);
        } catch (...) {
            sqlite3_close_v2(raw);
            throw;
        }
        // Stored only after the setup has passed, so db is either null or a connection whose table
        // exists.
        db = raw;
        return db;
    }
};

// The temporary Connection is copied and then destroyed, so its db must be null: otherwise its
// destructor would close the handle the copy holds.
EmbeddedCloudSave::EmbeddedCloudSave(engine::core::World& world, std::filesystem::path file, PlayerIdProvider player)
    : path_(std::move(file)),
      player_(std::move(player)),
      connection_(std::make_shared<Connection>(Connection{path_, nullptr})),
      worker_(world, "embedded cloud store") {}

EmbeddedCloudSave::~EmbeddedCloudSave() = default;

engine::core::Task<CloudItems> EmbeddedCloudSave::LoadAllItems() {
    std::string error;
    std::optional<std::string> signedIn = SignedInPlayer(player_, error);
    if (!signedIn) return engine::core::Task<CloudItems>::FromError(error);
    // Fixed at the time of the call: a change of player before the job runs does not redirect it.
    const std::string player = *signedIn;
    return worker_.Run<CloudItems>([connection = connection_, player] {
        sqlite3* db = connection->Get();
        SqliteStatement select(db, "SELECT key, value FROM cloud_items WHERE player = ?1");
        if (select.prepareResult() != SQLITE_OK) throw StoreError(db, "could not prepare the read");
        select.Bind(1, std::string_view(player));
        CloudItems items;
        int result;
        while ((result = select.Step()) == SQLITE_ROW) items[select.ColumnText(0)] = select.ColumnText(1);
        if (result != SQLITE_DONE) throw StoreError(db, "the read failed");
        return items;
    });
}

engine::core::Task<void> EmbeddedCloudSave::SaveItems(CloudItems items) {
    std::string error;
    std::optional<std::string> signedIn = SignedInPlayer(player_, error);
    if (!signedIn) return engine::core::Task<void>::FromError(error);
    const std::string player = *signedIn;
    return worker_.Run<void>([connection = connection_, player, items = std::move(items)] {
        sqlite3* db = connection->Get();
        // IMMEDIATE takes the write lock now, so any wait for another writer comes before the
        // first insert. It stands outside the try because a failed BEGIN leaves nothing to roll
        // back.
        Execute(db, "BEGIN IMMEDIATE");
        try {
            SqliteStatement insert(db, "INSERT OR REPLACE INTO cloud_items (player, key, value) VALUES (?1, ?2, ?3)");
            if (insert.prepareResult() != SQLITE_OK) throw StoreError(db, "could not prepare the write");
            // Stored keys that are absent from items keep their rows; a save never deletes.
            for (const auto& [key, value] : items) {
                insert.Bind(1, std::string_view(player)).Bind(2, std::string_view(key)).Bind(3, std::string_view(value));
                if (insert.Step() != SQLITE_DONE) throw StoreError(db, "the write failed");
                // SQLite refuses new bindings on a stepped statement until it is reset.
                insert.Reset();
            }
            Execute(db, "COMMIT");
        } catch (...) {
            // Called directly rather than through Execute, so a failing rollback cannot throw and
            // replace the first error.
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    });
}

}  // namespace engine::platform::services
