#pragma once

#include <filesystem>
#include <memory>

#include "tarvix/Player/Attributes/Model/AttributeBase.h"

namespace Tarvix::App {

class AssetNode;

// The in-run attribute cards' data asset (attributes/attributes.json): "attackSpeed", "criticalRate" and
// "criticalDamage", each with its card texts, picture, base value and the total bonus at every level
// (fractions, 0 or more). A broken one throws one ContentError listing every problem, each naming the
// file, the field and what is wrong.
class AttributesAsset {
public:
    static constexpr const char* ASSET_FILE = "attributes/attributes.json";
    static constexpr int MAX_LEVELS = 100;

    std::shared_ptr<Player::Attributes::Model::AttributeBase> attackSpeed;
    std::shared_ptr<Player::Attributes::Model::AttributeBase> criticalRate;
    std::shared_ptr<Player::Attributes::Model::AttributeBase> criticalDamage;

    static AttributesAsset Load(const std::filesystem::path& file);
    // From the assets folder.
    static AttributesAsset Create();

private:
    static std::shared_ptr<Player::Attributes::Model::AttributeBase> ReadAttribute(const AssetNode& node);
};

}  // namespace Tarvix::App
