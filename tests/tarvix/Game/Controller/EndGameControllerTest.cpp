/*
 * Plays whole stages to a win or a loss and checks what the end screen pays, shows and reports.
 * The reward is added to the gold as soon as the stage ends, the video can raise it while the
 * panel is open, and skipping leaves the panel and raises OnWin or OnLose. The fixture counts
 * those two events, so a report that is doubled or of the wrong kind shows up.
 */
#include <gtest/gtest.h>

#include "tarvix/Game/Model/EndGameModel.h"
#include "tests/support/FlowStageTest.h"

namespace Tarvix::Game::Controller::Test {
namespace {

class EndGameControllerTest : public App::Test::FlowStageTest {
protected:
    int wins = 0;
    int losses = 0;

    void SetUp() override {
        FlowStageTest::SetUp();
        f.endGame->OnWin.Subscribe([this] { ++wins; });
        f.endGame->OnLose.Subscribe([this] { ++losses; });
    }
    static std::string RewardShown(const View::EndGameAnimation& panel) {
        return panel.rewardText->GetComponent<engine::ui::Text>()->text();
    }
    // The ad button of the panel shown, pressed, and frames run until the video has paid or given up.
    void WatchVideo(View::EndGameAnimation& panel) {
        panel.AdButton()->onClick.Invoke();
        // Gives up after 600 frames without failing, so the caller's own checks must tell whether
        // the video paid.
        f.RunUntil([&] { return !f.adRules->IsRewardPending(); }, 600);
    }
};

TEST_F(EndGameControllerTest, AWinAtStageThreeWithFiveSegmentsPaysFifteenAndTheVideoRaisesItToSeventyFive) {
    // Stage 3 with five segments, all destroyed, pays 5 x 3 = 15.
    Play(3, 5);
    f.KillAll();
    f.Step();
    EXPECT_EQ(f.live->GoldCount(), 15);
    EXPECT_EQ(f.endGame->RewardAmount(), 15);
    EXPECT_EQ(RewardShown(*f.endScreen.winPanel), "15");
    EXPECT_TRUE(f.endScreen.winPanel->AdButton()->interactable());
    WatchVideo(*f.endScreen.winPanel);
    // The video brings the total to five times the reward, so it adds 60 to the 15 already paid.
    EXPECT_EQ(f.live->GoldCount(), 75);
    EXPECT_EQ(RewardShown(*f.endScreen.winPanel), "75");
    EXPECT_EQ(f.endScreen.winPanel->skipText->text(), f.endScreen.winPanel->claimedMessage);
    EXPECT_FALSE(f.endScreen.winPanel->AdButton()->interactable());
    EXPECT_EQ(f.endGame->Model().Stage, 3);
}

TEST_F(EndGameControllerTest, ALossAtStageSevenWithNothingDestroyedPaysNothingAndNoBonus) {
    Play(7, 3);
    f.ReachEnd();
    EXPECT_EQ(f.live->GoldCount(), 0);
    EXPECT_EQ(RewardShown(*f.endScreen.losePanel), "0");
    // The video runs here as well, but raising a reward of 0 still gives 0.
    WatchVideo(*f.endScreen.losePanel);
    EXPECT_EQ(f.live->GoldCount(), 0);
    EXPECT_EQ(RewardShown(*f.endScreen.losePanel), "0");
}

TEST_F(EndGameControllerTest, SkippingWithoutTheVideoKeepsThePaidRewardAndReportsTheWinOnce) {
    Play(2, 4);
    f.KillAll();
    f.Step();
    ASSERT_EQ(f.live->GoldCount(), 8);
    // Hidden first, so that seeing the menu at the end proves that skipping brought it back.
    f.ui->HideMainMenu();
    f.SkipLose();
    EXPECT_EQ(losses, 0) << "the hidden lose panel leads nowhere";
    f.SkipWin();
    // A second press on a panel already left must not report the win again.
    f.SkipWin();
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(losses, 0);
    EXPECT_EQ(f.live->GoldCount(), 8);
    EXPECT_TRUE(f.ui->IsMainMenuShown());
    // The ad button no longer pays once the panel is left.
    f.endScreen.winPanel->AdButton()->onClick.Invoke();
    // Gives a video started by that press 120 frames in which a payment would show.
    f.Step(120);
    EXPECT_EQ(f.live->GoldCount(), 8);
}

TEST_F(EndGameControllerTest, ALossReportsOnlyTheLoseOutcome) {
    Play(1, 3);
    f.ReachEnd();
    // The win panel is not open after a loss, so this press must count for nothing.
    f.SkipWin();
    f.SkipLose();
    EXPECT_EQ(wins, 0);
    EXPECT_EQ(losses, 1);
}

TEST(EndGameModelTest, TheRewardIsTheDestroyedSegmentsTimesTheStage) {
    struct Case {
        int stage;
        int destroyed;
        int reward;
    };
    // In the last case the product is 10,000,000,000, beyond the range of an int, and the reward
    // stops at the largest int instead of wrapping round.
    for (const Case c : {Case{4, 7, 28}, Case{3, 5, 15}, Case{7, 0, 0}, Case{1, 60, 60},
                         Case{100000, 100000, 2147483647}}) {
        Model::EndGameModel model;
        model.Stage = c.stage;
        EXPECT_EQ(model.CalculateRewards(c.destroyed), c.reward) << c.stage << " x " << c.destroyed;
    }
}

}  // namespace
}  // namespace Tarvix::Game::Controller::Test
