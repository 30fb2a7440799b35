/*
 * Owns a whole running game: it builds the scenes, content, services and player records in
 * dependency order, then connects sounds, damage meter, menu scene and player aids. The scenes get
 * the services and records through the bundle made by Services. Two waiting methods step the game
 * with zero time while a load or save is under way, and the destructor uses one of them so that
 * pending work gets a last chance to finish.
 */
#include "app/scenes/GameWorld.h"

#include <chrono>
#include <stdexcept>
#include <thread>
#include <string>

#include "app/content/AssetsFolder.h"
#include "app/content/ContentError.h"
#include "app/scenes/GameSounds.h"
#include "kestrune/Utilities/JsonHelper.h"
#include "tarvix/Game/Controller/SceneManager.h"

namespace Tarvix::App {

using PlayerData::Model::PlayerDataModel;

// Each initialiser uses members built before it, and C++ runs them in the order the class declares
// them, not the order written here. Moving a declaration can therefore hand a builder a member
// that does not exist yet.
GameWorld::GameWorld(Options options)
    : game(GameScene::Build(world)),
      templates(SerpentTemplates::Build(world)),
      content(GameContent::Create(world, templates)),
      defaultPlayerData(DefaultRecord(content, game, options)),
      online(CreateServices(world, options)),
      playerData(std::make_shared<PlayerDataModel>()),
      softwareMixer(std::make_shared<engine::audio::SoftwareMixer>()),
      serpentScene(SerpentScene::Build(world, templates, content.serpent)),
      combat(CombatScene::Build(world, game, content.combat)),
      shell(ShellScene::Build(world, Services())),
      flow(FlowScene::Build(world, Services(), game, serpentScene, combat)) {
    // Until the first load ends the live record holds what the asset holds, as a record made in the editor would.
    Kestrune::Utilities::JsonHelper::FromJson(Kestrune::Utilities::JsonHelper::ToJson(*defaultPlayerData), *playerData);
    // Comes after the content and the combat scene, and before any stage runs, so the templates
    // already carry their sounds.
    GameSounds::AttachToSkills(content.combat.skills, content.audio);
    damageMeter = std::make_unique<DamageMeter>(*combat.effectsPool, content.combat.skills.skills);
    damageMeter->Follow(serpentScene.serpent);
    // The callback captures this object and fills its menu member, so the game world must stay at
    // the same address for as long as the scene can be loaded.
    world.RegisterScene(Game::Controller::SceneManager::MAIN_MENU_SCENE, [this](engine::core::Scene& scene) {
        menu = MenuScene::Build(scene, Services(), shell, flow);
    });
    // Added after the registration above, so the menu scene is already known under its name when
    // the manager starts.
    world.MainScene().CreateGameObject("Scene Manager").AddComponent<Game::Controller::SceneManager>();
    aids = PlayerAidsScene::Build(world, Services(), shell, game, serpentScene, combat, flow, menu, *damageMeter);
}

GameWorld::~GameWorld() { FinishPendingSaves(); }

// Returns at once when there is no cloud save, no load has started or the record is already
// updated. Otherwise it steps the loop about every 100 microseconds until the record arrives or
// the time runs out; the caller is not told which.
void GameWorld::AwaitRecordLoad(double realSeconds) {
    const auto* save = shell.cloudSave.get();
    if (save == nullptr || !save->IsLoadStarted() || save->isDataUpdated) return;
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    while (!save->isDataUpdated && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::microseconds(100));
        loop.Step(0.0f);
    }
}

bool GameWorld::FinishPendingSaves(double realSeconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    auto pending = [this] {
        const auto* save = shell.cloudSave.get();
        // A load that has started but not yet updated the record counts as pending too, not just a
        // save in flight.
        return save != nullptr && (save->IsCloudSaveInFlight() || (save->IsLoadStarted() && !save->isDataUpdated));
    };
    while (pending()) {
        // The deadline is looked at before each step, so with a limit of 0 seconds and work
        // pending this returns false without stepping. With nothing pending the result is true
        // whatever the limit.
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        world.Step(0.0f);
    }
    return true;
}

// The bundle refers to the online services and the content without owning them, so it is valid
// only after both are built and while this object lives.
GameServices GameWorld::Services() { return GameServices{online, content, playerData, defaultPlayerData, softwareMixer}; }

engine::platform::services::OnlineServices GameWorld::CreateServices(engine::core::World& world, const Options& options) {
    auto services = engine::platform::services::OnlineServices::Create(world, options.dataFolder, options.services,
                                                                       options.adPolicy);
    if (options.clock) services.clock = options.clock;
    return services;
}

std::shared_ptr<PlayerDataModel> GameWorld::DefaultRecord(const GameContent& content, GameScene& game,
                                                          const Options& options) {
    // The field is measured from the camera's gameplay framing before anything can move it; the roads depend on it.
    game.MeasureField();
    // This is the content's own record, not a copy, so a model set below is seen through the
    // content as well.
    std::shared_ptr<PlayerDataModel> record = content.defaultRecord.record;
    if (options.newRecordSeed || options.newRecordStage) {
        const auto& model = record->GameModel();
        // Each option replaces just its own value: on a record at stage 3 with seed 7, a seed
        // option of 42 gives stage 3, seed 42. Without a model the gaps are filled with the
        // default stage and seed 0.
        const int stage = options.newRecordStage ? *options.newRecordStage
                          : model                ? model->Stage()
                                                 : Game::Model::GameModel::DEFAULT_STAGE;
        const int seed = options.newRecordSeed ? *options.newRecordSeed : model ? model->Seed() : 0;
        record->SetGameModel(std::make_shared<Game::Model::GameModel>(stage, seed));
    }
    // A new player's first road is the record's seed; one the generator refuses would leave the menu without a road.
    const int seed = record->GameModel() ? record->GameModel()->Seed() : 0;
    // The same check is made twice to tell the sources apart: a bad seed from the options is an
    // invalid argument, while one from the record is reported against its asset file. With only a
    // stage option the seed is still the record's.
    if (options.newRecordSeed && !game.pathGenerator->IsPathValid(seed))
        throw std::invalid_argument("seed " + std::to_string(seed) + " gives no valid road; a stage never starts on it");
    if (!game.pathGenerator->IsPathValid(seed))
        throw ContentError(AssetsFolder::File(PlayerRecordAsset::ASSET_FILE).string(), "GameModel.Seed",
                           "seed " + std::to_string(seed) + " gives no valid road");
    return record;
}

}  // namespace Tarvix::App
