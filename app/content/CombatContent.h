#pragma once

#include "app/content/AttributesAsset.h"
#include "app/content/SkillContent.h"
#include "app/content/UpgradesAsset.h"

namespace engine::core {
class World;
}

namespace Tarvix::App {

// Everything the player character fights with, from the data assets: the skills with their effect
// templates (built in the world's template scene), the in-run attribute cards and the passive upgrades
// behind the permanent attributes. A broken asset throws ContentError and nothing starts.
class CombatContent {
public:
    SkillContent skills;
    AttributesAsset attributes;
    UpgradesAsset upgrades;

    static CombatContent Create(engine::core::World& world);
};

}  // namespace Tarvix::App
