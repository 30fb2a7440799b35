/*
 * Checks a shield that refills in steps, first as a bare model and then through the controller
 * that times the steps and passes changes to a view. The model announces its own changes, the
 * controller repeats regeneration in game time, and a recording view keeps the values it was
 * shown. The controller needs its model before regeneration can start, and a view as well before
 * damage can be taken. The last test pins the errors raised when either is absent.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/core/World.h"
#include "kestrune/Shield/Controller/ShieldController.h"
#include "kestrune/Shield/Model/ShieldModel.h"

namespace Kestrune::Shield::Test {
namespace {

using Model::ShieldModel;

TEST(ShieldModel, RegenerationStepsAndDamage) {
    struct Case {
        const char* name;
        int current, max;
        float amount;
        int damage;  // applied after one regeneration step; -1 for none
        int expected;
        int changes;
    };
    // The cap is tested before a step and not applied after it: 9 of 10 plus 5 gives 14, and from
    // 14 nothing more is added. A fraction is rounded up, so 0.3 still gives 1. With damage there
    // are two notices, one for the step and one for the hit: 0 + 30 - 12 = 18.
    const Case cases[] = {
        {"a fraction rounds up to a point", 0, 10, 0.3f, -1, 1, 1},
        {"the last step may overshoot the cap", 9, 10, 5.0f, -1, 14, 1},
        {"at the cap nothing happens", 10, 10, 5.0f, -1, 10, 0},
        {"above the cap nothing happens", 14, 10, 5.0f, -1, 14, 0},
        {"damage never leaves it below zero", 0, 10, 3.0f, 50, 0, 2},
        {"damage takes what it can", 0, 40, 30.0f, 12, 18, 2},
        {"an empty cap never grows", 0, 0, 3.0f, -1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShieldModel model;
        model.CurrentShield = c.current;
        model.MaxShield = c.max;
        model.RegenerationAmount = c.amount;
        // Counts the notices, since a step that changes nothing must not announce anything.
        int changes = 0;
        model.OnShieldChanged.Subscribe([&] { ++changes; });
        model.RegenerateShield();
        if (c.damage >= 0) model.TakeDamage(c.damage);
        EXPECT_EQ(model.CurrentShield, c.expected);
        EXPECT_EQ(changes, c.changes);
    }
    EXPECT_EQ(ShieldModel().RegenerationDelay, 1.0f);
}

// Records what the view was shown.
class RecordingView : public Interface::IShieldView {
public:
    std::vector<int> shown;
    void UpdateShield(const ShieldModel& model) override { shown.push_back(model.CurrentShield); }
};

// The test holds the model and the view through shared pointers of its own, so both can be read
// even after the controller is gone.
class ShieldControllerTest : public testing::Test {
protected:
    engine::core::World world;
    engine::core::FrameLoop loop{world};
    Controller::ShieldController& shield = world.CreateGameObject("Segment").AddComponent<Controller::ShieldController>();
    std::shared_ptr<ShieldModel> model = std::make_shared<ShieldModel>();
    std::shared_ptr<RecordingView> view = std::make_shared<RecordingView>();

    // Setting the model and the view draws nothing by itself: the first test later finds only the
    // value 2 in the view.
    void SetUp() override {
        model->MaxShield = 10;
        model->RegenerationAmount = 2.0f;
        shield.SetModel(model);
        shield.SetView(view);
    }
};

TEST_F(ShieldControllerTest, RegeneratesAtOnceThenEverySecondOfGameTime) {
    shield.StartRegeneration();
    EXPECT_EQ(view->shown, (std::vector<int>{2})) << "the first step runs at once";
    loop.RunSeconds(0.5f);
    EXPECT_EQ(shield.CurrentShield(), 2);
    // Brings the total to 1.05 s, just past the delay of one second, for exactly one more step.
    loop.RunSeconds(0.55f);
    EXPECT_EQ(shield.CurrentShield(), 4);
    world.SetTimeScale(0.0f);
    loop.RunSeconds(3.0f);
    EXPECT_EQ(shield.CurrentShield(), 4) << "paused game time pauses the shield";
    world.SetTimeScale(1.0f);
    // Three more steps lead from 4 over 6 and 8 to 10.
    loop.RunSeconds(3.0f);
    EXPECT_EQ(shield.CurrentShield(), 10);
    loop.RunSeconds(3.0f);
    EXPECT_EQ(shield.CurrentShield(), 10) << "full: steps change nothing";
    // The hit takes 10 down to 3 and the view hears of it at once. Regeneration is stopped before
    // another frame runs, so 3 must last.
    shield.TakeDamage(7);
    EXPECT_EQ(view->shown.back(), 3);
    shield.StopRegeneration();
    loop.RunSeconds(3.0f);
    EXPECT_EQ(shield.CurrentShield(), 3);
    EXPECT_FALSE(shield.IsInvoking(Controller::ShieldController::REGENERATE_SHIELD));
}

// Each start runs a step at once, hence 4. After a second a single timer gives 6, while two would
// give 8.
TEST_F(ShieldControllerTest, StartingTwiceKeepsOneRegeneration) {
    shield.StartRegeneration();
    shield.StartRegeneration();
    EXPECT_EQ(shield.CurrentShield(), 4);
    loop.RunSeconds(1.05f);
    EXPECT_EQ(shield.CurrentShield(), 6);
}

TEST_F(ShieldControllerTest, DestroyingItsObjectStopsTheRegeneration) {
    shield.StartRegeneration();
    // Only the immediate step has run, so a model still at 2 after three seconds shows that the
    // repetition ended with the object.
    engine::core::Object::Destroy(shield.gameObject());
    loop.RunSeconds(3.0f);
    EXPECT_EQ(model->CurrentShield, 2);
}

TEST(ShieldControllerChecks, MissingModelOrViewIsRefused) {
    engine::core::World world;
    auto& shield = world.CreateGameObject("Segment").AddComponent<Controller::ShieldController>();
    // Fails if the call returns normally, and compares the whole message, so the full type name is
    // part of what callers can rely on.
    auto expectNull = [](auto&& call, const std::string& type) {
        try {
            call();
            ADD_FAILURE() << "expected an error for " << type;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), "Object of type " + type + " is null");
        }
    };
    const std::string modelType = "Kestrune::Shield::Model::ShieldModel";
    expectNull([&] { shield.SetModel(nullptr); }, modelType);
    expectNull([&] { shield.SetView(nullptr); }, "Kestrune::Shield::Interface::IShieldView");
    expectNull([&] { shield.StartRegeneration(); }, modelType);
    expectNull([&] { shield.TakeDamage(5); }, modelType);
    expectNull([&] { shield.RegenerateShield(); }, modelType);
    auto model = std::make_shared<ShieldModel>();
    shield.SetModel(model);
    // With neither set the model is the one named; once it is there, the missing view is reported.
    expectNull([&] { shield.TakeDamage(5); }, "Kestrune::Shield::Interface::IShieldView");
}

}  // namespace
}  // namespace Kestrune::Shield::Test
