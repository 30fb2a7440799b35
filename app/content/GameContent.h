#pragma once

#include <memory>

#include "app/content/AudioAsset.h"
#include "app/content/CombatContent.h"
#include "app/content/EconomyAsset.h"
#include "app/content/ExperienceAsset.h"
#include "app/content/PlayerRecordAsset.h"
#include "app/content/SerpentContent.h"
#include "app/content/ShellAsset.h"
#include "app/scenes/SerpentTemplates.h"

namespace engine::core {
class World;
}

namespace Tarvix::App {

// Every data asset the game runs on, loaded and checked at start-up: the serpent, the combat content (skills
// with their effect templates, attribute cards, passive upgrades), the sound, the experience table, the
// economy's prices and intervals, the shell's settings and the record of a new player. The first broken asset
// throws ContentError and nothing starts.
class GameContent {
public:
    std::shared_ptr<Serpent::Model::SerpentConfig> serpent;
    SerpentContent::Kinds kinds;
    CombatContent combat;
    AudioAsset audio;
    ExperienceAsset experience;
    EconomyAsset economy;
    ShellAsset shell;
    PlayerRecordAsset defaultRecord;

    // Builds the effect templates in the world's template scene; the serpent's kinds use `templates`.
    static GameContent Create(engine::core::World& world, const SerpentTemplates& templates);
};

}  // namespace Tarvix::App
