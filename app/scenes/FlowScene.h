#pragma once

#include "app/scenes/CombatScene.h"
#include "app/scenes/GameScene.h"
#include "app/scenes/GameServices.h"
#include "app/scenes/SerpentScene.h"
#include "app/scenes/ShellScene.h"
#include "app/game/PlayerTouch.h"
#include "app/scenes/ui/CardScreenBuilder.h"
#include "app/scenes/ui/EndGameScreenBuilder.h"
#include "app/scenes/ui/ExperienceBarBuilder.h"
#include "engine/core/Ref.h"
#include "engine/platform/PlayerInput.h"
#include "tarvix/Cameras/Controller/CameraManager.h"
#include "tarvix/CardSelection/Controller/CardManager.h"
#include "tarvix/Experience/Model/GameplayExperienceManager.h"
#include "tarvix/Game/Controller/EndGameController.h"
#include "tarvix/Game/Controller/GameController.h"
#include "tarvix/Game/Controller/GameSpeedSetting.h"

namespace engine::core {
class World;
}

namespace Tarvix::App {

// The stage loop of the game scene, wired as an editor would: the camera manager with its gameplay framing (the
// camera's place as the scene starts, from which the field is measured) and its close menu framing (riding with
// the player character), the experience manager and its bar, the card screen and its manager, the end-of-stage
// screen and its controller, the player character's input (the touch action, handed on to it), the game speed and the game controller over all
// of them. The scene manager, which loads the menu scene beside this one, comes after it (GameWorld).
class FlowScene {
public:
    // The menu framing, from the player character's holder: straight down on it, the character a little
    // below the middle of the screen, above the Play button.
    static constexpr float MENU_CAMERA_HEIGHT = 20.0f;
    static constexpr float MENU_CAMERA_AHEAD = 0.9f;

    engine::core::Ref<Cameras::Controller::CameraManager> cameraManager;
    engine::core::Ref<engine::core::GameObject> gameplayCameraMarker;
    engine::core::Ref<engine::core::GameObject> menuCameraMarker;
    ExperienceBar experienceBar;
    engine::core::Ref<Experience::Model::GameplayExperienceManager> experienceManager;
    CardScreen cardScreen;
    engine::core::Ref<CardSelection::Controller::CardManager> cardManager;
    EndGameScreen endGameScreen;
    engine::core::Ref<Game::Controller::EndGameController> endGameController;
    // The player's touch action, handed to the player character; off until a stage starts.
    engine::core::Ref<engine::platform::PlayerInput> playerInput;
    engine::core::Ref<Game::Controller::GameSpeedSetting> gameSpeed;
    engine::core::Ref<Game::Controller::GameController> gameController;

    static FlowScene Build(engine::core::World& world, const GameServices& services, const GameScene& game,
                           const SerpentScene& serpent, const CombatScene& combat);
};

}  // namespace Tarvix::App
