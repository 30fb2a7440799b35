#include "app/content/CombatContent.h"

#include <optional>

#include "app/content/AssetProblems.h"
#include "app/content/AssetsFolder.h"

namespace Tarvix::App {

CombatContent CombatContent::Create(engine::core::World& world) { return Load(AssetsFolder::Path(), world); }

CombatContent CombatContent::Load(const std::filesystem::path& folder, engine::core::World& world) {
    // Each part is read whatever became of the others, so that one start-up names every broken file.
    AssetProblems problems;
    std::optional<SkillContent> skills;
    std::optional<AttributesAsset> attributes;
    std::optional<UpgradesAsset> upgrades;
    problems.Collect([&] { skills = SkillContent::Load(folder, world); });
    problems.Collect([&] { attributes = AttributesAsset::Load(folder / AttributesAsset::ASSET_FILE); });
    problems.Collect([&] { upgrades = UpgradesAsset::Load(folder / UpgradesAsset::ASSET_FILE); });
    problems.ThrowIfAny();
    return CombatContent{std::move(*skills), std::move(*attributes), std::move(*upgrades)};
}

}  // namespace Tarvix::App
