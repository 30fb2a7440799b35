/*
 * Loads the content assets one after another and gathers them in one GameContent.
 */
#include "app/content/GameContent.h"

namespace Tarvix::App {

GameContent GameContent::Create(engine::core::World& world, const SerpentTemplates& templates) {
    SerpentContent::Kinds kinds;
    std::shared_ptr<Serpent::Model::SerpentConfig> serpent = SerpentContent::Create(templates, &kinds);
    CombatContent combat = CombatContent::Create(world);
    AudioAsset audio = AudioAsset::LoadDefault();
    // The braces take the values in the order GameContent declares its members and evaluate them
    // left to right, so both lists must change together.
    return GameContent{std::move(serpent),           kinds,
                       std::move(combat),            std::move(audio),
                       ExperienceAsset::Create(),    EconomyAsset::Create(),
                       ShellAsset::Create(),         PlayerRecordAsset::Create()};
}

}  // namespace Tarvix::App
