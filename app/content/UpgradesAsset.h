#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tarvix/PassiveUpgrade/Model/PassiveUpgradeBase.h"
#include "tarvix/PassiveUpgrade/Model/PassiveUpgradeGroupModel.h"
#include "tarvix/PassiveUpgrade/Model/UpgradeModel.h"

namespace Tarvix::App {

class AssetNode;

// The passive upgrades' data asset (upgrades/upgrades.json): the cards (each with a unique, lasting
// "cardId", texts, icon, the attribute it feeds, its bonus per level, its "levelSpawns" from 1 to 10 and
// its authored level) and the purchase groups (their cards by id, in priority order, the base price, 0
// for an ad group, and the buy-once rule). Every card is in exactly one group; every group has a
// current card at every position 1 to 10, and every card of a group is current at each position it
// lists (no earlier card of the group takes it, and no position is listed twice); attack speed and
// critical damage may be fed by several cards, every other attribute by exactly one. A broken asset
// throws one ContentError listing every problem, each naming the file, the field and what is wrong.
class UpgradesAsset {
public:
    static constexpr const char* ASSET_FILE = "upgrades/upgrades.json";
    // The attributes as the cards name them, in the order of the upgrade model's fields.
    static const std::vector<std::string>& AttributeNames();

    std::vector<std::shared_ptr<PassiveUpgrade::Model::PassiveUpgradeBase>> cards;
    std::vector<std::shared_ptr<PassiveUpgrade::Model::PassiveUpgradeGroupModel>> groups;
    std::shared_ptr<PassiveUpgrade::Model::UpgradeModel> upgradeModel;
    // The attribute each card of `cards` feeds, at the same index.
    std::vector<std::string> attributes;

    static UpgradesAsset Load(const std::filesystem::path& file);
    // From the assets folder.
    static UpgradesAsset Create();

private:
    void Read(const AssetNode& root);
};

}  // namespace Tarvix::App
