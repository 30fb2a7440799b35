#include "app/scenes/PlayerAidsScene.h"

#include "engine/core/World.h"

namespace Tarvix::App {

using engine::core::GameObject;
using engine::core::Ref;

PlayerAidsScene PlayerAidsScene::Build(engine::core::World& world, const GameServices& services, const GameScene& game,
                                       const FlowScene& flow, const MenuScene& menu) {
    PlayerAidsScene s;
    GameObject& holder = world.MainScene().CreateGameObject("Player Aids");
    holder.SetActive(false);
    auto& practice = holder.AddComponent<Game::Controller::PracticeMode>();
    practice.gameController = flow.gameController;
    practice.endGameController = flow.endGameController;
    practice.pathGenerator = game.pathGenerator;
    practice.uiManager = menu.uiManager;
    practice.playerData = services.playerData;
    s.practice = Ref(&practice);
    holder.SetActive(true);
    return s;
}

}  // namespace Tarvix::App
