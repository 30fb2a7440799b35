/*
 * Checks which folder DataFolder chooses for stored data and how PrepareDataFolder makes a folder
 * ready or says why it cannot. The fixture tests feed the choice through an explicit override,
 * XDG_DATA_HOME and HOME, in that order of precedence, and then compare the returned path with
 * what exists on disk. The environment belongs to the whole process, so the fixture points it into
 * a temporary folder before a test and restores it afterwards. The tests at the end call
 * PrepareDataFolder directly: nullopt means ready, a text gives the reason for a refusal.
 */
#include "engine/platform/DataFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/LogCapture.h"
#include "tests/engine/platform/TempFolder.h"

using engine::core::LogCapture;
using engine::core::LogLevel;
using engine::platform::DataFolder;
using engine::platform::PrepareDataFolder;
using engine::platform::test::TempFolder;

namespace {

// Sets XDG_DATA_HOME and HOME for one test and puts the old values back afterwards.
class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"XDG_DATA_HOME", "HOME"}) {
            const char* value = std::getenv(name);
            // An unset variable is kept as nullopt, apart from one set to an empty text, so
            // TearDown can restore either state. The value is copied because a later setenv may
            // invalidate the pointer from getenv.
            saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
        Set("HOME", (folder / "home").string());
        Unset("XDG_DATA_HOME");
    }
    void TearDown() override {
        for (const auto& [name, value] : saved) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }
    static void Set(const char* name, const std::string& value) { setenv(name, value.c_str(), 1); }
    static void Unset(const char* name) { unsetenv(name); }

    TempFolder folder;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

TEST_F(DataFolderTest, AnOverrideIsUsedAndCreated) {
    std::filesystem::path wanted = folder / "custom" / "data";
    EXPECT_EQ(DataFolder(wanted), wanted);
    EXPECT_TRUE(std::filesystem::is_directory(wanted));
}

TEST_F(DataFolderTest, AnOverrideWithATrailingSlashNamesTheSameFolder) {
    std::filesystem::path wanted = folder / "custom";
    // Paths compare element by element, and a trailing slash adds an empty last element, so the
    // result matches only if DataFolder drops the slash.
    EXPECT_EQ(DataFolder(std::filesystem::path(wanted.string() + "/")), wanted);
    // The folder "x" does not exist, so "custom/./x/.." has to be reduced by its text; plain
    // normalising gives "custom/", again with a slash to drop.
    EXPECT_EQ(DataFolder(wanted / "." / "x" / ".."), wanted);
}

TEST_F(DataFolderTest, ARelativeOverrideIsMadeAbsolute) {
    std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(folder.path());
    std::filesystem::path result = DataFolder(std::filesystem::path("relative-data"));
    // The working directory is shared by the whole process, so it is put back before the checks.
    std::filesystem::current_path(before);
    EXPECT_TRUE(result.is_absolute());
    // Equivalence compares the folders on disk, not their spelling, so a temporary folder reached
    // through a link still matches. It also needs both to exist, which shows that the folder was
    // created.
    EXPECT_TRUE(std::filesystem::equivalent(result, folder / "relative-data"));
}

TEST_F(DataFolderTest, XdgDataHomeIsUsedWhenSet) {
    Set("XDG_DATA_HOME", (folder / "xdg").string());
    EXPECT_EQ(DataFolder(), folder / "xdg" / "tarvix");
    EXPECT_TRUE(std::filesystem::is_directory(folder / "xdg" / "tarvix"));
}

TEST_F(DataFolderTest, TheOverrideWinsOverXdgDataHome) {
    Set("XDG_DATA_HOME", (folder / "xdg").string());
    EXPECT_EQ(DataFolder(folder / "mine"), folder / "mine");
    // Choosing the override must leave no folder behind at the place that lost.
    EXPECT_FALSE(std::filesystem::exists(folder / "xdg"));
}

struct XdgCase {
    const char* name;
    // With nullopt the variable stays unset, as SetUp left it; an empty text is set as such.
    std::optional<std::string> value;
};
void PrintTo(const XdgCase& c, std::ostream* os) { *os << c.name; }

class DataFolderHomeTest : public DataFolderTest, public ::testing::WithParamInterface<XdgCase> {};

