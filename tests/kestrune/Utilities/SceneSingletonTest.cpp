#include "kestrune/Utilities/SceneSingleton.h"

#include <gtest/gtest.h>

#include "engine/core/FrameLoop.h"
#include "engine/core/LogCapture.h"
#include "engine/core/World.h"

namespace Tarvix::Game::Controller {
// Stands in for a scene manager; the messages carry its full name.
class GameController : public Kestrune::Utilities::SceneSingleton<GameController> {
public:
    int awakes = 0;

protected:
    void Awake() override {
        SceneSingleton::Awake();
        if (IsRegisteredInstance()) ++awakes;
    }
};
}  // namespace Tarvix::Game::Controller

using engine::core::LogCapture;
using engine::core::LogLevel;
using Tarvix::Game::Controller::GameController;

TEST(SceneSingleton, MissingInstanceIsReportedWithTheFullTypeName) {
    LogCapture log;
    EXPECT_TRUE(GameController::IsSingletonNull());
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << "IsSingletonNull is silent";
    EXPECT_EQ(GameController::Instance(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "[Singleton] Instance of Tarvix::Game::Controller::GameController not found. Make sure "
                             "the singleton is assigned in the scene."));
}

TEST(SceneSingleton, FirstRegistersSecondDestroysItsObject) {
    engine::core::World world;
    engine::core::FrameLoop loop(world);
    auto& first = world.CreateGameObject("first").AddComponent<GameController>();
    EXPECT_EQ(GameController::Instance(), &first);
    LogCapture log;
    auto& secondObject = world.CreateGameObject("second");
    secondObject.AddComponent<GameController>();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[Singleton] Duplicate instance of "
                                              "Tarvix::Game::Controller::GameController found. Destroying the new one."));
    engine::core::Ref<engine::core::GameObject> second(secondObject);
    loop.Step();
    EXPECT_FALSE(second);
    EXPECT_EQ(GameController::Instance(), &first);
    EXPECT_EQ(first.awakes, 1);
    engine::core::Object::Destroy(first.gameObject());
    loop.Step();
    EXPECT_TRUE(GameController::IsSingletonNull()) << "a destroyed instance counts as none";
}
