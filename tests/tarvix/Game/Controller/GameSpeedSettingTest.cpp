/*
 * Checks that the chosen game speed is stored, limited to 1, 2 or 3, and applied only while a
 * stage is being played. The first tests use the setting alone, each SpeedLaunch standing for one
 * start of the program on a settings folder; a second launch on the same folder acts as a restart.
 * The last test runs the setting inside the stage loop and follows the time scale through menu,
 * play, card choice and end screen.
 */
#include <gtest/gtest.h>

#include "engine/core/LogCapture.h"
#include "engine/core/World.h"
#include "tarvix/Game/Controller/GameSpeedSetting.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/support/FlowStageTest.h"

namespace Tarvix::Game::Controller::Test {
namespace {

using engine::core::LogCapture;
using engine::core::LogLevel;

// One launch of the setting: a world reading the device's stored settings in `folder`.
struct SpeedLaunch {
    engine::core::World world;
    std::shared_ptr<engine::platform::StoredSettings> settings;
    GameSpeedSetting* speed = nullptr;

    explicit SpeedLaunch(const std::filesystem::path& folder)
        : settings(std::make_shared<engine::platform::StoredSettings>(folder / "settings.db")) {
        auto& o = world.CreateGameObject("Settings");
        // The object stays inactive until the store is assigned, so the component already has it
        // when it wakes and can read the saved speed. Adding the component to an active object
        // would wake it without a store.
        o.SetActive(false);
        speed = &o.AddComponent<GameSpeedSetting>();
        speed->storedSettings = settings;
        o.SetActive(true);
    }
};

TEST(GameSpeedSettingTest, TheChosenSpeedIsKeptAcrossARestart) {
    engine::platform::test::TempFolder folder;
    {
        // The inner block destroys the first world and its store before the second launch opens
        // the same settings file, so the 3 read later comes from the folder and not from shared
        // memory.
        SpeedLaunch first(folder.path());
        EXPECT_EQ(first.speed->Speed(), 1);
        std::vector<int> announced;
        first.speed->OnGameSpeedChanged.Subscribe([&](int s) { announced.push_back(s); });
        first.speed->SetSpeed(3);
        EXPECT_EQ(announced, std::vector<int>{3});
        EXPECT_EQ(first.settings->GetInt("gameSpeed"), 3);
    }
    SpeedLaunch second(folder.path());
    EXPECT_EQ(second.speed->Speed(), 3);
    EXPECT_EQ(second.speed->TimeScale(), 3.0f);
}

TEST(GameSpeedSettingTest, OnlyOneTwoAndThreeAreTaken) {
    engine::platform::test::TempFolder folder;
    SpeedLaunch launch(folder.path());
    launch.speed->SetSpeed(2);
    int announced = 0;
    launch.speed->OnGameSpeedChanged.Subscribe([&](int) { ++announced; });
    // Values just outside the range, a negative one and a large one all leave the speed at 2. The
    // log capture is made anew in each round, so every refused value must give exactly one warning
    // of its own.
    for (int refused : {0, 4, -1, 100}) {
        LogCapture log;
        launch.speed->SetSpeed(refused);
        EXPECT_EQ(launch.speed->Speed(), 2) << refused;
        EXPECT_EQ(log.Count(LogLevel::Warning), 1) << refused;
    }
    EXPECT_EQ(announced, 0);
    EXPECT_EQ(launch.settings->GetInt("gameSpeed"), 2);
    // Stepping on wraps around: from 2 to 3, then from 3 back to 1.
    launch.speed->NextSpeed();
    EXPECT_EQ(launch.speed->Speed(), 3);
    launch.speed->NextSpeed();
    EXPECT_EQ(launch.speed->Speed(), 1);
}

TEST(GameSpeedSettingTest, AStoredValueOutsideTheChoicesPlaysAtOneX) {
    engine::platform::test::TempFolder folder;
    {
        engine::platform::StoredSettings settings(folder / "settings.db");
        settings.SetInt("gameSpeed", 7);
    }
    // The capture has to exist before the launch, because the stored 7 is read and reported while
    // the setting starts up.
    LogCapture log;
    SpeedLaunch launch(folder.path());
    EXPECT_EQ(launch.speed->Speed(), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Stored game speed 7 is not 1, 2 or 3; playing at 1x."));
}

class GameSpeedInPlayTest : public App::Test::FlowStageTest {};

TEST_F(GameSpeedInPlayTest, TheSpeedDrivesPlayButNeverAPauseOrTheMenu) {
    ASSERT_TRUE(f.LoadToMenu());
    f.speed->SetSpeed(2);
    EXPECT_EQ(f.TimeScale(), 1.0f) << "the menu runs at 1x";
    f.PressPlay();
    EXPECT_EQ(f.TimeScale(), 2.0f);
    // Three seconds of game time at 2x: the opening choice comes after 1.5 s.
    f.RunSeconds(1.6f);
    ASSERT_TRUE(f.cards->IsChoosing());
    EXPECT_EQ(f.TimeScale(), 0.0f);
    // The new speed is remembered but not applied, since applying it here would set the game
    // running under the open cards. Choosing a card then resumes at 3, not at the 2 in force when
    // the cards opened.
    f.speed->SetSpeed(3);
    EXPECT_EQ(f.TimeScale(), 0.0f) << "a change during the card choice waits for the choice";
    f.ChooseCard(0);
    EXPECT_EQ(f.TimeScale(), 3.0f);
    f.speed->SetSpeed(1);
    EXPECT_EQ(f.TimeScale(), 1.0f);
    f.speed->SetSpeed(2);
    // The stage ends at speed 2, so the 1.0 read next is a real reset and not a value left from
    // before.
    f.KillAll();
    f.Step();
    ASSERT_TRUE(f.flow->IsGameEnded());
    EXPECT_EQ(f.TimeScale(), 1.0f) << "the end screen and the menu after it run at 1x";
    f.speed->SetSpeed(3);
    EXPECT_EQ(f.TimeScale(), 1.0f);
    f.SkipWin();
    ASSERT_TRUE(f.LoadToMenu());
    f.PressPlay();
    EXPECT_EQ(f.TimeScale(), 3.0f) << "the next stage starts at the chosen speed";
}

}  // namespace
}  // namespace Tarvix::Game::Controller::Test
