/*
 * Follows experience from GainExperience to the level-up event. The data changes at once, but each
 * level-up waits for its own bar fill and is announced through OnLevelUp when that ends, so the
 * two can be several frames apart. RestartExperience begins a stage, and it drops level-ups still
 * waiting, as StopExperience does. The fixture records the frame and level of each announcement,
 * which lets the tests check order and spacing.
 */
#include "tarvix/Experience/Model/GameplayExperienceManager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "tests/tarvix/Experience/ExperienceSceneSupport.h"

namespace Tarvix::Experience::Test {
namespace {

class GameplayExperienceManagerTest : public ExperienceScene {
protected:
    View::ExperienceView& view = MakeView();
    Model::GameplayExperienceManager* manager = nullptr;
    // The frame of each level-up announced, with its level.
    std::vector<std::pair<int, int>> levelUps;

    void SetUp() override {
        // Level 1 costs one point, levels 2 and 3 two each, and level 4 onwards five, so a few
        // kills reach several level-ups.
        strategy->experienceRanges = {{1, 1, 1}, {2, 3, 2}, {4, 99, 5}};
        manager = &MakeManager(view);
        manager->OnLevelUp.Subscribe([this](int level) { levelUps.emplace_back(world.time().frameCount, level); });
        loop.Step();
    }
};

TEST_F(GameplayExperienceManagerTest, AStageStartSlidesTheBarInAndStartsFromLevelOne) {
    // Leftovers of an earlier stage, which the restart has to overwrite.
    data->SetCurrentLevel(7);
    data->SetCurrentExperience(3);
    manager->RestartExperience();
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_EQ(data->CurrentLevel(), 1);
    EXPECT_EQ(data->CurrentExperience(), 0);
    EXPECT_EQ(data->ExperienceToNextLevel(), 1);
    EXPECT_EQ(caption.text(), "LEVEL 1");
    EXPECT_EQ(view.ShownStarCount(), 0);
    RunSeconds(1.0f);
    EXPECT_TRUE(levelUps.empty()) << "nothing is due after a reset";
    EXPECT_EQ(slider.value(), 0.0f);
}

// Requirement 1 after a stage start: the first point fills the bar and the level-up is announced
// when the fill ends, about 0.3 s later, with the new caption and markers.
TEST_F(GameplayExperienceManagerTest, TheFirstKillIsAnnouncedWhenTheBarIsFull) {
    manager->RestartExperience();
    // Longer than the 0.6 s slide, so the panel is at rest before the fill is timed.
    RunSeconds(1.0f);
    const int killFrame = world.time().frameCount;
    manager->GainExperience(1);
    EXPECT_EQ(data->CurrentLevel(), 2) << "the level changes at once";
    // Ends two steps before the fill does; the next wait ends two steps after it.
    RunSeconds(0.3f - 2.0f * DT);
    EXPECT_TRUE(levelUps.empty());
    RunSeconds(4.0f * DT);
    ASSERT_EQ(levelUps.size(), 1u);
    EXPECT_EQ(levelUps[0].second, 2);
    // 0.3 s at 60 frames a second is 18 frames, with one frame either way for rounding.
    EXPECT_NEAR(levelUps[0].first - killFrame, 18, 1);
    EXPECT_EQ(caption.text(), "LEVEL 2");
    EXPECT_EQ(view.ShownStarCount(), 1);
    // Longer than the 0.15 s for which a full bar stays full.
    RunSeconds(0.2f);
    EXPECT_EQ(slider.value(), 0.0f) << "the full bar was emptied";
}

// Several kills in quick succession: every level-up is announced, one at a time and never two in one
// frame, each after its own bar.
TEST_F(GameplayExperienceManagerTest, QuickKillsAnnounceTheirLevelUpsOneAtATime) {
    manager->RestartExperience();
    RunSeconds(1.0f);
    // Five kills in five frames fall within a single fill, so the later level-ups have to queue
    // behind the first.
    for (int i = 0; i < 5; ++i) {
        manager->GainExperience(1);
        loop.Step();
    }
    // 1 point for level 1, 2 each for levels 2 and 3: three level-ups from five points.
    RunSeconds(3.0f);
    ASSERT_EQ(levelUps.size(), 3u);
    EXPECT_EQ(levelUps[0].second, 2);
    EXPECT_EQ(levelUps[1].second, 3);
    EXPECT_EQ(levelUps[2].second, 4);
    // One frame less than the 18 of a full fill, for rounding.
    for (std::size_t i = 1; i < levelUps.size(); ++i)
        EXPECT_GE(levelUps[i].first - levelUps[i - 1].first, 17) << "each waits for a bar of its own";
    EXPECT_EQ(data->CurrentLevel(), 4);
    EXPECT_EQ(data->CurrentExperience(), 0);
}

// The card choice pauses the game at each level-up; the next level-up waits until play resumes.
TEST_F(GameplayExperienceManagerTest, ALevelUpPendingDuringTheCardChoiceWaitsForPlay) {
    // Stands in for the card screen. The fill runs on game time, so scale 0 holds back the next
    // bar and with it the next announcement.
    manager->OnLevelUp.Subscribe([this](int) { world.SetTimeScale(0.0f); });
    manager->RestartExperience();
    RunSeconds(1.0f);
    // The first point reaches level 2 and the other two reach level 3, so two level-ups are
    // waiting before a frame has run.
    manager->GainExperience(1);
    manager->GainExperience(1);
    manager->GainExperience(1);
    RunSeconds(1.0f);
    ASSERT_EQ(levelUps.size(), 1u);
    RunSeconds(5.0f);
    EXPECT_EQ(levelUps.size(), 1u) << "paused: no second card screen";
    world.SetTimeScale(1.0f);
    RunSeconds(1.0f);
    ASSERT_EQ(levelUps.size(), 2u);
    EXPECT_EQ(levelUps[1].second, 3);
}

TEST_F(GameplayExperienceManagerTest, AfterTheStageEndsKillsGiveNothingAndNoLevelUpIsAnnounced) {
    manager->RestartExperience();
    RunSeconds(1.0f);
    manager->GainExperience(1);
    // Called before the bar is full, so the level-up to 2 is still waiting and must be dropped.
    // The data keeps level 2, and the kill below adds nothing to it.
    manager->StopExperience();
    manager->HideExperienceBar();
    manager->GainExperience(1);
    EXPECT_EQ(data->CurrentExperience(), 0);
    EXPECT_EQ(data->CurrentLevel(), 2);
    RunSeconds(2.0f);
    EXPECT_TRUE(levelUps.empty());
    EXPECT_FALSE(panel.activeSelf());

    manager->RestartExperience();
    RunSeconds(1.0f);
    manager->GainExperience(1);
    RunSeconds(1.0f);
    ASSERT_EQ(levelUps.size(), 1u) << "the next stage counts again";
    EXPECT_EQ(levelUps[0].second, 2);
}

TEST_F(GameplayExperienceManagerTest, ALevelUpLeftWaitingByOneStageIsNotAnnouncedInTheNext) {
    manager->RestartExperience();
    RunSeconds(1.0f);
    manager->GainExperience(1);
    // The restart comes before the first fill has ended. A level-up surviving it would announce
    // level 2 while the data is back at level 1.
    manager->RestartExperience();
    RunSeconds(2.0f);
    EXPECT_TRUE(levelUps.empty());
    EXPECT_EQ(data->CurrentLevel(), 1);
}

TEST_F(GameplayExperienceManagerTest, ADisabledManagerPassesNoLevelUpOn) {
    manager->RestartExperience();
    RunSeconds(1.0f);
    // Disabling holds back the announcement but not the counting, so the level still rises to 2.
    manager->SetEnabled(false);
    manager->GainExperience(1);
    RunSeconds(1.0f);
    EXPECT_TRUE(levelUps.empty());
    EXPECT_EQ(data->CurrentLevel(), 2);
}

TEST_F(GameplayExperienceManagerTest, WithoutItsPiecesTheManagerRefusesToCount) {
    // Created active and without data, strategy or view, so no controller exists. GainExperience
    // must then throw an error naming the missing type.
    engine::core::GameObject& o = world.CreateGameObject("Bare Manager");
    auto& bare = o.AddComponent<Model::GameplayExperienceManager>();
    try {
        bare.GainExperience(1);
        FAIL() << "counted without a controller";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Object of type Kestrune::Experience::Controller::ExperienceController is null");
    }
}

}  // namespace
}  // namespace Tarvix::Experience::Test
