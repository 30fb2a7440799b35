/*
 * Sets up the fight on top of the serpent's world: the content comes first, the combat scene is
 * built from it, and the autoplayer and damage meter then take their references from that scene.
 */
#include "app/scenes/CombatWorld.h"

namespace Tarvix::App {

CombatWorld::CombatWorld(std::optional<int> roadSeed)
    : SerpentWorld(roadSeed), content(CombatContent::Create(world)), combat(CombatScene::Build(world, game, content)) {
    engine::core::GameObject& autoplayer = world.CreateGameObject("Autoplayer");
    // Switched off while its three references are filled in, and on again once they are set.
    autoplayer.SetActive(false);
    auto& aim = autoplayer.AddComponent<AutoAim>();
    aim.playerController = combat.playerController;
    aim.serpent = scene.serpent;
    aim.camera = game.camera;
    autoAim = engine::core::Ref<AutoAim>(aim);
    autoplayer.SetActive(true);
    meter = std::make_unique<DamageMeter>(*combat.effectsPool, content.skills.skills);
    // The scene's first frame: everything starts, the player character on the menu.
    loop.Step();
}

void CombatWorld::BuildRoad(int roadSeed) {
    SerpentWorld::BuildRoad(roadSeed);
    combat.PlacePlayer(game);
}

void CombatWorld::StartStage(int stage) {
    player().SetPlayerGameplay();
    combat.temporaryAttributes->RestartTemporaryAttributes();
    skills().RestartSkills(stage);
    Spawn(stage);
    // Must follow Spawn, because the meter subscribes to the segments the serpent has at this
    // moment.
    meter->TrackSpawn(serpent());
}

}  // namespace Tarvix::App
