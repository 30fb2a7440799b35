/*
 * Runs the stage loop frame by frame and checks what each ending, pause or developer control
 * leaves behind in the live objects and in the stored JSON record. Most tests share one path: Play
 * brings up a stage, Kill, KillAll or ReachEnd decides it, and SkipWin or SkipLose leaves the end
 * panel. Reports are usually read after a Step, since the flow gets a frame to react to them. Two
 * tests build the scene fixture themselves because their options must be set before the scene
 * exists.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/LogCapture.h"
#include "kestrune/PointGenerator/Model/PointGeneratorConfig.h"
#include "tests/support/FlowStageTest.h"

namespace Tarvix::Game::Controller::Test {
namespace {

using App::Test::FlowSceneFixture;
using engine::core::LogCapture;
using engine::core::LogLevel;

class GameControllerTest : public App::Test::FlowStageTest {
protected:
    // Parses the stored text again on every call, so an assertion sees the latest write. With
    // nothing stored the default gives an empty object, and a lookup such as
    // ["GameModel"]["Stage"] then yields null, which fails the comparison instead of throwing.
    nlohmann::json SavedRecord() const { return nlohmann::json::parse(f.settings->GetString("PlayerDataJson", "{}")); }
    std::vector<engine::math::Vector3> RoadPoints() const {
        std::vector<engine::math::Vector3> points;
        for (const auto& p : f.game.pathGenerator->PathPoints) points.push_back(p->transform().position());
        return points;
    }
    // Computes a seed's waypoints from a default configuration instead of reading the scene, so
    // comparing it with RoadPoints shows whether the displayed road was rebuilt for that seed.
    std::vector<engine::math::Vector3> RoadOf(int roadSeed) const {
        Kestrune::PointGenerator::Model::PointGeneratorConfig config;
        return f.game.pathGenerator->GeneratePathCoordinates(roadSeed, config);
    }
};

TEST(GameControllerStartUpTest, BuildsNoRoadBeforeTheRecordAndAttachesOnceToALateSaveController) {
    FlowSceneFixture::Options options;
    options.withSaveController = false;
    FlowSceneFixture f(options);
    // The road is emptied before the counter subscribes, so `roads` counts only what gets built
    // during the steps that follow.
    f.game.pathGenerator->ResetPath();
    f.game.pathGenerator->PathPoints.clear();
    int roads = 0;
    f.game.pathGenerator->OnPathChanged.Subscribe([&] { ++roads; });
    f.Step(10);
    EXPECT_EQ(roads, 0);
    EXPECT_FALSE(f.flow->HasRoad());
    EXPECT_FALSE(f.flow->IsDataReceived());
    EXPECT_TRUE(f.game.pathGenerator->PathPoints.empty());
    EXPECT_EQ(f.world.time().targetFrameRate, 60);
    EXPECT_EQ(f.world.screen().orientation, engine::core::ScreenOrientation::Portrait);

    // The save controller appears ten frames after the flow started, so the flow has to pick it up
    // late. Loading must then lead to exactly one road.
    f.AddSaveController();
    ASSERT_TRUE(f.Load());
    f.Step(5);
    EXPECT_TRUE(f.flow->IsDataReceived());
    EXPECT_TRUE(f.flow->HasRoad());
    EXPECT_EQ(roads, 1);
    // Attached once: another announcement builds one road, not two.
    f.save->OnDataReceivedEvent.Invoke();
    EXPECT_EQ(roads, 2);
    // The player's holder is a child of the road's end point, so it has to be attached there again
    // or kept there when the road is rebuilt.
    EXPECT_EQ(f.combat.playerHolder->transform().parent(), &f.game.pathGenerator->EndPoint->transform());
}

TEST_F(GameControllerTest, StartGameResetsTheRunAndSpawnsTheRecordsSerpent) {
    // Stage 3 with a serpent of four segments: the 3 comes back in the stage label and the 4 in
    // the number of destroyable targets.
    Play(3, 4);
    EXPECT_FALSE(f.flow->IsGameEnded());
    EXPECT_EQ(f.stageView->resourceText->text(), f.stageView->prefix + "3");
    EXPECT_FALSE(f.player().model().IsOnMenu);
    EXPECT_TRUE(f.skills().CanProcessSkills());
    ASSERT_EQ(f.skills().PlayerSkills().size(), 1u);
    EXPECT_EQ(f.skills().PlayerSkills()[0], f.skills().skillConfig->initialSkill);
    EXPECT_EQ(f.Destroyable().size(), 4u);
    EXPECT_TRUE(f.cards->Cards().HasCardContents());
    EXPECT_TRUE(f.autoAim->enabled());
}

TEST_F(GameControllerTest, WinningStageFourWithSevenSegmentsPaysTwentyEightAndMovesToANewValidSeed) {
    Play(4, 7);
    const int oldSeed = f.Seed();
    // Gold is segments killed times stage, here 7 * 4 = 28. The stage and the new seed are in the
    // stored record while the end panel is still up, so progress does not depend on the skip.
    f.KillAll();
    f.Step();
    ASSERT_TRUE(f.flow->IsGameEnded());
    EXPECT_EQ(f.live->GoldCount(), 28);
    EXPECT_EQ(f.Stage(), 5);
    EXPECT_NE(f.Seed(), oldSeed);
    EXPECT_TRUE(f.game.pathGenerator->IsPathValid(f.Seed()));
    EXPECT_EQ(SavedRecord()["GameModel"]["Stage"], 5);
    EXPECT_EQ(SavedRecord()["GameModel"]["Seed"], f.Seed());
    EXPECT_EQ(f.TimeScale(), 1.0f);

    f.SkipWin();
    f.Step();
    EXPECT_TRUE(f.player().model().IsOnMenu);
    EXPECT_TRUE(f.Destroyable().empty());
    const std::vector<engine::math::Vector3> expected = RoadOf(f.Seed());
    const std::vector<engine::math::Vector3> shown = RoadPoints();
    // The sizes are asserted first because the loop indexes both lists with one counter. Only x
    // and z are compared; the height is left out.
    ASSERT_EQ(shown.size(), expected.size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_FLOAT_EQ(shown[i].x, expected[i].x);
        EXPECT_FLOAT_EQ(shown[i].z, expected[i].z);
    }
}

TEST_F(GameControllerTest, LosingKeepsStageAndSeedAndTheSerpentGoesWhenThePanelIsLeft) {
    Play(2, 5);
    const int oldSeed = f.Seed();
    // Two of five segments die before the serpent reaches the end, so the loss pays 2 * 2 = 4. The
    // three survivors stay in the scene behind the panel until it is skipped.
    f.Kill(2);
    f.Step();
    f.ReachEnd();
    EXPECT_EQ(f.live->GoldCount(), 4) << "two segments at stage 2";
    EXPECT_TRUE(f.player().model().IsDead);
    EXPECT_EQ(f.Stage(), 2);
    EXPECT_EQ(f.Seed(), oldSeed);
    EXPECT_FALSE(f.Destroyable().empty());
    f.SkipLose();
    f.Step();
    EXPECT_TRUE(f.Destroyable().empty());
    EXPECT_TRUE(f.player().model().IsOnMenu);
    EXPECT_EQ(f.Seed(), oldSeed);
    EXPECT_TRUE(f.flow->IsReadyToPlay());
}

TEST_F(GameControllerTest, TheOpeningCardChoiceComesThreeSecondsOfGameTimeAfterTheStart) {
    Play();
    // The two runs bracket the delay: at 2.9 s nothing is open, at 3.1 s the cards are. Opening
    // them pauses the game, which is why the time scale reads 0.
    f.RunSeconds(2.9f);
    EXPECT_FALSE(f.cards->IsChoosing());
    f.RunSeconds(0.2f);
    EXPECT_TRUE(f.cards->IsChoosing());
    EXPECT_TRUE(f.flow->IsGamePaused());
    EXPECT_EQ(f.TimeScale(), 0.0f);
    EXPECT_EQ(f.ShownCards().size(), 3u);
}

TEST_F(GameControllerTest, APauseBeforeThreeSecondsDelaysTheOpeningChoice) {
    Play();
    f.RunSeconds(1.0f);
    f.flow->PauseGame();
    // The five paused seconds must not count. Game time is 1.0 + 1.9 = 2.9 s at the second check,
    // still too early, and 3.1 s at the last one.
    f.RunSeconds(5.0f);
    EXPECT_FALSE(f.cards->IsChoosing());
    f.flow->ResumeGame();
    f.RunSeconds(1.9f);
    EXPECT_FALSE(f.cards->IsChoosing());
    f.RunSeconds(0.2f);
    EXPECT_TRUE(f.cards->IsChoosing());
}

TEST_F(GameControllerTest, AStageEndingWhileTheCardsAreOpenClosesThemAndRestoresTime) {
    Play();
    f.RunSeconds(3.1f);
    ASSERT_TRUE(f.cards->IsChoosing());
    // The stage ends while the time scale is 0, so the ending cannot wait for game time to pass.
    // It has to close the cards and lift their pause itself, or the end screen would stay frozen.
    f.KillAll();
    f.Step();
    EXPECT_TRUE(f.flow->IsGameEnded());
    EXPECT_FALSE(f.cards->IsChoosing());
    EXPECT_FALSE(f.cardBackground->activeSelf());
    EXPECT_TRUE(f.ShownCards().empty());
    EXPECT_FALSE(f.flow->IsGamePaused());
    EXPECT_EQ(f.TimeScale(), 1.0f);
}

TEST_F(GameControllerTest, AQuickWinDropsTheOpeningChoiceInsteadOfOpeningItOverTheEndPanelOrTheNextStage) {
    Play();
    f.KillAll();
    f.Step();
    ASSERT_TRUE(f.flow->IsGameEnded());
    f.RunSeconds(0.5f);
    f.SkipWin();
    ASSERT_TRUE(f.LoadToMenu());
    f.PressPlay();
    ASSERT_TRUE(f.flow->IsPlaying());
    // The first stage's choice would have come about 2.4 s into this one.
    f.RunSeconds(2.8f);
    EXPECT_FALSE(f.cards->IsChoosing());
    // Game time in the second stage is now 2.8 + 0.4 = 3.2 s, so this is that stage's own choice.
    // No pending hand shows that the first stage's choice was dropped and not queued behind it.
    f.RunSeconds(0.4f);
    EXPECT_TRUE(f.cards->IsChoosing());
    EXPECT_EQ(f.cards->PendingHands(), 0);
}

TEST_F(GameControllerTest, AQuickLossShowsNoCardsOverTheLosePanel) {
    Play();
    f.ReachEnd();
    // Four seconds reach well past the three-second mark, so a choice still scheduled from play
    // would have opened by now.
    f.RunSeconds(4.0f);
    EXPECT_FALSE(f.cards->IsChoosing());
    EXPECT_EQ(f.TimeScale(), 1.0f);
}

TEST_F(GameControllerTest, ALastKillUnderTheLosePanelNeitherPaysTheWinNorDoublesTheListeners) {
    Play(3, 3);
    f.ReachEnd();
    const int gold = f.live->GoldCount();
    const int stage = f.Stage();
    const int seed = f.Seed();
    f.KillAll();
    // Whatever reports it: a win or a second loss announced under the lose panel changes nothing.
    f.serpent().OnSerpentDie.Invoke(3);
    f.serpent().OnReachEnd.Invoke(3);
    f.Step(5);
    EXPECT_EQ(f.live->GoldCount(), gold);
    EXPECT_EQ(f.Stage(), stage);
    EXPECT_EQ(f.Seed(), seed);
    // One listener on the lose panel's skip button and none on the win panel's show that the stage
    // was ended once. A second ending would subscribe again, and one press would then run the exit
    // twice.
    EXPECT_EQ(f.endScreen.losePanel->SkipButton()->onClick.ListenerCount(), 1u);
    EXPECT_EQ(f.endScreen.winPanel->SkipButton()->onClick.ListenerCount(), 0u);
    EXPECT_EQ(f.experience->experienceModel()->data().CurrentLevel(), 1) << "kills after the end give no experience";
}

TEST_F(GameControllerTest, ALevelUpAnnouncedAfterTheEndOpensNoCards) {
    Play();
    f.ReachEnd();
    // The event is raised directly, without earning experience, so the refusal must come from the
    // flow's handling of a level up once the stage is over.
    f.experience->OnLevelUp.Invoke(2);
    f.Step();
    EXPECT_FALSE(f.cards->IsChoosing());
    EXPECT_EQ(f.TimeScale(), 1.0f);
}

TEST_F(GameControllerTest, EveryKillDuringPlayGivesOnePointOfExperience) {
    Play();
    // A single kill is enough to go from level 1 to level 2, and the level up opens the cards.
    f.Kill(1);
    ASSERT_TRUE(f.RunUntil([&] { return f.cards->IsChoosing(); }, 120));
    EXPECT_EQ(f.experience->experienceModel()->data().CurrentLevel(), 2);
}

TEST_F(GameControllerTest, TheSeedSearchGivesUpOnAFieldWithoutAValidRoadAndKeepsTheLastGoodSeed) {
    Play(1, 2);
    const int goodSeed = f.Seed();
    // Both limits are set before the last kill because the seed search runs as part of the win.
    // Demanding 100000 waypoints makes every seed fail, and 25 attempts keep the failing search
    // short. The stage still advances from 1 to 2 while the seed stays.
    f.flow->maxSeedAttempts = 25;
    f.game.pathGenerator->minAcceptableWaypoints = 100000;
    LogCapture log;
    f.KillAll();
    f.Step();
    ASSERT_TRUE(f.flow->IsGameEnded());
    EXPECT_EQ(f.Stage(), 2);
    EXPECT_EQ(f.Seed(), goodSeed);
    EXPECT_EQ(SavedRecord()["GameModel"]["Seed"], goodSeed);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "No valid road found in 25 seeds; keeping seed " + std::to_string(goodSeed) + "."));
}

TEST_F(GameControllerTest, ARerollDrawsANewValidRoadAndSavesIt) {
    ASSERT_TRUE(f.LoadToMenu());
    const int oldSeed = f.Seed();
    // No frame is stepped after the reroll, so the seed, the stored record and the visible road
    // must all be updated before the call returns.
    f.flow->RerollSeed();
    EXPECT_NE(f.Seed(), oldSeed);
    EXPECT_TRUE(f.game.pathGenerator->IsPathValid(f.Seed()));
    EXPECT_EQ(SavedRecord()["GameModel"]["Seed"], f.Seed());
    EXPECT_EQ(RoadPoints().size(), RoadOf(f.Seed()).size());
}

TEST(GameControllerSeedTest, ARecordWithSeedZeroLeavesTheMenuWithoutARoadUntilAReroll) {
    FlowSceneFixture::Options options;
    // A seed of zero counts as having no road: loading succeeds, but the flow is not ready to play
    // until a reroll gives it a seed other than zero.
    options.recordSeed = 0;
    FlowSceneFixture f(options);
    ASSERT_TRUE(f.Load());
    f.Step(5);
    EXPECT_FALSE(f.flow->HasRoad());
    EXPECT_FALSE(f.flow->IsReadyToPlay());
    f.flow->RerollSeed();
    EXPECT_NE(f.Seed(), 0);
    EXPECT_TRUE(f.flow->IsReadyToPlay());
}

}  // namespace
}  // namespace Tarvix::Game::Controller::Test

namespace Tarvix::Game::Controller::Test {
namespace {

class GameControllerDeveloperTest : public App::Test::FlowStageTest {};

TEST_F(GameControllerDeveloperTest, DeveloperControlsWinLoseAddGoldAndSkipTenStages) {
    Play(2, 5);
    // The developer win pays for a fixed 60 segments whatever the serpent's real length of five:
    // 60 * 2 = 120. Adding gold then gives 1000 more.
    f.flow->WinGame();
    EXPECT_EQ(f.live->GoldCount(), 120) << "60 segments at stage 2";
    EXPECT_EQ(f.Stage(), 3);
    f.SkipWin();
    f.flow->AddGoldToPlayer();
    EXPECT_EQ(f.live->GoldCount(), 1120);
    const int seed = f.Seed();
    // Goes from stage 3 to 13 and is already playing afterwards, without a press on the play
    // button. The developer loss that follows pays 30 segments at stage 13, so 390 on top of 1120.
    f.flow->NextStagePlus10();
    EXPECT_EQ(f.Stage(), 13);
    EXPECT_NE(f.Seed(), seed);
    EXPECT_TRUE(f.game.pathGenerator->IsPathValid(f.Seed()));
    EXPECT_TRUE(f.flow->IsPlaying());
    f.flow->LoseGame();
    EXPECT_EQ(f.live->GoldCount(), 1120 + 30 * 13);
    EXPECT_EQ(f.Stage(), 13);
}

}  // namespace
}  // namespace Tarvix::Game::Controller::Test
