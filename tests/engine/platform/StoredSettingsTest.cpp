/*
 * Exercises StoredSettings, a store of integers, floats and texts by key in a SQLite file. Tests
 * work through its public methods and use raw SQLite handles or plain byte writes for states those
 * methods cannot produce. The usual path is to bring a file into some state, open a store on it
 * and check the values, the log and whether the store reports being on disk or having set a file
 * aside. The fixture gives a test its own temporary folder, and closing and reopening the store
 * separates what reached the file from what a handle merely remembers. Log captures start just
 * before the step whose messages matter.
 */
#include "engine/platform/StoredSettings.h"

#include <gtest/gtest.h>

#include <bit>
#include <chrono>
#include <condition_variable>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include <sqlite3.h>
#include <unistd.h>

#include "engine/core/LogCapture.h"
#include "tests/engine/platform/TempFolder.h"

using engine::core::Log;
using engine::core::LogCapture;
using engine::core::LogLevel;
using engine::platform::StoredSettings;
using engine::platform::test::TempFolder;

namespace {

// Fixed SQL on a file through a plain SQLite handle: how another program (or damage) would touch it.
void RawExec(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    int result = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    // The error text belongs to SQLite and is freed below, so it is copied first. It is null on
    // success, which sqlite3_free accepts.
    std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    // Checked after closing, because a failed ASSERT returns at once and would leave the handle
    // open. It returns from this function only, so a caller that must stop has to ask
    // HasFatalFailure itself.
    ASSERT_EQ(result, SQLITE_OK) << message;
}

std::string ReadBytes(const std::filesystem::path& file) {
    // A file that does not exist reads as an empty string; Snapshot relies on this for a missing
    // -wal file.
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool AnyEntryContains(const LogCapture& log, LogLevel level, const std::string& part) {
    for (const auto& e : log.entries())
        if (e.level == level && e.message.find(part) != std::string::npos) return true;
    return false;
}

class StoredSettingsTest : public ::testing::Test {
protected:
    TempFolder folder;
    // Built from the folder, so it has to be declared after it. Nothing exists at this path until
    // a test creates it.
    std::filesystem::path file = folder / StoredSettings::DEFAULT_FILE_NAME;
};

// ---- values of each kind ----

TEST_F(StoredSettingsTest, MissingKeysGiveTheDefaultsWithoutWarnings) {
    LogCapture log;
    StoredSettings settings(file);
    // A key that was never set is an ordinary case: the caller's default comes back and nothing is
    // logged, unlike a key that holds another kind.
    EXPECT_FALSE(settings.HasKey("timesLaunched"));
    EXPECT_EQ(settings.GetInt("timesLaunched"), 0);
    EXPECT_EQ(settings.GetInt("timesLaunched", 7), 7);
    EXPECT_EQ(settings.GetFloat("Music"), 0.0f);
    EXPECT_EQ(settings.GetFloat("Music", 0.75f), 0.75f);
    EXPECT_EQ(settings.GetString("PlayerDataJson"), "");
    EXPECT_EQ(settings.GetString("PlayerDataJson", "{}"), "{}");
    EXPECT_TRUE(log.entries().empty());
    EXPECT_TRUE(settings.keptOnDisk());
    EXPECT_FALSE(settings.setAsideFile().has_value());
    EXPECT_EQ(settings.path(), file);
}

TEST_F(StoredSettingsTest, IntegersRoundTripOverTheWholeRange) {
    StoredSettings settings(file);
    for (std::int32_t value :
         {0, 1, -1, 5, 10, std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::min()}) {
        settings.SetInt("isTermsAccepted", value);
        EXPECT_TRUE(settings.HasKey("isTermsAccepted"));
        // The default 42 is not among the values, so a lost value cannot pass as a stored one.
        EXPECT_EQ(settings.GetInt("isTermsAccepted", 42), value);
    }
}

TEST_F(StoredSettingsTest, FloatsRoundTripBitForBit) {
    // Values that a detour through text or a flush of tiny numbers would change: the sign of zero,
    // denormals, both ends of the range, the infinities, and 16777216, which is 2 to the 24th,
    // where floats stop telling neighbouring integers apart.
    const float cases[] = {0.0f,
                           -0.0f,
                           1.0f,
                           -1.0f,
                           1.0f / 3.0f,
                           0.1f,
                           3.14159265f,
                           std::numeric_limits<float>::denorm_min(),
                           -std::numeric_limits<float>::denorm_min(),
                           std::numeric_limits<float>::min(),
                           std::numeric_limits<float>::min() / 3.0f,
                           std::numeric_limits<float>::max(),
                           std::numeric_limits<float>::lowest(),
                           std::numeric_limits<float>::epsilon(),
                           16777216.0f,
                           1.0e30f,
                           std::numeric_limits<float>::infinity(),
                           -std::numeric_limits<float>::infinity()};
    {
        StoredSettings settings(file);
        for (std::size_t i = 0; i < std::size(cases); ++i) settings.SetFloat("f" + std::to_string(i), cases[i]);
        // Bits are compared because 0.0f == -0.0f is true and would hide a lost sign. The default
        // 99.0f is not one of the cases.
        for (std::size_t i = 0; i < std::size(cases); ++i)
            EXPECT_EQ(std::bit_cast<std::uint32_t>(settings.GetFloat("f" + std::to_string(i), 99.0f)),
                      std::bit_cast<std::uint32_t>(cases[i]))
                << "case " << i << " value " << cases[i];
    }
    // The first store is closed by now, so these values come from the file.
    StoredSettings reopened(file);
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(std::bit_cast<std::uint32_t>(reopened.GetFloat("f" + std::to_string(i), 99.0f)),
                  std::bit_cast<std::uint32_t>(cases[i]))
            << "after reopening, case " << i;
}

TEST_F(StoredSettingsTest, NanIsStoredAsAFloatAndReadsBackAsNan) {
    LogCapture log;
    StoredSettings settings(file);
    // SQLite turns a bound NaN into NULL, so a NaN does not survive as an ordinary number column
    // value; the store still has to give back NaN and not the default 1.0f.
    settings.SetFloat("Sfx", std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(settings.HasKey("Sfx"));
    EXPECT_TRUE(std::isnan(settings.GetFloat("Sfx", 1.0f)));
    EXPECT_EQ(settings.GetInt("Sfx", 3), 3);  // still a float, not some other kind
    // Errors only, since reading the float as an integer just above gives a warning.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

struct TextCase {
    const char* name;
    // Kept as std::string, not as a C string, so that zero bytes inside a key or value survive.
    std::string key;
    std::string value;
};
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

std::string AllBytesExceptNul() {
    std::string s;
    // Starts at 1 because the zero byte has its own case. The bytes from 0x80 up, in this order,
    // are not valid UTF-8, so the store must not insist on valid text.
    for (int c = 1; c < 256; ++c) s.push_back(static_cast<char>(c));
    return s;
}

class StoredSettingsTextTest : public StoredSettingsTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(StoredSettingsTextTest, KeysAndTextsRoundTripExactly) {
    const TextCase& c = GetParam();
    {
        StoredSettings settings(file);
        settings.SetString(c.key, c.value);
        // A neighbour whose key begins with the tested key. If keys were cut at a zero byte or
        // matched as patterns, the two would get mixed up: "a\0b" and "a\0b#int" would both become
        // "a".
        settings.SetInt(c.key + "#int", 12);
        ASSERT_TRUE(settings.HasKey(c.key));
        EXPECT_EQ(settings.GetString(c.key, "default"), c.value);
        EXPECT_EQ(settings.GetInt(c.key + "#int"), 12);
    }
    StoredSettings reopened(file);
    EXPECT_EQ(reopened.GetString(c.key, "default"), c.value);
    reopened.DeleteKey(c.key);
    EXPECT_FALSE(reopened.HasKey(c.key));
    // Deleting must hit the exact key; with the key "%_*?[]" a pattern match could have removed
    // the neighbour too.
    EXPECT_TRUE(reopened.HasKey(c.key + "#int"));
}

// The texts with zero bytes pass their lengths, 3 and 4, because building a string from a literal
// alone stops at the first zero. The long text is 1048576 letters plus "end", 1048579 bytes, so a
// cut tail would show. SQL inside keys and values has to stay plain data.
INSTANTIATE_TEST_SUITE_P(Texts, StoredSettingsTextTest,
                         ::testing::Values(TextCase{"EmptyKeyAndValue", "", ""},
                                           TextCase{"EmptyValue", "PlayerDataJson", ""},
                                           TextCase{"Json", "PlayerDataJson",
                                                    R"({"GoldCount":120,"SavedUpgradeLevels":[1,2,3],"x":"a\"b"})"},
                                           TextCase{"Quotes", "it's \"quoted\" `key`", "'; DROP TABLE settings; --"},
                                           TextCase{"SqlInKey", "x' OR '1'='1", "value"},
                                           TextCase{"LikePatterns", "%_*?[]", "%"},
                                           TextCase{"Unicode", "Wąż 蛇 🐍", "Ünïcödé ✓ — текст"},
                                           TextCase{"ControlCharacters", "tab\tnew\nline\r", "\x01\x02\x1b[0m"},
                                           TextCase{"InvalidUtf8", "\xff\xfe\x80", "\xc3\x28\xa0\xa1\xed\xa0\x80"},
                                           TextCase{"AllBytes", AllBytesExceptNul(), AllBytesExceptNul()},
                                           TextCase{"EmbeddedNul", std::string("a\0b", 3), std::string("x\0y\0", 4)},
                                           TextCase{"LongText", "long", std::string(1 << 20, 'z') + "end"}),
                         [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

TEST_F(StoredSettingsTest, KeysAreComparedByteForByte) {
    StoredSettings settings(file);
    settings.SetInt("Music", 1);
    settings.SetInt("music", 2);
    settings.SetInt("Music ", 3);
    // Length 6 takes in the zero byte after the five letters. Together with the lower-case and the
    // trailing-space key this gives four separate entries, so no comparison may fold case, trim
    // spaces or stop at a zero.
    settings.SetInt(std::string("Music\0", 6), 4);
    EXPECT_EQ(settings.GetInt("Music"), 1);
    EXPECT_EQ(settings.GetInt("music"), 2);
    EXPECT_EQ(settings.GetInt("Music "), 3);
    EXPECT_EQ(settings.GetInt(std::string("Music\0", 6)), 4);
}

TEST_F(StoredSettingsTest, ASetReplacesAValueOfAnyKind) {
    LogCapture log;
    StoredSettings settings(file);
    settings.SetString("k", "text");
    // Setting replaces the kind along with the value, so the reads that follow find the kind they
    // ask for and log no warning.
    settings.SetInt("k", 5);
    EXPECT_EQ(settings.GetInt("k"), 5);
    settings.SetFloat("k", 2.5f);
    EXPECT_EQ(settings.GetFloat("k"), 2.5f);
    settings.SetString("k", "back to text");
    EXPECT_EQ(settings.GetString("k"), "back to text");
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(StoredSettingsTest, DeleteKeyAndDeleteAll) {
    StoredSettings settings(file);
    settings.SetInt("a", 1);
    settings.SetFloat("b", 2.0f);
    settings.SetString("c", "3");
    settings.DeleteKey("a");
    // Deleting a key that is not there does nothing.
    settings.DeleteKey("not there");
    EXPECT_FALSE(settings.HasKey("a"));
    EXPECT_TRUE(settings.HasKey("b"));
    settings.DeleteAll();
    EXPECT_FALSE(settings.HasKey("b"));
    EXPECT_FALSE(settings.HasKey("c"));
    settings.SetInt("a", 9);  // usable after DeleteAll
    EXPECT_EQ(settings.GetInt("a"), 9);
}

// ---- a key read as the wrong kind ----

enum class Kind { Int, Float, Text };

struct WrongKindCase {
    const char* name;
    Kind stored;
    Kind asked;
    // Worded with their article, "an integer" or "a float", because they go into the expected
    // message unchanged.
    const char* storedName;
    const char* askedName;
};
void PrintTo(const WrongKindCase& c, std::ostream* os) { *os << c.name; }

class StoredSettingsWrongKindTest : public StoredSettingsTest, public ::testing::WithParamInterface<WrongKindCase> {};

TEST_P(StoredSettingsWrongKindTest, WarnsAndGivesTheDefault) {
    const WrongKindCase& c = GetParam();
    StoredSettings settings(file);
    switch (c.stored) {
        case Kind::Int: settings.SetInt("key", 5); break;
        case Kind::Float: settings.SetFloat("key", 0.5f); break;
        case Kind::Text: settings.SetString("key", "text"); break;
    }
    // Opened after the value is stored, so the one warning counted below can only come from the
    // read.
    LogCapture log;
    switch (c.asked) {
        // The defaults differ from what a silent conversion would give: the stored 5 would read as
        // 5.0, not -3.5, and the stored 0.5 as 0, not -3.
        case Kind::Int: EXPECT_EQ(settings.GetInt("key", -3), -3); break;
        case Kind::Float: EXPECT_EQ(settings.GetFloat("key", -3.5f), -3.5f); break;
        case Kind::Text: EXPECT_EQ(settings.GetString("key", "fallback"), "fallback"); break;
    }
    ASSERT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Stored setting 'key' in '" + file.string() + "' is " + c.storedName +
                                                    ", not " + c.askedName + "; the default is used"))
        << log.entries()[0].message;
    EXPECT_TRUE(settings.HasKey("key"));  // the stored value is left alone
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, StoredSettingsWrongKindTest,
    ::testing::Values(WrongKindCase{"IntReadAsFloat", Kind::Int, Kind::Float, "an integer", "a float"},
                      WrongKindCase{"IntReadAsText", Kind::Int, Kind::Text, "an integer", "a text"},
                      WrongKindCase{"FloatReadAsInt", Kind::Float, Kind::Int, "a float", "an integer"},
                      WrongKindCase{"FloatReadAsText", Kind::Float, Kind::Text, "a float", "a text"},
                      WrongKindCase{"TextReadAsInt", Kind::Text, Kind::Int, "a text", "an integer"},
                      WrongKindCase{"TextReadAsFloat", Kind::Text, Kind::Float, "a text", "a float"}),
    [](const ::testing::TestParamInfo<WrongKindCase>& info) { return std::string(info.param.name); });

TEST_F(StoredSettingsTest, TamperedValuesWarnAndGiveTheDefault) {
    { StoredSettings create(file); }
    // The store was opened and closed first so that the table exists. These rows pair a kind with
    // a value that does not fit it, or hold a number too large: 1099511627776 is 2 to the 40th,
    // far beyond 32 bits.
    RawExec(file,
            "INSERT INTO settings VALUES ('textAsInt', 1, 'seven');"
            "INSERT INTO settings VALUES ('huge', 1, 1099511627776);"
            "INSERT INTO settings VALUES ('blobAsText', 3, x'00ff');"
            "INSERT INTO settings VALUES ('intAsFloat', 2, 3);");
    LogCapture log;
    StoredSettings settings(file);
    // Bad rows do not make the whole file bad: it stays in place and the other keys remain usable.
    EXPECT_FALSE(settings.setAsideFile().has_value());
    EXPECT_EQ(settings.GetInt("textAsInt", 1), 1);
    EXPECT_EQ(settings.GetInt("huge", 2), 2);
    EXPECT_EQ(settings.GetString("blobAsText", "d"), "d");
    EXPECT_EQ(settings.GetFloat("intAsFloat", 4.0f), 4.0f);
    // One warning for each of the four reads.
    EXPECT_EQ(log.Count(LogLevel::Warning), 4);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_TRUE(AnyEntryContains(log, LogLevel::Warning, "'huge'"));
}

// ---- persistence ----

TEST_F(StoredSettingsTest, ReopeningSeesEveryValueSetBefore) {
    {
        StoredSettings settings(file);
        settings.SetString("PlayerDataJson", R"({"GoldCount":5})");
        settings.SetInt("IsDataUpdatedFromCloud", 1);
        settings.SetInt("timesLaunched", 4);
        settings.SetFloat("Music", 0.8f);
        settings.SetInt("gone", 1);
        settings.DeleteKey("gone");
        // no Save(): a commit is enough to be seen by the next open
    }
    LogCapture log;
    // A new handle after the first one closed; the deleted key must stay deleted, and opening must
    // log nothing.
    StoredSettings settings(file);
    EXPECT_EQ(settings.GetString("PlayerDataJson"), R"({"GoldCount":5})");
    EXPECT_EQ(settings.GetInt("IsDataUpdatedFromCloud"), 1);
    EXPECT_EQ(settings.GetInt("timesLaunched"), 4);
    EXPECT_EQ(settings.GetFloat("Music"), 0.8f);
    EXPECT_FALSE(settings.HasKey("gone"));
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(StoredSettingsTest, SaveFoldsTheLogIntoTheFile) {
    StoredSettings settings(file);
    // Fifty commits of 300 letters, which sit in the write-ahead log beside the file until a
    // checkpoint copies them over.
    for (int i = 0; i < 50; ++i) settings.SetString("k" + std::to_string(i), std::string(300, 'a' + i % 26));
    LogCapture log;
    settings.Save();
    EXPECT_TRUE(log.entries().empty());
    // A plain reader that ignores the log still sees everything once it has been saved.
    sqlite3* db = nullptr;
    // With immutable=1 SQLite takes the file as unchanging and does not look at the log. The store
    // is still open here, so it is not the folding on the last close that brings the rows into the
    // file.
    ASSERT_EQ(sqlite3_open_v2(("file:" + file.string() + "?immutable=1").c_str(), &db,
                              SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr),
              SQLITE_OK);
    sqlite3_stmt* count = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM settings", -1, &count, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(count, 0), 50);
    // The statement goes before its connection, since sqlite3_close refuses while one is
    // unfinished.
    sqlite3_finalize(count);
    sqlite3_close(db);
}

TEST_F(StoredSettingsTest, TwoHandlesOnOneFileSeeEachOthersWrites) {
    StoredSettings first(file);
    StoredSettings second(file);
    first.SetInt("timesLaunched", 3);
    // The second handle was opened before this write, so reads have to go to the file's current
    // state and not to values remembered at opening.
    EXPECT_EQ(second.GetInt("timesLaunched"), 3);
    second.SetString("PlayerDataJson", "{}");
    EXPECT_EQ(first.GetString("PlayerDataJson", "none"), "{}");
    second.DeleteAll();
    EXPECT_FALSE(first.HasKey("timesLaunched"));
}

TEST_F(StoredSettingsTest, ConcurrentWritersWaitForEachOtherInsteadOfFailing) {
    { StoredSettings create(file); }
    std::mutex mutex;
    int problems = 0;
    // Listens to both writers at once. The count is guarded because messages can come from either
    // thread.
    int token = Log::AddListener([&](LogLevel level, const std::string&) {
        if (level != LogLevel::Information) {
            std::lock_guard lock(mutex);
            ++problems;
        }
    });
    auto writer = [&](const std::string& prefix) {
        // Each thread opens its own handle, so the two meet at the file's locks and not inside one
        // connection.
        StoredSettings settings(file);
        for (int i = 0; i < 200; ++i) {
            // The 200 values go round 20 keys ten times. Key 7, for example, gets 7, 27 and so on
            // up to 187.
            settings.SetInt(prefix + std::to_string(i % 20), i);
            // Saves after i = 49, 99, 149 and 199, so checkpoints of one thread fall among the
            // writes of the other.
            if (i % 50 == 49) settings.Save();
        }
    };
    std::thread a(writer, "a");
    std::thread b(writer, "b");
    a.join();
    b.join();
    // Removed before the local counter goes out of scope. With both threads joined, the count can
    // be read without the lock.
    Log::RemoveListener(token);
    EXPECT_EQ(problems, 0);
    StoredSettings settings(file);
    for (int k = 0; k < 20; ++k) {
        // The last round runs from i = 180 to 199, so key k must end at 180 + k; a smaller number
        // means a lost write.
        EXPECT_EQ(settings.GetInt("a" + std::to_string(k), -1), 180 + k);
        EXPECT_EQ(settings.GetInt("b" + std::to_string(k), -1), 180 + k);
    }
}

// SQLite lets one handle checkpoint at a time and answers "busy" at once, without its busy handler, to a
// second one. Here another handle is stuck in the middle of a checkpoint (waiting for a reader) when Save
// starts; Save must wait for it to finish rather than report the file busy.
TEST_F(StoredSettingsTest, SaveWaitsForAnotherHandlesCheckpoint) {
    StoredSettings settings(file);
    settings.SetInt("a", 1);

    sqlite3* reader = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &reader), SQLITE_OK);
    // BEGIN alone takes no snapshot; the SELECT does, and the open transaction holds it until
    // COMMIT.
    ASSERT_EQ(sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM settings;", nullptr, nullptr, nullptr), SQLITE_OK);
    settings.SetInt("a", 2);  // the reader's snapshot is now behind the log: a full checkpoint waits for it

    // State shared with the busy handler. SQLite takes a plain function pointer, so the lambda
    // there cannot capture and receives this through its void pointer.
    struct Checkpointer {
        std::mutex mutex;
        std::condition_variable waiting;
        bool inCheckpoint = false;
    } shared;
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // Called while `other` holds the checkpoint lock; the first call lingers so that Save starts meanwhile.
    sqlite3_busy_handler(
        other,
        [](void* arg, int calls) -> int {
            auto& state = *static_cast<Checkpointer*>(arg);
            // SQLite counts the earlier calls for the same wait, so zero marks the first one.
            if (calls == 0) {
                {
                    std::lock_guard lock(state.mutex);
                    state.inCheckpoint = true;
                }
                // Signalled after the lock is released, so the woken thread does not run straight
                // into it.
                state.waiting.notify_all();
                // Leaves 100 ms in which the main thread can end the reader's transaction and
                // start Save while this checkpoint is still under way.
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            // Nonzero means try again, zero means give up. At about 1 ms a call the limit of 5000
            // ends the wait after some five seconds, so a reader that stays does not hang the
            // test.
            return calls < 5000 ? 1 : 0;
        },
        &shared);
    // A FULL checkpoint waits for readers through the busy handler, which is what brings the
    // handler above into play.
    std::thread checkpointing([&] { sqlite3_exec(other, "PRAGMA wal_checkpoint(FULL)", nullptr, nullptr, nullptr); });
    {
        std::unique_lock lock(shared.mutex);
        // The flag is tested as well as the signal, so a signal sent before this wait began is not
        // missed and a spurious wake-up does not pass.
        shared.waiting.wait(lock, [&] { return shared.inCheckpoint; });
    }
    // Without this the other checkpoint could not finish and Save would wait for a reader that
    // this same thread holds open.
    ASSERT_EQ(sqlite3_exec(reader, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);

    LogCapture log;
    settings.Save();
    // The thread uses both the other handle and the shared state, so it has to end before either
    // goes away.
    checkpointing.join();
    sqlite3_close(other);
    sqlite3_close(reader);
    EXPECT_TRUE(log.entries().empty()) << log.entries().front().message;
    EXPECT_EQ(StoredSettings(file).GetInt("a"), 2);
}

TEST_F(StoredSettingsTest, AMovedStoreKeepsWorking) {
    StoredSettings settings(file);
    settings.SetInt("a", 1);
    StoredSettings moved(std::move(settings));
    EXPECT_EQ(moved.GetInt("a"), 1);
    StoredSettings other(folder / "other.db");
    // The target already has a store open on other.db. After the assignment it must work on the
    // moved store's file, as the value of "a" and the path show.
    other = std::move(moved);
    other.SetInt("b", 2);
    EXPECT_EQ(other.GetInt("a"), 1);
    EXPECT_EQ(other.path(), file);
    // Opened while the moved store is still alive: a write made after two moves is committed like
    // any other.
    StoredSettings reopened(file);
    EXPECT_EQ(reopened.GetInt("b"), 2);
}

TEST_F(StoredSettingsTest, AZeroLengthFileBecomesTheStore) {
    // SQLite takes an empty file as a new, empty database, so it is filled in place and not set
    // aside as unreadable.
    WriteBytes(file, "");
    LogCapture log;
    StoredSettings settings(file);
    EXPECT_FALSE(settings.setAsideFile().has_value());
    EXPECT_TRUE(settings.keptOnDisk());
    EXPECT_TRUE(log.entries().empty());
    settings.SetInt("a", 1);
    EXPECT_EQ(StoredSettings(file).GetInt("a"), 1);
}

TEST_F(StoredSettingsTest, AMissingFolderIsCreated) {
    std::filesystem::path nested = folder / "a" / "b" / "settings.db";
    // Neither "a" nor "b" exists; opening the store makes both.
    StoredSettings settings(nested);
    EXPECT_TRUE(settings.keptOnDisk());
    settings.SetInt("a", 1);
    EXPECT_TRUE(std::filesystem::is_regular_file(nested));
}

TEST_F(StoredSettingsTest, DefaultFileIsSettingsDbInTheDataFolder) {
    EXPECT_STREQ(StoredSettings::DEFAULT_FILE_NAME, "settings.db");
    EXPECT_EQ(StoredSettings::DefaultFile(folder / "data"), folder / "data" / "settings.db");
    // Asking for the file name already created the folder, although no store has been opened.
    EXPECT_TRUE(std::filesystem::is_directory(folder / "data"));
}

// ---- files that cannot be used ----

TEST_F(StoredSettingsTest, AnUnopenableFileIsLoggedAndTheSettingsLiveInMemory) {
    // A regular file in place of the folder makes the path impossible for root as well, so this
    // test needs no skip.
    WriteBytes(folder / "blocker", "a file where the folder should be");
    std::filesystem::path impossible = folder / "blocker" / "settings.db";
    LogCapture log;
    StoredSettings settings(impossible);
    EXPECT_FALSE(settings.keptOnDisk());
    EXPECT_FALSE(settings.setAsideFile().has_value());
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(AnyEntryContains(log, LogLevel::Error, "'" + impossible.string() + "'"));
    EXPECT_TRUE(AnyEntryContains(log, LogLevel::Error, "kept in memory for this run only"));
    // In memory the store answers as usual, so callers need no separate path for the failure.
    settings.SetInt("timesLaunched", 2);
    settings.SetString("s", "t");
    EXPECT_EQ(settings.GetInt("timesLaunched"), 2);
    EXPECT_EQ(settings.GetString("s"), "t");
    settings.Save();
    // Neither opening nor Save may touch the file that stood in the way.
    EXPECT_EQ(ReadBytes(folder / "blocker"), "a file where the folder should be");
}

TEST_F(StoredSettingsTest, AReadOnlyFileIsLeftAloneAndTheSettingsLiveInMemory) {
    if (geteuid() == 0) GTEST_SKIP() << "root may write read-only files";
    {
        StoredSettings create(file);
        create.SetInt("a", 1);
    }
    std::filesystem::permissions(file, std::filesystem::perms::owner_read);
    LogCapture log;
    StoredSettings settings(file);
    // The store has decided between disk and memory by now. Access is given back before the checks
    // because the last one opens the file again.
    std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_FALSE(settings.keptOnDisk());
    // A file that cannot be written is not a bad file, so it must keep its name; its old value is
    // read back below.
    EXPECT_FALSE(settings.setAsideFile().has_value());
    EXPECT_TRUE(AnyEntryContains(log, LogLevel::Error, "'" + file.string() + "'"));
    EXPECT_EQ(StoredSettings(file).GetInt("a"), 1);
}

TEST_F(StoredSettingsTest, ABadFileThatCannotBeMovedAsideIsLeftAsItIs) {
    if (geteuid() == 0) GTEST_SKIP() << "root may rename in a read-only folder";
    std::filesystem::path locked = folder / "locked";
    std::filesystem::create_directory(locked);
    std::filesystem::path bad = locked / "settings.db";
    WriteBytes(bad, "not a database");
    // Entering and reading still work, so the store can see that the file is bad, but renaming an
    // entry needs write permission on the folder.
    std::filesystem::permissions(locked, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    LogCapture log;
    StoredSettings settings(bad);
    // Restored before the checks, so a failing one cannot leave the folder locked.
    std::filesystem::permissions(locked, std::filesystem::perms::owner_all);
    EXPECT_FALSE(settings.keptOnDisk());
    EXPECT_FALSE(settings.setAsideFile().has_value());
    // The bad file and the failed move are reported together in one error, not in two.
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(AnyEntryContains(log, LogLevel::Error, "could not be moved aside"));
    EXPECT_TRUE(AnyEntryContains(log, LogLevel::Error, "'" + bad.string() + "'"));
    EXPECT_EQ(ReadBytes(bad), "not a database");
    settings.SetInt("a", 1);
    EXPECT_EQ(settings.GetInt("a"), 1);
}

struct BadFile {
    const char* name;
    // Called with a path where nothing exists yet. Raw SQLite calls inside can fail, so the caller
    // has to check for a fatal failure afterwards.
    std::function<void(const std::filesystem::path& file)> make;  // puts the bad thing at `file`
    const char* reason;                                           // part of the logged reason
};
void PrintTo(const BadFile& c, std::ostream* os) { *os << c.name; }

// A real store with enough rows to span many pages.
void MakeStore(const std::filesystem::path& file) {
    // Closed when the function returns, and as the last handle it folds the log into the file. The
    // cases below can therefore damage the main file directly and know that it holds everything.
    StoredSettings settings(file);
    // 400 values of 200 letters are 80000 bytes of text alone.
    for (int i = 0; i < 400; ++i)
        settings.SetString("key" + std::to_string(i), std::string(200, static_cast<char>('a' + i % 26)));
    // A marker: the fresh store that replaces a bad file must not have this key.
    settings.SetInt("kept", 1);
}

std::string PseudoRandomBytes(std::size_t n) {
    std::string s;
    // A fixed start gives the same bytes on every run. It must not be zero, because the shifts and
    // XORs below would then yield zeros for ever.
    std::uint32_t x = 2463534242u;
    for (std::size_t i = 0; i < n; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        s.push_back(static_cast<char>(x & 0xff));
    }
    return s;
}

// One entry per way a file can be unusable. The reason texts differ so that a case passes only
// when the store refuses the file on the expected ground and not by an accident of another check.
const BadFile BAD_FILES[] = {
    {"TextFile", [](auto& f) { WriteBytes(f, "PlayerDataJson={\"GoldCount\":5}\nthis is not a database\n"); },
     "is not a readable SQLite database"},
    {"RandomBytes", [](auto& f) { WriteBytes(f, PseudoRandomBytes(8192)); }, "is not a readable SQLite database"},
    {"OtherProgramsDatabase",
     [](auto& f) {
         // A healthy SQLite database, so being readable is not enough to be taken as a store.
         RawExec(f, "CREATE TABLE players (id INTEGER PRIMARY KEY, name TEXT); INSERT INTO players VALUES (1, 'x');");
     },
     "another program"},
    {"OtherProgramsSettingsTable",
     [](auto& f) {
         // The table has the name "settings" and plausible columns but the file carries no
         // application id, so a matching table alone does not make it a store.
         RawExec(f,
                 "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID;"
                 "INSERT INTO settings VALUES ('kept', 1, 1);");
     },
     "another program"},
    {"OtherProgramsEmptyDatabase",
     [](auto& f) { RawExec(f, "PRAGMA application_id = 12345; PRAGMA user_version = 3;"); }, "another program"},
    {"OurStoreWithAnotherTable",
     [](auto& f) {
         // Starts from a real store, so the extra table is the one thing wrong with it.
         MakeStore(f);
         RawExec(f, "CREATE TABLE extra (x);");
     },
     "other than the stored settings"},
    {"OurStoreWithATrigger",
     [](auto& f) {
         MakeStore(f);
         // Such a trigger would empty the table after each insert, so a store that accepted the
         // file would lose whatever it wrote.
         RawExec(f, "CREATE TRIGGER t AFTER INSERT ON settings BEGIN DELETE FROM settings; END;");
     },
     "other than the stored settings"},
    {"OurStoreWithOtherColumns",
     [](auto& f) {
         // The two numbers mark the file as a store, which takes the check past "another program"
         // to the columns, where the fourth one is refused.
         RawExec(f,
                 "CREATE TABLE settings (key TEXT, kind INTEGER, value, extra); PRAGMA application_id = 1414682200;"
                 "PRAGMA user_version = 1;");
     },
     "another shape"},
    {"NewerFormat",
     [](auto& f) {
         MakeStore(f);
         // The contents are untouched and valid; the version number alone must be enough to refuse
         // a format this code does not know.
         RawExec(f, "PRAGMA user_version = 2;");
     },
     "has stored-settings format 2"},
    {"TruncatedStore",
     [](auto& f) {
         MakeStore(f);
         // The header still states the full number of pages, so half of what it promises is
         // missing.
         std::filesystem::resize_file(f, std::filesystem::file_size(f) / 2);
     },
     "database disk image is malformed"},
    {"OnlyTheHeaderLeft",
     [](auto& f) {
         MakeStore(f);
         // 100 bytes is exactly the SQLite file header: the signature is right, but the rest of
         // the first page is gone.
         std::filesystem::resize_file(f, 100);
     },
     "database disk image is malformed"},
    {"DamagedPages",
     [](auto& f) {
         MakeStore(f);
         std::string bytes = ReadBytes(f);
         // Overwrites every third byte from offset 4296 on. The header stays intact, so the file
         // still passes as SQLite and the damage has to be found in the pages behind it.
         for (std::size_t i = 4096 + 200; i < bytes.size(); i += 3) bytes[i] = static_cast<char>(0xA5);
         WriteBytes(f, bytes);
     },
     "is damaged ("},
    {"DamagedHeader",
     [](auto& f) {
         MakeStore(f);
         std::string bytes = ReadBytes(f);
         // SQLite's signature is the first 16 bytes. The replacement is 16 characters long too, so
         // nothing behind it shifts and the signature is the only difference.
         bytes.replace(0, 16, "Not SQLite at al");
         WriteBytes(f, bytes);
     },
     "is not a readable SQLite database"},
    {"Folder",
     [](auto& f) {
         std::filesystem::create_directory(f);
         // The file inside shows that a folder is moved whole, with its contents.
         WriteBytes(f / "inside.txt", "keep me");
     },
     "is a folder"},
    {"OtherProgramsDatabaseWithItsLog",
     [](auto& f) {
         // A WAL database closed without folding its log in: the log is part of the file's content.
         sqlite3* db = nullptr;
         ASSERT_EQ(sqlite3_open(f.c_str(), &db), SQLITE_OK);
         // Closing the last handle normally folds the log in and deletes it; this setting leaves
         // it on disk.
         sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
         ASSERT_EQ(sqlite3_exec(db, "PRAGMA journal_mode=WAL; CREATE TABLE t (x); INSERT INTO t VALUES ('in the log');",
                                nullptr, nullptr, nullptr),
                   SQLITE_OK);
         sqlite3_close(db);
         // Makes sure the case is what it claims to be; without a log it would repeat the plain
         // foreign database.
         ASSERT_TRUE(std::filesystem::exists(f.string() + "-wal"));
     },
     "another program"},
};

class StoredSettingsBadFileTest : public StoredSettingsTest, public ::testing::WithParamInterface<BadFile> {};

// Everything at `path`: the file's bytes, or a folder's entries, with the -wal and -shm companions.
std::string Snapshot(const std::filesystem::path& path) {
    if (std::filesystem::is_directory(path)) {
        std::string s = "folder:";
        // Looks one level deep. The folder case holds a single file, so the unspecified order of
        // the iterator plays no part.
        for (const auto& entry : std::filesystem::directory_iterator(path))
            s += entry.path().filename().string() + "=" + ReadBytes(entry.path()) + ";";
        return s;
    }
    // The -wal file counts because it can hold committed rows that the main file lacks. If there
    // is none, its part is empty.
    return ReadBytes(path) + "|wal:" + ReadBytes(path.string() + "-wal");
}

TEST_P(StoredSettingsBadFileTest, IsKeptAsideAndReplacedByAnEmptyStore) {
    const BadFile& bad = GetParam();
    bad.make(file);
    // An ASSERT inside make returns only from there, so without this the test would go on with a
    // half-made file.
    if (HasFatalFailure()) return;
    // Taken before the store opens, since opening may already move or change things.
    std::string before = Snapshot(file);

    LogCapture log;
    StoredSettings settings(file);

    ASSERT_TRUE(settings.setAsideFile().has_value());
    const std::filesystem::path aside = *settings.setAsideFile();
    EXPECT_EQ(aside.parent_path(), file.parent_path());
    EXPECT_EQ(aside.filename().string().rfind("settings.db.unreadable-", 0), 0u) << aside;
    // The snapshot reads the log under the new name as well, so a -wal file has to move along with
    // its database.
    EXPECT_EQ(Snapshot(aside), before) << "the bad file must be kept as it was";

    // One error tells the whole story: where the file was, where it went and why.
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    const std::string& message = log.entries().back().message;
    EXPECT_NE(message.find("'" + file.string() + "'"), std::string::npos) << message;
    EXPECT_NE(message.find("'" + aside.string() + "'"), std::string::npos) << message;
    EXPECT_NE(message.find(bad.reason), std::string::npos) << message;

    EXPECT_TRUE(settings.keptOnDisk());
    // Several cases start from a real store that has this key, so finding it would mean old
    // contents had leaked into the new store.
    EXPECT_FALSE(settings.HasKey("kept"));
    settings.SetInt("kept", 2);
    EXPECT_EQ(settings.GetInt("kept"), 2);

    LogCapture reopenLog;
    // The replacement has to be a proper store itself, or the next start would set it aside in
    // turn. The first handle is still open, so the value 2 is read from the shared file.
    StoredSettings reopened(file);
    EXPECT_FALSE(reopened.setAsideFile().has_value());
    EXPECT_TRUE(reopenLog.entries().empty());
    EXPECT_EQ(reopened.GetInt("kept"), 2);
    // Compared a second time, after the new store has been written and reopened, because it must
    // never reach back into the file set aside.
    EXPECT_EQ(Snapshot(aside), before);
}

INSTANTIATE_TEST_SUITE_P(BadFiles, StoredSettingsBadFileTest, ::testing::ValuesIn(BAD_FILES),
                         [](const ::testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

TEST_F(StoredSettingsTest, EverySetAsideGetsItsOwnName) {
    std::vector<std::filesystem::path> asides;
    for (int i = 0; i < 3; ++i) {
        // The store of the round before is closed by now and left a good file here; this
        // overwrites it with bad text again.
        WriteBytes(file, "bad file number " + std::to_string(i));
        LogCapture log;
        StoredSettings settings(file);
        ASSERT_TRUE(settings.setAsideFile().has_value());
        asides.push_back(*settings.setAsideFile());
    }
    // The rounds follow one another at once, so the names have to differ without relying on time
    // passing between them.
    EXPECT_NE(asides[0], asides[1]);
    EXPECT_NE(asides[1], asides[2]);
    EXPECT_NE(asides[0], asides[2]);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(ReadBytes(asides[i]), "bad file number " + std::to_string(i));
}

TEST_F(StoredSettingsTest, ASetAsideNeverOverwritesAnEarlierOne) {
    // A name already taken (here the "-2" after the first set-aside) is skipped, never replaced.
    WriteBytes(file, "first bad file");
    std::string base;
    {
        LogCapture log;
        StoredSettings settings(file);
        ASSERT_TRUE(settings.setAsideFile().has_value());
        // The exact name is known only after a set-aside has happened, so the first one supplies
        // it for the name blocked below.
        base = settings.setAsideFile()->string();
    }
    WriteBytes(file, "second bad file");
    // Blocks a name that the second set-aside might otherwise pick.
    WriteBytes(base + "-2", "someone else's file");
    LogCapture log;
    StoredSettings settings(file);
    ASSERT_TRUE(settings.setAsideFile().has_value());
    EXPECT_NE(settings.setAsideFile()->string(), base);
    EXPECT_NE(settings.setAsideFile()->string(), base + "-2");
    // The names differ, and the contents must as well: had a rename replaced either earlier file,
    // its text would be gone.
    EXPECT_EQ(ReadBytes(base), "first bad file");
    EXPECT_EQ(ReadBytes(base + "-2"), "someone else's file");
    EXPECT_EQ(ReadBytes(*settings.setAsideFile()), "second bad file");
}

}  // namespace
