#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "app/content/GameContent.h"
#include "app/scenes/CombatScene.h"
#include "app/scenes/DamageMeter.h"
#include "app/scenes/FlowScene.h"
#include "app/scenes/GameScene.h"
#include "app/scenes/GameServices.h"
#include "app/scenes/MenuScene.h"
#include "app/scenes/PlayerAidsScene.h"
#include "app/scenes/SerpentScene.h"
#include "app/scenes/SerpentTemplates.h"
#include "app/scenes/ShellScene.h"
#include "engine/audio/SoftwareMixer.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/World.h"
#include "engine/platform/services/AdPolicy.h"
#include "engine/platform/services/Clock.h"
#include "engine/platform/services/OnlineServices.h"
#include "engine/platform/services/ServiceOptions.h"
#include "tarvix/PlayerData/Model/PlayerDataModel.h"

namespace Tarvix::App {

// The whole game in one world, as the window and the headless program both run it: the game scene (camera and
// road, the serpent with its canvas and pools, the player character with the effect pools, the shell's services
// and screens, the stage loop) and, loaded beside it by its scene manager, the menu scene "MainMenuUI"; the run's
// online services made from the options; the content; the live and the default player record. It knows nothing
// of how frames are drawn or where presses come from: the front end picks its renderer, its input and its audio
// device (playing `softwareMixer`). A broken data asset throws ContentError from the constructor, a new record
// seed without a road std::invalid_argument.
class GameWorld {
public:
    struct Options {
        // The stored settings and the embedded cloud store.
        std::filesystem::path dataFolder;
        engine::platform::services::ServiceOptions services;
        engine::platform::services::AdPolicy adPolicy = engine::platform::services::AdPolicy::AlwaysFinish;
        // The road seed a new player's record starts on (the default record's otherwise); must give a road.
        std::optional<int> newRecordSeed;
        // The stage a new player's record starts at (the default record's otherwise).
        std::optional<int> newRecordStage;
        // The wall clock of the energy refill and the daily reset; the system's when null.
        std::shared_ptr<engine::platform::services::IClock> clock;
    };

    engine::core::World world;
    engine::core::FrameLoop loop{world};
    GameScene game;
    SerpentTemplates templates;
    // Loaded before anything touches the data folder: a broken asset leaves it alone.
    GameContent content;
    std::shared_ptr<PlayerData::Model::PlayerDataModel> defaultPlayerData;
    // Goes before the world: the stores' workers post to it.
    engine::platform::services::OnlineServices online;
    std::shared_ptr<PlayerData::Model::PlayerDataModel> playerData;
    std::shared_ptr<engine::audio::SoftwareMixer> softwareMixer;
    SerpentScene serpentScene;
    CombatScene combat;
    ShellScene shell;
    FlowScene flow;
    // Filled when the scene manager loads the menu scene, at the end of the construction.
    MenuScene menu;
    // What each skill did in the last stage (the end panel's chart and the stage line); a new report with each serpent.
    std::unique_ptr<DamageMeter> damageMeter;
    // Built once the menu scene stands: road practice, the damage report on the end panels, the keyboard, the pause
    // while the window is away and the accessibility choices.
    PlayerAidsScene aids;

    explicit GameWorld(Options options);
    // Lets the record's saves and load still under way finish first (FinishPendingSaves).
    ~GameWorld();
    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;

    GameServices Services();

    // Waits, up to `realSeconds`, for the cloud load and saves under way to be answered, their answers handled
    // without game time passing (frames of 0 s): the record written at the last change reaches the cloud too, as
    // it would when a player closes the game. True when nothing is left under way.
    bool FinishPendingSaves(double realSeconds = 5.0);
    // While the record's first load is under way, waits up to `realSeconds` for its answer, handled in frames
    // of 0 s: a run at fixed steps (headless, a window script) then plays the same frames however fast the
    // machine is. Returns at once when no load is under way.
    void AwaitRecordLoad(double realSeconds = 5.0);

private:
    static engine::platform::services::OnlineServices CreateServices(engine::core::World& world, const Options& options);
    static std::shared_ptr<PlayerData::Model::PlayerDataModel> DefaultRecord(const GameContent& content,
                                                                             GameScene& game, const Options& options);
};

}  // namespace Tarvix::App
