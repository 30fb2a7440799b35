/*
 * Checks that a component type has at most one registered instance in each world. Adding the
 * component registers it or, if its world already has one, logs an error and marks the newcomer's
 * object for destruction; the next FrameLoop step carries that out. Lookups take a world or a
 * component in it. Instance logs an error when it finds none, while IsSingletonNull stays silent,
 * so the order of calls matters wherever a test counts log entries.
 */
#include "kestrune/Utilities/SceneSingleton.h"

#include <gtest/gtest.h>

#include "engine/core/FrameLoop.h"
#include "engine/core/LogCapture.h"
#include "engine/core/World.h"

namespace Tarvix::Game::Controller {
// Stands in for a scene manager; the messages carry its full name.
class GameController : public Kestrune::Utilities::SceneSingleton<GameController> {
public:
    // Counts only the Awake calls after which this object is the registered instance, so a
    // rejected duplicate stays at 0.
    int awakes = 0;

protected:
    void Awake() override {
        // The base version has to run first, so that the question below is asked after it has
        // dealt with this instance.
        SceneSingleton::Awake();
        if (IsRegisteredInstance()) ++awakes;
    }
};
}  // namespace Tarvix::Game::Controller

using engine::core::LogCapture;
using engine::core::LogLevel;
using Tarvix::Game::Controller::GameController;

TEST(SceneSingleton, MissingInstanceIsReportedWithTheFullTypeName) {
    engine::core::World world;
    LogCapture log;
    // Asked before Instance, whose error would spoil the count of 0 below.
    EXPECT_TRUE(GameController::IsSingletonNull(world));
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << "IsSingletonNull is silent";
    EXPECT_EQ(GameController::Instance(world), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "[Singleton] Instance of Tarvix::Game::Controller::GameController not found. Make sure "
                             "the singleton is assigned in the scene."));
}

TEST(SceneSingleton, FirstRegistersSecondDestroysItsObject) {
    engine::core::World world;
    engine::core::FrameLoop loop(world);
    auto& first = world.CreateGameObject("first").AddComponent<GameController>();
    EXPECT_EQ(GameController::Instance(world), &first);
    LogCapture log;
    auto& secondObject = world.CreateGameObject("second");
    secondObject.AddComponent<GameController>();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[Singleton] Duplicate instance of "
                                              "Tarvix::Game::Controller::GameController found. Destroying the new one."));
    // Taken while the object still exists. After the step secondObject may no longer be used,
    // whereas the Ref can still be tested and turns false.
    engine::core::Ref<engine::core::GameObject> second(secondObject);
    loop.Step();
    EXPECT_FALSE(second);
    EXPECT_EQ(GameController::Instance(world), &first);
    // Neither the duplicate nor the step woke the first one again.
    EXPECT_EQ(first.awakes, 1);
    engine::core::Object::Destroy(first.gameObject());
    loop.Step();
    EXPECT_TRUE(GameController::IsSingletonNull(world)) << "a destroyed instance counts as none";
}

TEST(SceneSingleton, EachWorldHasItsOwnInstance) {
    engine::core::World one, two;
    engine::core::FrameLoop loopOne(one), loopTwo(two);
    auto& first = one.CreateGameObject("manager").AddComponent<GameController>();
    EXPECT_TRUE(GameController::IsSingletonNull(two)) << "another world's instance is not this world's";
    // Starts after the first instance was added, so it covers just the second world.
    LogCapture log;
    auto& second = two.CreateGameObject("manager").AddComponent<GameController>();
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << "the first in its own world is no duplicate";
    loopOne.Step();
    loopTwo.Step();
    EXPECT_EQ(GameController::Instance(one), &first);
    EXPECT_EQ(GameController::Instance(two), &second);
    EXPECT_EQ(GameController::Instance(second), &second) << "asked through a component, its own world answers";
    EXPECT_EQ(second.awakes, 1);
    // Destroying the instance of one world clears that world's entry and leaves the other's as it
    // was.
    engine::core::Object::Destroy(first.gameObject());
    loopOne.Step();
    EXPECT_TRUE(GameController::IsSingletonNull(one));
    EXPECT_EQ(GameController::Instance(two), &second);
}
