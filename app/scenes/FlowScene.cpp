/*
 * Assembles what runs a stage on top of scenes built earlier: the camera comes from the game
 * scene, the canvas and serpent from the serpent scene, the player character with its skills and
 * attributes from the combat scene. Each screen is built first and its views go to the manager
 * that drives it; the managers then go to the game controller, which is wired last because it
 * refers to nearly all of them. The returned value holds references to what was made, so that
 * scenes built later can wire against it.
 */
#include "app/scenes/FlowScene.h"

#include "app/scenes/GameSounds.h"
#include "engine/core/World.h"

namespace Tarvix::App {

using engine::core::GameObject;
using engine::core::Ref;

FlowScene FlowScene::Build(engine::core::World& world, const GameServices& services, const GameScene& game,
                           const SerpentScene& serpent, const CombatScene& combat) {
    FlowScene s;
    engine::core::Scene& scene = world.MainScene();
    const GameContent& content = services.content;

    // The gameplay framing is where the camera stands as the scene starts.
    engine::core::Transform& camera = game.camera->transform();
    GameObject& gameplayMarker = scene.CreateGameObject("Gameplay Camera");
    gameplayMarker.transform().SetPosition(camera.position());
    gameplayMarker.transform().SetRotation(camera.rotation());
    s.gameplayCameraMarker = Ref(&gameplayMarker);
    GameObject& menuMarker = scene.CreateGameObject("Menu Camera");
    // The holder is the parent, so the pose set below is relative to it and the menu framing
    // follows the character wherever the holder goes.
    menuMarker.transform().SetParent(&combat.playerHolder->transform(), false);
    menuMarker.transform().SetLocalPosition({0.0f, MENU_CAMERA_HEIGHT, MENU_CAMERA_AHEAD});
    menuMarker.transform().SetLocalRotation(engine::math::Quaternion::Euler(90.0f, 0.0f, 0.0f));
    s.menuCameraMarker = Ref(&menuMarker);

    // Wired while inactive: every component finds the others when it wakes.
    GameObject& flow = scene.CreateGameObject("Game Flow");
    flow.SetActive(false);
    auto& cameras = flow.AddComponent<Cameras::Controller::CameraManager>();
    cameras.gameplayCamera = Ref(&gameplayMarker.transform());
    // Kept beside the marker because a transform carries position and rotation but not the
    // orthographic size.
    cameras.gameplayProjectionSize = game.camera->orthographicSize;
    cameras.menuCamera = Ref(&menuMarker.transform());
    cameras.mainCamera = game.camera;
    s.cameraManager = Ref(&cameras);

    engine::core::Transform& canvas = serpent.canvas->transform();
    s.experienceBar = ExperienceBarBuilder::Build(scene, world.Templates(), canvas);
    auto& experience = flow.AddComponent<Experience::Model::GameplayExperienceManager>();
    // Every build gets its own experience data, while the strategy is the one held by the content.
    experience.experienceData = std::make_shared<Kestrune::Experience::Model::ExperienceData>();
    experience.experienceStrategy = content.experience.strategy;
    experience.experienceView = s.experienceBar.view;
    s.experienceManager = Ref(&experience);

    s.cardScreen = CardScreenBuilder::Build(scene, canvas);
    auto& cards = flow.AddComponent<CardSelection::Controller::CardManager>();
    cards.cardViews = s.cardScreen.cardViews;
    cards.rerollButton = s.cardScreen.rerollButton;
    cards.background = s.cardScreen.background;
    s.cardManager = Ref(&cards);

    s.endGameScreen = EndGameScreenBuilder::Build(scene, canvas, content.economy.rewardMultiplier);
    auto& endGame = flow.AddComponent<Game::Controller::EndGameController>();
    endGame.view = s.endGameScreen.view;
    endGame.rewardMultiplier = content.economy.rewardMultiplier;
    s.endGameController = Ref(&endGame);
    // Has to follow the three screen builders above: it walks the buttons that exist under the
    // canvas at this moment, and one added later would stay silent unless this were called again.
    GameSounds::AttachToButtons(serpent.canvas->gameObject(), content.audio);

    // On the player character, switched off until a stage starts. The front end (the window, the autoplayer)
    // hands it the pointer through the world's input system.
    auto& input = combat.player->AddComponent<engine::platform::PlayerInput>();
    // The player character is not under the inactive flow object, so the input has to be switched
    // off by itself; the flow's own switch does not reach it.
    input.SetEnabled(false);
    combat.player->AddComponent<PlayerTouch>().playerController = combat.playerController;
    s.playerInput = Ref(&input);

    auto& speed = flow.AddComponent<Game::Controller::GameSpeedSetting>();
    speed.storedSettings = services.online.storedSettings;
    s.gameSpeed = Ref(&speed);

    auto& controller = flow.AddComponent<Game::Controller::GameController>();
    controller.cameraManager = s.cameraManager;
    controller.playerHolder = Ref(&combat.playerHolder->transform());
    controller.playerInput = Ref<engine::core::Component>(&input);
    controller.playerController = combat.playerController;
    controller.stageView = s.experienceBar.stageView;
    controller.playerDataModel = services.playerData;
    controller.cardManager = s.cardManager;
    controller.experienceManager = s.experienceManager;
    controller.skillController = combat.skillController;
    controller.temporaryAttributes = combat.temporaryAttributes;
    controller.pathGeneratorController = game.pathGenerator;
    controller.serpentController = serpent.serpent;
    controller.endGameController = s.endGameController;
    controller.gameSpeedSetting = s.gameSpeed;
    s.gameController = Ref(&controller);
    // Switched on only after the last reference is set. A component added to the flow object below
    // this line would wake before its fields were filled.
    flow.SetActive(true);
    return s;
}

}  // namespace Tarvix::App
