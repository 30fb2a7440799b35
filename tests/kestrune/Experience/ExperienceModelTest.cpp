/*
 * Checks how gained experience turns into level-ups and how their announcement is held back until
 * the experience bar has caught up. A level-up changes the shared data first, and OnLevelUp
 * follows when NotifyExperienceLevelUpdated reports the bar as done. One sequence object works
 * through successive level-ups, each waiting for a notification of its own, and it can complete,
 * be stopped or fault. A replaceable strategy supplies requirements, the level cap and failures,
 * and the last test joins the model to a fake view through the controller.
 */
#include "kestrune/Experience/Model/ExperienceModel.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/core/LogCapture.h"
#include "kestrune/Experience/Controller/ExperienceController.h"

namespace Kestrune::Experience::Test {
namespace {

using Model::ExperienceData;
using Model::ExperienceModel;
using Model::LevelUpSequence;

// Requirements by level from a function; optionally failing from some level on.
class TableStrategy : public Interface::IExperienceStrategy {
public:
    std::function<int(int)> requirement = [](int) { return 5; };
    int maxLevel = 0;
    // With 0 no level fails. With 3, asking for level 2 still works while level 3 and above throw.
    int failFromLevel = 0;

    int CalculateNextExperienceRequirement(int nextLevel) const override {
        if (failFromLevel > 0 && nextLevel >= failFromLevel) throw std::invalid_argument("Invalid experience ranges");
        return requirement(nextLevel);
    }
    int MaxLevel() const override { return maxLevel; }
};

class ExperienceModelTest : public testing::Test {
protected:
    // The strategy and the data are shared with the model, so a test can change the requirement or
    // the cap after the model is built, and can read or overwrite the progress directly.
    std::shared_ptr<TableStrategy> strategy = std::make_shared<TableStrategy>();
    std::shared_ptr<ExperienceData> data = std::make_shared<ExperienceData>();
    // Pairs of current experience and requirement as raised by OnExperienceGained. The announced
    // pairs hold the new level and the requirement that applies at it.
    std::vector<std::pair<int, int>> gained;
    std::vector<std::pair<int, int>> announced;

