#pragma once

#include <filesystem>

#include "app/content/AttributesAsset.h"
#include "app/content/SkillContent.h"
#include "app/content/UpgradesAsset.h"

namespace engine::core {
class World;
}

namespace Tarvix::App {

// Everything the player character fights with, from the data assets: the skills with their effect
// templates (built in the world's template scene), the in-run attribute cards and the passive upgrades
// behind the permanent attributes. Broken assets throw one ContentError listing the problems of every
// file, and nothing starts.
class CombatContent {
public:
    SkillContent skills;
    AttributesAsset attributes;
    UpgradesAsset upgrades;

    // From the assets folder.
    static CombatContent Create(engine::core::World& world);
    // From another assets folder.
    static CombatContent Load(const std::filesystem::path& folder, engine::core::World& world);
};

}  // namespace Tarvix::App