TEST_P(DataFolderHomeTest, FallsBackToLocalShareInHome) {
    if (GetParam().value) Set("XDG_DATA_HOME", *GetParam().value);
    // A relative XDG_DATA_HOME counts as not set, like an empty one, so "relative/xdg" also ends
    // up under HOME.
    std::filesystem::path expected = folder / "home" / ".local" / "share" / "tarvix";
    EXPECT_EQ(DataFolder(), expected);
    EXPECT_TRUE(std::filesystem::is_directory(expected));
}

INSTANTIATE_TEST_SUITE_P(Xdg, DataFolderHomeTest,
                         ::testing::Values(XdgCase{"Unset", std::nullopt}, XdgCase{"Empty", ""},
                                           XdgCase{"Relative", "relative/xdg"}),
                         [](const ::testing::TestParamInfo<XdgCase>& info) { return std::string(info.param.name); });

TEST_F(DataFolderTest, AFolderThatCannotBeCreatedIsLoggedAndStillReturned) {
    { std::ofstream(folder / "blocker") << "a file"; }
    // A regular file stands where the parent folder is needed, so creation fails even for root.
    std::filesystem::path wanted = folder / "blocker" / "data";
    LogCapture log;
    EXPECT_EQ(DataFolder(wanted), wanted);
    // A fatal check, because the next one reads the first entry.
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_NE(log.entries()[0].message.find("Could not create the data folder '" + wanted.string() + "'"),
              std::string::npos);
}

TEST_F(DataFolderTest, AFileInPlaceOfTheFolderIsLogged) {
    { std::ofstream(folder / "taken") << "a file"; }
    LogCapture log;
    EXPECT_EQ(DataFolder(folder / "taken"), folder / "taken");
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(DataFolderTest, AnEmptyOverrideIsMisuse) {
    try {
        DataFolder(std::filesystem::path());
        FAIL() << "no error raised";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "the data folder override is empty");
    }
}

TEST(PrepareDataFolder, AnExistingFolderIsReadyAndKeepsNoTrace) {
    TempFolder folder;
    EXPECT_EQ(PrepareDataFolder(folder.path()), std::nullopt);
    // Whatever is done to find out whether the folder takes files must be cleaned up again.
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

TEST(PrepareDataFolder, AMissingFolderIsCreatedWithItsParents) {
    TempFolder folder;
    EXPECT_EQ(PrepareDataFolder(folder / "a" / "b"), std::nullopt);
    EXPECT_TRUE(std::filesystem::is_directory(folder / "a" / "b"));
    EXPECT_TRUE(std::filesystem::is_empty(folder / "a" / "b"));
}

TEST(PrepareDataFolder, SaysWhyAFolderCannotHoldTheStores) {
    TempFolder folder;
    { std::ofstream(folder / "taken") << "a file"; }
    symlink("nowhere", (folder / "dangling").c_str());
    const std::string taken = (folder / "taken").string();
    const std::string below = (folder / "taken" / "data").string();
    EXPECT_EQ(PrepareDataFolder(std::filesystem::path()), "the folder name is empty");
    EXPECT_EQ(PrepareDataFolder(taken), "'" + taken + "' is a file, not a folder");
    EXPECT_EQ(PrepareDataFolder(below), "cannot create '" + below + "' (Not a directory)");
    // A device is neither a folder nor a regular file, so its message does not call it a file.
    EXPECT_EQ(PrepareDataFolder("/dev/null"), "'/dev/null' is not a folder");
    // A link to nothing cannot be made a folder either.
    EXPECT_EQ(PrepareDataFolder(folder / "dangling").value_or("").rfind("cannot create '", 0), 0u);
    // /proc takes no new files, not even from root.
    EXPECT_EQ(PrepareDataFolder("/proc").value_or("").rfind("cannot write in '/proc' (", 0), 0u);
}

TEST(PrepareDataFolder, AFolderWithoutWritePermissionIsRefused) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes in any folder whatever its permissions";
    TempFolder folder;
    std::filesystem::path locked = folder / "locked";
    std::filesystem::create_directory(locked);
    // Owner may read and enter but not write, so the folder passes as existing and the refusal
    // comes from the write check.
    chmod(locked.c_str(), 0500);
    EXPECT_EQ(PrepareDataFolder(locked), "cannot write in '" + locked.string() + "' (Permission denied)");
    chmod(locked.c_str(), 0700);
}

}  // namespace