    // The listeners capture the fixture, so the model must not raise events after the fixture is
    // gone. The tests keep it in a local variable, which ends first.
    std::unique_ptr<ExperienceModel> MakeModel() {
        auto model = std::make_unique<ExperienceModel>(strategy, data);
        model->OnExperienceGained.Subscribe([this](int c, int n) { gained.emplace_back(c, n); });
        model->OnLevelUp.Subscribe([this](int level, int n) { announced.emplace_back(level, n); });
        return model;
    }
    // Writes a state straight into the data, without a gain and so without events or a level-up.
    void Set(int level, int experience, int requirement) const {
        data->SetCurrentLevel(level);
        data->SetCurrentExperience(experience);
        data->SetExperienceToNextLevel(requirement);
    }
    void ExpectData(int level, int experience, int requirement) const {
        EXPECT_EQ(data->CurrentLevel(), level);
        EXPECT_EQ(data->CurrentExperience(), experience);
        EXPECT_EQ(data->ExperienceToNextLevel(), requirement);
    }
};

TEST_F(ExperienceModelTest, TheModelAsksForTheRequirementOfTheCurrentLevel) {
    strategy->requirement = [](int level) { return level * 10; };
    data->SetCurrentLevel(3);
    auto model = MakeModel();
    EXPECT_EQ(model->ExperienceToNextLevel(), 30);
    // Reset sets the requirement to 1 itself instead of asking the strategy, which would give 10
    // for level 1. Tests that reset after building the model therefore start one point short of a
    // level-up, whatever their strategy says.
    data->Reset();
    ExpectData(1, 0, 1);
}

// After a reset a gain of 1 completes level 1 at once; the announcement waits for the bar.
TEST_F(ExperienceModelTest, TheFirstPointLevelsUpAtOnceAndIsAnnouncedAfterTheBar) {
    strategy->requirement = [](int level) { return level == 2 ? 4 : 9; };
    auto model = MakeModel();
    data->Reset();
    model->GainExperience(1);
    // The one point is used up by the requirement of 1, leaving 0, and the new requirement is the
    // strategy's answer for level 2.
    ExpectData(2, 0, 4);
    EXPECT_EQ(gained, (std::vector<std::pair<int, int>>{{1, 1}, {1, 1}})) << "the gain, then the full bar";
    EXPECT_TRUE(announced.empty());
    model->NotifyExperienceLevelUpdated();
    EXPECT_EQ(announced, (std::vector<std::pair<int, int>>{{2, 4}}));
    model->NotifyExperienceLevelUpdated();
    EXPECT_EQ(announced.size(), 1u) << "one notification releases one announcement";
}

// Level 2 needing 5 with 4 gathered: a gain of 7 gives level 3 with 6, then level 4 with 1 after the
// next bar notification.
TEST_F(ExperienceModelTest, TheSurplusCarriesOverOneLevelUpAtATime) {
    strategy->requirement = [](int level) { return level == 4 ? 8 : 5; };
    auto model = MakeModel();
    Set(2, 4, 5);
    // 4 + 7 = 11, less the 5 needed, leaves 6 at level 3. That 6 again exceeds 5, but the second
    // level-up has to wait until level 3 has been announced.
    model->GainExperience(7);
    ExpectData(3, 6, 5);
    model->NotifyExperienceLevelUpdated();
    EXPECT_EQ(announced, (std::vector<std::pair<int, int>>{{3, 5}}));
    ExpectData(4, 1, 8);  // the next level-up happened right after the announcement
    // The event carries the uncapped 6 against a requirement of 5, so a listener drawing the bar
    // must cope with a current value above the requirement.
    EXPECT_EQ(gained.back(), std::make_pair(6, 5)) << "with the bar shown full first";
    model->NotifyExperienceLevelUpdated();
    EXPECT_EQ(announced, (std::vector<std::pair<int, int>>{{3, 5}, {4, 8}}));
    EXPECT_FALSE(model->IsLevelUpRunning());
}

TEST_F(ExperienceModelTest, AtTheMaximumLevelGainsChangeNothing) {
    strategy->maxLevel = 3;
    auto model = MakeModel();
    Set(3, 2, 5);
    // At the cap the gain is discarded, not stored: the 2 points stay 2 and no event is raised.
    model->GainExperience(10);
    ExpectData(3, 2, 5);
    EXPECT_TRUE(gained.empty());

    strategy->maxLevel = 0;
    // 2 + 10 = 12 pays for one level and leaves 7. That would cover another level, yet the level
    // stops at 4 because its announcement is still waiting for the bar.
    model->GainExperience(10);
    EXPECT_EQ(data->CurrentLevel(), 4) << "0 means no cap";
}

TEST_F(ExperienceModelTest, SurplusNeverLiftsTheLevelPastTheMaximum) {
    strategy->maxLevel = 3;
    auto model = MakeModel();
    Set(2, 0, 5);
    model->GainExperience(40);
    // The first level-up leaves 40 - 5 = 35 at level 3, which is the cap. The surplus stays in the
    // data although it exceeds the requirement, and the second notification finds nothing to
    // announce.
    model->NotifyExperienceLevelUpdated();
    model->NotifyExperienceLevelUpdated();
    EXPECT_EQ(announced, (std::vector<std::pair<int, int>>{{3, 5}}));
    ExpectData(3, 35, 5);
    EXPECT_FALSE(model->IsLevelUpRunning());
}

// Quick gains while a level-up waits for the bar start no second sequence: each further level-up
// follows the announcement before it and waits for a bar of its own.
TEST_F(ExperienceModelTest, GainsWhileALevelUpWaitsAreTakenUpOneLevelUpAtATime) {
    strategy->requirement = [](int) { return 1; };
    auto model = MakeModel();
    data->Reset();
    model->GainExperience(1);
    // GainExperience has already started a sequence, so this returns the running one instead of
    // creating another.
    auto first = model->ProcessExperienceLevelUp();
    model->GainExperience(1);
    model->GainExperience(1);
    EXPECT_EQ(model->ProcessExperienceLevelUp(), first) << "the running sequence takes them";
    // The first point was spent on reaching level 2. The two later ones are stored, but the level
    // does not move while that level-up waits.
    ExpectData(2, 2, 1);

    // Each notification announces the level already reached and then takes the next: 2 is
    // announced and level 3 is taken with 1 point left, then 3 is announced and level 4 is taken
    // with 0 left, then 4 is announced and the sequence completes.
    model->NotifyExperienceLevelUpdated();
    EXPECT_EQ(announced, (std::vector<std::pair<int, int>>{{2, 1}}));
    ExpectData(3, 1, 1);
    model->NotifyExperienceLevelUpdated();
    EXPECT_EQ(announced.size(), 2u);
    model->NotifyExperienceLevelUpdated();
    EXPECT_EQ(announced, (std::vector<std::pair<int, int>>{{2, 1}, {3, 1}, {4, 1}}));
    EXPECT_TRUE(first->IsCompleted());
    EXPECT_EQ(first->status(), LevelUpSequence::Status::Completed);
    ExpectData(4, 0, 1);
}

TEST_F(ExperienceModelTest, AGainInsideAnAnnouncementWaitsForTheNextBar) {
    strategy->requirement = [](int) { return 1; };
    auto model = MakeModel();
    data->Reset();
    model->OnLevelUp.Subscribe([&](int level, int) {
        // Gaining at level 2 alone keeps the test finite in its steps, since at a requirement of 1
        // a gain in every announcement would earn a further level each time. The nested gain lifts
        // the level to 3, but its announcement needs the second notification.
        if (level == 2) model->GainExperience(1);
    });
    model->GainExperience(1);
    model->NotifyExperienceLevelUpdated();
    EXPECT_EQ(announced.size(), 1u);
    EXPECT_EQ(data->CurrentLevel(), 3);
    model->NotifyExperienceLevelUpdated();
    EXPECT_EQ(announced, (std::vector<std::pair<int, int>>{{2, 1}, {3, 1}}));
}

TEST_F(ExperienceModelTest, AStoppedSequenceNeverAnnouncesItsLevelUp) {
    strategy->requirement = [](int) { return 1; };
    auto model = MakeModel();
    data->Reset();
    model->GainExperience(1);
    auto sequence = model->ProcessExperienceLevelUp();
    // Stopping drops the pending announcement, not the level: the data stays at level 2. The next
    // point therefore leads to level 3, and that is the first level announced.
    model->StopExperienceLevelUp();
    EXPECT_EQ(sequence->status(), LevelUpSequence::Status::Stopped);
    model->NotifyExperienceLevelUpdated();
    EXPECT_TRUE(announced.empty());

    model->GainExperience(1);
    EXPECT_NE(model->ProcessExperienceLevelUp(), sequence) << "a new sequence for the next level-up";
    model->NotifyExperienceLevelUpdated();
    EXPECT_EQ(announced, (std::vector<std::pair<int, int>>{{3, 1}}));
}

TEST_F(ExperienceModelTest, AFailureEndsTheSequenceAndLeavesTheModelUsable) {
    strategy->requirement = [](int) { return 1; };
    strategy->failFromLevel = 3;
    auto model = MakeModel();
    data->Reset();
    engine::core::LogCapture log;
    // The single point fills the requirement of 1, so the sequence must ask for the requirement of
    // level 3, where the strategy throws. The exception is logged and stored in the sequence
    // rather than leaving the call.
    Set(2, 1, 1);
    auto failed = model->ProcessExperienceLevelUp();
    EXPECT_FALSE(model->IsLevelUpRunning());
    ASSERT_TRUE(failed->IsFaulted());
    ASSERT_TRUE(failed->Exception());
    try {
        std::rethrow_exception(failed->Exception());
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Invalid experience ranges");
    }
    EXPECT_TRUE(log.Contains(engine::core::LogLevel::Error, "The level-up sequence stopped: Invalid experience ranges"));

    strategy->failFromLevel = 0;
    // Starts again from a known state, so that one point reaches level 4 and the following
    // notification runs the throwing listener.
    Set(3, 0, 1);
    model->OnLevelUp.Subscribe([](int level, int) {
        if (level == 4) throw std::runtime_error("card screen missing");
    });
    model->GainExperience(1);
    model->NotifyExperienceLevelUpdated();
    EXPECT_FALSE(model->IsLevelUpRunning()) << "a failing listener ends the sequence instead of leaving it stuck";
    // Another gain can start a new sequence, which shows that the failed one no longer blocks the
    // model.
    model->GainExperience(1);
    EXPECT_TRUE(model->IsLevelUpRunning());
}

// A fake bar that finishes its animations when told to.
class FakeView : public Interface::IExperienceView {
public:
    // All view calls go into one list, so the tests check their order as well as their arguments.
    // Invoking barUpdated plays the part of a finished animation.
    std::vector<std::string> calls;
    engine::core::Event<> barUpdated;

