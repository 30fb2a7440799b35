#include "app/content/CombatContent.h"

namespace Tarvix::App {

CombatContent CombatContent::Create(engine::core::World& world) {
    SkillContent skills = SkillContent::Create(world);
    AttributesAsset attributes = AttributesAsset::Create();
    UpgradesAsset upgrades = UpgradesAsset::Create();
    return CombatContent{std::move(skills), std::move(attributes), std::move(upgrades)};
}

}  // namespace Tarvix::App
