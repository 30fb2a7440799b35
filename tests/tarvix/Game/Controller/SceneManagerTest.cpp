/*
 * Checks that waking two scene managers in one world loads the menu scene beside the existing
 * scene a single time.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "tarvix/Game/Controller/SceneManager.h"

namespace Tarvix::Game::Controller::Test {
namespace {

TEST(SceneManagerTest, LoadsTheMenuSceneBesideTheGameSceneOnce) {
    engine::core::World world;
    int builds = 0;
    // The builder runs once per load, so `builds` would reach 2 if the second manager loaded the
    // scene again instead of finding it there.
    world.RegisterScene("MainMenuUI", [&](engine::core::Scene& scene) {
        ++builds;
        scene.CreateGameObject("Main Menu");
    });
    world.CreateGameObject("Scene Manager").AddComponent<SceneManager>();
    world.CreateGameObject("Second Scene Manager").AddComponent<SceneManager>();
    ASSERT_NE(world.FindScene("MainMenuUI"), nullptr);
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(world.LoadedScenes().size(), 2u);
    EXPECT_NE(world.FindScene("MainMenuUI")->Find("Main Menu"), nullptr);
    EXPECT_STREQ(SceneManager::MAIN_MENU_SCENE, "MainMenuUI");
}

}  // namespace
}  // namespace Tarvix::Game::Controller::Test