    void ShowExperienceEarned(int experience) override { calls.push_back("earned " + std::to_string(experience)); }
    void ShowLevel(int level, int n) override { calls.push_back("level " + std::to_string(level) + "/" + std::to_string(n)); }
    void UpdateExperienceBar(int c, int n) override { calls.push_back("bar " + std::to_string(c) + "/" + std::to_string(n)); }
    engine::core::Event<>& OnExperienceBarUpdated() override { return barUpdated; }
};

TEST_F(ExperienceModelTest, TheControllerShowsGainsAndLevelsAndPassesLevelUpsOn) {
    strategy->requirement = [](int level) { return level + 1; };
    auto model = std::make_shared<ExperienceModel>(strategy, data);
    FakeView view;
    Controller::ExperienceController controller(model, view);
    std::vector<int> levels;
    controller.OnLevelUp.Subscribe([&](int level) {
        levels.push_back(level);
        // Writing into the view's list shows that the new level is displayed before the controller
        // passes the level-up on.
        view.calls.push_back("announced");
    });

    data->Reset();
    controller.Initialize();
    EXPECT_EQ(view.calls, (std::vector<std::string>{"bar 0/1", "level 1/1"}));
    view.calls.clear();

    controller.GainExperience(1);
    // The first bar call is the gain and the second the full bar of the level-up. The earned
    // amount is shown after both, because the model raises its events before the controller gets
    // to it.
    EXPECT_EQ(view.calls, (std::vector<std::string>{"bar 1/1", "bar 1/1", "earned 1"}));
    view.calls.clear();
    // The finished bar releases the announcement. The strategy gives 2 + 1 = 3 for level 2, hence
    // "level 2/3".
    view.barUpdated.Invoke();
    EXPECT_EQ(view.calls, (std::vector<std::string>{"level 2/3", "announced"}));
    EXPECT_EQ(levels, std::vector<int>{2});
}

}  // namespace
}  // namespace Kestrune::Experience::Test
