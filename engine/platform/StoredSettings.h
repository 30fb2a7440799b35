#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/SqliteStatement.h"

struct sqlite3;

namespace engine::platform {

// The device's stored settings: a key-value store of 32-bit integers, floats and texts (a PlayerPrefs store),
// kept in an SQLite file. Every Set is one committed transaction in a write-ahead log, so a process killed at
// any moment leaves each key with its old or its new value; Save() also makes the writes survive a power cut.
//
// Outside input never crashes it: a file that is not our store (not a database, another program's database,
// a damaged or truncated file, a directory in its place) is logged as an error, kept aside next to it under a
// new name "<file>.unreadable-<UTC time>[-n]" (with its -wal/-shm/-journal companions) and replaced by an
// empty store. A file that cannot be opened at all (no permission, no folder) is logged and the settings live
// in memory for the run. A key read as the wrong kind logs a warning and gives the default.
//
// Keys and texts are any bytes (UTF-8 expected, embedded NULs kept). Floats round-trip bit for bit through a
// REAL column, except that every NaN reads back as the quiet NaN (SQLite keeps no NaN payload).
// One handle is meant for one thread; several handles, in one process or several, may share a file.
class StoredSettings {
public:
    static constexpr const char* DEFAULT_FILE_NAME = "settings.db";
    // Marks the file as ours in the SQLite header ("TRVX"); another program's database is never taken over.
    static constexpr std::int32_t APPLICATION_ID = 0x54525658;
    static constexpr std::int32_t FORMAT_VERSION = 1;
    // How long a write waits for another handle's write to finish before it is reported as failed.
    static constexpr int BUSY_TIMEOUT_MS = 5000;

    // Opens (or creates) the SQLite file. Never throws for a bad file (see above).
    explicit StoredSettings(std::filesystem::path file);
    ~StoredSettings();
    StoredSettings(StoredSettings&&) noexcept;
    StoredSettings& operator=(StoredSettings&&) noexcept;
    StoredSettings(const StoredSettings&) = delete;
    StoredSettings& operator=(const StoredSettings&) = delete;

    // DEFAULT_FILE_NAME in DataFolder(overrideDir).
    static std::filesystem::path DefaultFile(const std::optional<std::filesystem::path>& overrideDir = std::nullopt);

    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // A Set replaces whatever the key held, of any kind.
    void SetInt(const std::string& key, std::int32_t value);
    std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0) const;
    void SetFloat(const std::string& key, float value);
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    void SetString(const std::string& key, const std::string& value);
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;

    // Makes everything written so far durable (a full checkpoint of the log into the file, synced to disk).
    // Waits up to BUSY_TIMEOUT_MS for other handles' writes, readers and checkpoints; past that it logs a
    // warning that the writes are committed but not yet synced.
    void Save();

    const std::filesystem::path& path() const { return path_; }
    // Where an unreadable/foreign file was moved aside at open, if that happened.
    const std::optional<std::filesystem::path>& setAsideFile() const { return setAsideFile_; }
    // False when the file could not be used and the settings only live in memory for this run.
    bool keptOnDisk() const { return keptOnDisk_; }

private:
    struct DatabaseCloser {
        void operator()(sqlite3* db) const;
    };
    using Database = std::unique_ptr<sqlite3, DatabaseCloser>;

    void Open();
    void OpenInMemory();
    bool PrepareStatements();
    // Steps a bound write, resets it and logs a failure naming `action` and the key.
    void Run(SqliteStatement& statement, const char* action, const std::string& key);
    // Steps the read of `key`; true when it holds a valid value of `kind` (read it from select_, then Reset).
    bool Find(const std::string& key, int kind) const;
    void ReportFailure(const char* action, const std::string& key, int result) const;

    std::filesystem::path path_;
    std::optional<std::filesystem::path> setAsideFile_;
    bool keptOnDisk_ = false;
    // Declared before the statements so that they are finalised first.
    Database db_;
    SqliteStatement insert_;
    mutable SqliteStatement select_;
    mutable SqliteStatement has_;
    SqliteStatement delete_;
    SqliteStatement deleteAll_;
};

}  // namespace engine::platform
