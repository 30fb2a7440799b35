// A game killed with SIGKILL in the middle of a burst of saves leaves, on the device, the last complete record:
// it opens cleanly, reads without a single problem and holds at least everything reported saved.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "kestrune/Utilities/JsonHelper.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/tarvix/PlayerData/SaveLaunch.h"

using engine::platform::test::TempFolder;
using Kestrune::Utilities::JsonHelper;
using Tarvix::PlayerData::Model::PlayerDataModel;
using Tarvix::PlayerData::Test::SaveLaunch;
using Tarvix::PlayerData::Test::TestCloud;

namespace {

constexpr std::int32_t LOADED = -1;

// The child: loads, then changes the record as fast as it can; every change saves. Reports each finished save.
[[noreturn]] void RunPlayer(const std::filesystem::path& folder, int report, std::int32_t first) {
    engine::core::Log::SetPrintLevel(engine::core::LogLevel::Error);
    TestCloud cloud;
    SaveLaunch launch(folder, cloud.store);
    if (!launch.Load()) _exit(2);
    std::int32_t loaded = LOADED;
    if (write(report, &loaded, sizeof loaded) != sizeof loaded) _exit(2);
    for (std::int32_t g = first; g < first + 10000000; ++g) {
        // Two members per step, as a purchase changes gold and levels: each is a separate save.
        launch.live->SetGoldCount(g);
        launch.live->SetSavedUpgradeLevels(std::vector<Tarvix::PlayerData::Model::SavedLevel>(1 + g % 40, {g, g % 7}));
        if (write(report, &g, sizeof g) != sizeof g) _exit(2);
    }
    _exit(3);
}

TEST(SaveCrash, AKillDuringASaveBurstLeavesTheLastCompleteRecord) {
    TempFolder folder;
    std::int32_t last = 0;
    for (int extraMicroseconds : {0, 300, 1700, 50, 4000, 900}) {
        int ends[2];
        ASSERT_EQ(pipe(ends), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ends[0]);
            RunPlayer(folder.path(), ends[1], last + 1);
        }
        close(ends[1]);
        std::int32_t finished = 0;
        bool loaded = false;
        while (true) {
            pollfd readable{ends[0], POLLIN, 0};
            if (poll(&readable, 1, 60000) != 1) break;
            std::int32_t r = 0;
            if (read(ends[0], &r, sizeof r) != sizeof r) break;
            if (r == LOADED) loaded = true;
            else finished = r;
            if (loaded && finished >= last + 5) break;
        }
        if (extraMicroseconds > 0) std::this_thread::sleep_for(std::chrono::microseconds(extraMicroseconds));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // What the child reported after the parent stopped listening is still in the pipe.
        for (std::int32_t r = 0; read(ends[0], &r, sizeof r) == sizeof r;)
            if (r != LOADED) finished = r;
        close(ends[0]);
        ASSERT_TRUE(loaded && finished > last) << "the player made no progress";
        ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;

        engine::platform::StoredSettings settings(folder / "settings.db");
        std::string text = settings.GetString("PlayerDataJson");
        std::vector<std::string> problems;
        PlayerDataModel record;
        JsonHelper::FromJson(text, record, &problems);
        ASSERT_TRUE(problems.empty()) << problems.front();
        EXPECT_GE(record.GoldCount(), finished) << "a completed save was lost";
        EXPECT_LE(record.GoldCount(), finished + 1);
        // The two members of one step may be one save apart, never torn inside a record.
        std::int32_t g = record.GoldCount();
        ASSERT_FALSE(record.SavedUpgradeLevels().empty());
        std::int32_t levelsOf = record.SavedUpgradeLevels().front().level;
        EXPECT_TRUE(levelsOf == g || levelsOf == g - 1);
        last = g;
    }
}

}  // namespace
