#pragma once

#include <memory>
#include <optional>

#include "app/content/CombatContent.h"
#include "app/scenes/AutoAim.h"
#include "app/scenes/CombatScene.h"
#include "app/scenes/DamageMeter.h"
#include "app/scenes/EffectTemplates.h"
#include "app/scenes/SerpentWorld.h"

namespace Tarvix::App {

// The serpent's world with the player character fighting it: the combat content (skills with their
// effect templates, attribute cards, passive upgrades), the effect pools and the player character at the
// road's end, the autoplayer's aim and the stage's damage statistics. It has run its first frame (the
// menu) when constructed. A broken data asset throws ContentError from the constructor.
class CombatWorld : public SerpentWorld {
public:
    CombatContent content;
    CombatScene combat;
    engine::core::Ref<AutoAim> autoAim;
    std::unique_ptr<DamageMeter> meter;

    explicit CombatWorld(std::optional<int> roadSeed = std::nullopt);

    Player::Controller::SkillController& skills() const { return *combat.skillController; }
    Player::Controller::PlayerController& player() const { return *combat.playerController; }

    // The road of another seed, with the player character moved to its end.
    void BuildRoad(int roadSeed);
    // A stage start as the game flow makes it: the player character to gameplay, the in-run attributes
    // and the skills reset (only the initial skill, at level 1), the serpent spawned on this world's seed.
    void StartStage(int stage);
};

}  // namespace Tarvix::App
