#include "tarvix/Game/Controller/SceneManager.h"

#include "engine/core/World.h"

namespace Tarvix::Game::Controller {

void SceneManager::Awake() {
    // A second copy of the game scene's manager must not build a second menu over the first.
    if (world().FindScene(MAIN_MENU_SCENE) != nullptr) return;
    world().LoadSceneAdditive(MAIN_MENU_SCENE);
}

}  // namespace Tarvix::Game::Controller
