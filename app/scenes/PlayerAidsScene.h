#pragma once

#include "app/scenes/FlowScene.h"
#include "app/scenes/GameScene.h"
#include "app/scenes/GameServices.h"
#include "app/scenes/MenuScene.h"
#include "engine/core/Ref.h"
#include "tarvix/Game/Controller/PracticeMode.h"

namespace engine::core {
class World;
}

namespace Tarvix::App {

// What players of the genre expect beyond the stage loop, on the game scene and wired to the flow and the
// menu once both stand: the practice of a road from its code. None of it changes a stage for a player who does
// not use it.
class PlayerAidsScene {
public:
    engine::core::Ref<Game::Controller::PracticeMode> practice;

    static PlayerAidsScene Build(engine::core::World& world, const GameServices& services, const GameScene& game,
                                 const FlowScene& flow, const MenuScene& menu);
};

}  // namespace Tarvix::App
