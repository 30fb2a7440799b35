/*
 * Runs the experience view frame by frame and checks the sliding panel, the markers on the bar,
 * the fill and the emptying of a full bar. A fill moves the slider over 0.3 s and raises the
 * updated event at its end; a full bar is then emptied after a further delay. The fill follows
 * game time and the delay real time, so the tests change the time scale to tell them apart. The
 * view needs one frame to start before it is used, which SetUp gives it.
 */
#include "tarvix/Experience/View/ExperienceView.h"

#include <gtest/gtest.h>

#include "tests/tarvix/Experience/ExperienceSceneSupport.h"

namespace Tarvix::Experience::Test {
namespace {

class ExperienceViewTest : public ExperienceScene {
protected:
    View::ExperienceView& view = MakeView();
    int barUpdates = 0;

    void SetUp() override {
        // Subscribed before the first frame, so an update raised by the start itself would spoil
        // the counts below.
        view.OnExperienceBarUpdated().Subscribe([this] { ++barUpdates; });
        loop.Step();  // the view starts
    }
    engine::ui::RectTransform& PanelRect() { return *panel.GetComponent<engine::ui::RectTransform>(); }
};

TEST_F(ExperienceViewTest, StartsHiddenAboveItsPlaceAndMeasuresTheBar) {
    EXPECT_EQ(view.experienceBarWidth, BAR_WIDTH);
    EXPECT_EQ(view.experienceBarTargetPosition, PANEL_POSITION);
    // The hidden position lies 300 units above the place in the scene: -120 + 300 = 180.
    EXPECT_EQ(view.experienceBarInitialPosition, (engine::math::Vector2{0.0f, 180.0f}));
    EXPECT_EQ(PanelRect().anchoredPosition(), view.experienceBarInitialPosition);
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_EQ(view.levelTextPrefix, "LEVEL ");
    // The waits in the tests below are built on these two defaults and have to change with them.
    EXPECT_EQ(view.experienceBarUpdateDuration, 0.3f);
    EXPECT_EQ(view.experienceCompleteDelay, 0.15f);
}

TEST_F(ExperienceViewTest, ThePanelSlidesInAndOutInSixTenthsOfASecond) {
    view.PlayExperienceBarAnimation();
    EXPECT_TRUE(panel.activeSelf());
    RunSeconds(0.3f);
    // Out-quadratic at half time: three quarters of the way down.
    EXPECT_NEAR(PanelRect().anchoredPosition().y, 180.0f - 300.0f * 0.75f, 3.0f);
    // The extra step covers the last frame of the slide, after which the position must be exact
    // and not merely near.
    RunSeconds(0.3f + DT);
    EXPECT_EQ(PanelRect().anchoredPosition(), PANEL_POSITION);

    view.RevertExperienceBarAnimation();
    // Two steps before the end the panel must still be active, as it is switched off only once it
    // has left. The next wait ends one step past the slide.
    RunSeconds(0.6f - 2.0f * DT);
    EXPECT_TRUE(panel.activeSelf());
    RunSeconds(3.0f * DT);
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_EQ(PanelRect().anchoredPosition(), view.experienceBarInitialPosition);
}

TEST_F(ExperienceViewTest, SlidingOutThenStraightInEndsShownAtItsPlace) {
    view.SetExperienceBarVisibility(true);
    RunSeconds(1.0f);
    view.SetExperienceBarVisibility(false);
    // Comes in the same frame as the slide out. If that slide still ran to its end, it would
    // switch the panel off again.
    view.SetExperienceBarVisibility(true);
    RunSeconds(1.0f);
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_EQ(PanelRect().anchoredPosition(), PANEL_POSITION);
}

// Requirement 5: four markers at 1/5 to 4/5 of the bar; with 3 gathered ⌈0.6 × 4⌉ = 3 are lit.
TEST_F(ExperienceViewTest, MarkersSplitTheBarIntoOneSectionPerPointAndLightUpWithTheFill) {
    view.ShowLevel(2, 5);
    ASSERT_EQ(view.Stars().size(), 4u);
    ASSERT_EQ(view.ShownStarCount(), 4);
    // Each section is 500 / 5 = 100 wide and positions count from the bar's centre, so the first
    // marker is at 100 - 250 = -150.
    const float expectedX[] = {-150.0f, -50.0f, 50.0f, 150.0f};
    for (std::size_t i = 0; i < 4; ++i) {
        const engine::core::GameObject& marker = *view.Stars()[i];
        EXPECT_TRUE(marker.activeSelf());
        EXPECT_EQ(marker.transform().parent(), &barObject.transform());
        EXPECT_FLOAT_EQ(marker.transform().localPosition().x, expectedX[i]) << i;
        EXPECT_EQ(SpriteOf(marker), unlit);
    }
    view.UpdateExperienceBar(3, 5);
    RunSeconds(0.3f + 2.0f * DT);
    EXPECT_FLOAT_EQ(slider.value(), 0.6f);
    EXPECT_EQ(CountLit(view, lit), 3);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(SpriteOf(*view.Stars()[i]), lit) << i;
    EXPECT_EQ(barUpdates, 1);
}

TEST_F(ExperienceViewTest, TheCaptionCarriesThePrefixAndTheLevel) {
    view.ShowLevel(12, 8);
    EXPECT_EQ(caption.text(), "LEVEL 12");
    EXPECT_EQ(view.ShownStarCount(), 7);
    view.ShowLevel(1, 1);
    EXPECT_EQ(caption.text(), "LEVEL 1");
    EXPECT_EQ(view.ShownStarCount(), 0) << "a level needing one point has no markers";
    // The seven markers made for level 12 are still in the list, so each must have been switched
    // off.
    for (const auto& marker : view.Stars()) EXPECT_FALSE(marker->activeSelf());
}

// The list only grows; markers a smaller requirement does not use stay hidden and are not counted.
TEST_F(ExperienceViewTest, MarkersBeyondTheLevelsCountStayHidden) {
    view.ShowLevel(5, 9);
    view.ShowLevel(6, 3);
    ASSERT_EQ(view.Stars().size(), 8u);
    EXPECT_EQ(view.ShownStarCount(), 2);
    for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(view.Stars()[i]->activeSelf(), i < 2) << i;
    // A reused marker has to move to the new spacing: two thirds of 500, less 250, is about 83.3.
    EXPECT_NEAR(view.Stars()[1]->transform().localPosition().x, BAR_WIDTH / 3.0f * 2.0f - BAR_WIDTH * 0.5f, 1e-3f);
    // Lights markers without a fill: one third of two markers, rounded up, is one.
    view.UpdateStarsProgress(1, 3);
    EXPECT_EQ(CountLit(view, lit), 1);
}

// A full bar is emptied 0.15 s of real time after its fill, even while the game is paused.
TEST_F(ExperienceViewTest, AFullBarEmptiesOnRealTimeWhileTheGameIsPaused) {
    view.ShowLevel(3, 4);
    view.UpdateExperienceBar(4, 4);
    // Waits for the report and not for a fixed time, so the 0.15 s delay is measured from the true
    // end of the fill.
    ASSERT_TRUE(loop.RunUntil([&] { return barUpdates == 1; }, 60));
    EXPECT_EQ(slider.value(), 1.0f);
    EXPECT_EQ(CountLit(view, lit), 3);
    world.SetTimeScale(0.0f);
    // One step short of the delay the bar is still full; two steps later it is one past and empty.
    RunSeconds(0.15f - DT);
    EXPECT_EQ(slider.value(), 1.0f);
    RunSeconds(2.0f * DT);
    EXPECT_EQ(slider.value(), 0.0f);
    EXPECT_EQ(CountLit(view, lit), 0);
}

// A new fill replaces one still running: only the last one reports, when the bar shows its value.
TEST_F(ExperienceViewTest, OnlyTheLatestFillReportsTheBarUpdated) {
    view.UpdateExperienceBar(1, 5);
    // Lets the first fill get under way, so the second call replaces a running one.
    loop.Step();
    view.UpdateExperienceBar(2, 5);
    RunSeconds(0.3f + 2.0f * DT);
    EXPECT_EQ(barUpdates, 1);
    EXPECT_FLOAT_EQ(slider.value(), 0.4f);
}

TEST_F(ExperienceViewTest, TheFillRunsOnGameTime) {
    view.UpdateExperienceBar(1, 2);
    world.SetTimeScale(0.0f);
    // Many more frames than a fill takes at normal speed, so the silence comes from the time
    // scale.
    loop.RunFrames(60);
    EXPECT_EQ(barUpdates, 0);
    world.SetTimeScale(1.0f);
    RunSeconds(0.3f + 2.0f * DT);
    EXPECT_EQ(barUpdates, 1);
}

}  // namespace
}  // namespace Tarvix::Experience::Test
