#include "app/content/UpgradesAsset.h"

#include <algorithm>
#include <map>

#include "app/content/AssetFile.h"
#include "app/content/AssetNode.h"
#include "app/content/AssetsFolder.h"

namespace Tarvix::App {

using PassiveUpgrade::Model::PassiveUpgradeBase;
using PassiveUpgrade::Model::PassiveUpgradeGroupModel;
using PassiveUpgrade::Model::UpgradeModel;

namespace {

using Card = std::shared_ptr<PassiveUpgradeBase>;

// The model's slot for a single-card attribute, or null for the two list attributes.
Card* SingleSlot(UpgradeModel& model, const std::string& attribute) {
    const std::map<std::string, Card UpgradeModel::*> slots = {
        {"attack", &UpgradeModel::attack},
        {"attackPercentage", &UpgradeModel::attackPercentage},
        {"magic", &UpgradeModel::magic},
        {"magicPercentage", &UpgradeModel::magicPercentage},
        {"criticalRate", &UpgradeModel::criticalRate},
        {"finalDamagePercentage", &UpgradeModel::finalDamagePercentage},
        {"fairyDamage", &UpgradeModel::fairyDamage},
        {"fairyDamagePercentage", &UpgradeModel::fairyDamagePercentage},
        {"lightningDamage", &UpgradeModel::lightningDamage},
        {"lightningDamagePercentage", &UpgradeModel::lightningDamagePercentage},
        {"windDamage", &UpgradeModel::windDamage},
        {"windDamagePercentage", &UpgradeModel::windDamagePercentage},
        {"iceDamage", &UpgradeModel::iceDamage},
        {"iceDamagePercentage", &UpgradeModel::iceDamagePercentage},
        {"poisonDamage", &UpgradeModel::poisonDamage},
        {"poisonDamagePercentage", &UpgradeModel::poisonDamagePercentage},
        {"fireDamage", &UpgradeModel::fireDamage},
        {"fireDamagePercentage", &UpgradeModel::fireDamagePercentage},
    };
    auto it = slots.find(attribute);
    return it == slots.end() ? nullptr : &(model.*(it->second));
}

std::string Known() {
    std::string text;
    for (const std::string& name : UpgradesAsset::AttributeNames()) text += (text.empty() ? "" : ", ") + name;
    return text;
}

}  // namespace

const std::vector<std::string>& UpgradesAsset::AttributeNames() {
    static const std::vector<std::string> names = {
        "attack", "attackPercentage", "magic", "magicPercentage", "attackSpeedPercentage", "criticalRate", "criticalDamage",
        "finalDamagePercentage", "fairyDamage", "fairyDamagePercentage", "lightningDamage", "lightningDamagePercentage",
        "windDamage", "windDamagePercentage", "iceDamage", "iceDamagePercentage", "poisonDamage", "poisonDamagePercentage",
        "fireDamage", "fireDamagePercentage"};
    return names;
}

UpgradesAsset UpgradesAsset::Load(const std::filesystem::path& file) {
    AssetFile asset(file);
    AssetNode root = asset.Root();
    root.ExpectObject({"cards", "groups"});
    UpgradesAsset loaded;
    loaded.upgradeModel = std::make_shared<UpgradeModel>();
    UpgradeModel& model = *loaded.upgradeModel;

    std::vector<AssetNode> cardNodes = root.Field("cards").Elements();
    for (const AssetNode& node : cardNodes) {
        node.ExpectObject({"cardId", "skillName", "description", "icon", "attribute", "attributeValue", "levelSpawns", "cardLevel"});
        auto card = std::make_shared<PassiveUpgradeBase>();
        AssetNode idNode = node.Field("cardId");
        card->cardId = idNode.Int(0);
        for (std::size_t i = 0; i < loaded.cards.size(); ++i)
            if (loaded.cards[i]->cardId == card->cardId)
                idNode.Fail("card id " + std::to_string(card->cardId) + " is already the id of " + cardNodes[i].Path());
        card->skillName = node.Field("skillName").Name();
        card->description = node.Field("description").String();
        card->icon.name = node.Field("icon").String();
        card->attributeValue = node.Field("attributeValue").Float(0.0, 1000000.0);
        for (const AssetNode& spawn : node.Field("levelSpawns").Elements()) card->levelSpawns.push_back(spawn.Int(1, 10));
        card->cardLevel = node.Field("cardLevel").Int(0, 1000000);

        AssetNode attributeNode = node.Field("attribute");
        const std::string attribute = attributeNode.String();
        const auto& names = AttributeNames();
        if (std::find(names.begin(), names.end(), attribute) == names.end())
            attributeNode.Fail("unknown attribute \"" + attribute + "\" (known: " + Known() + ")");
        if (attribute == "attackSpeedPercentage") {
            model.attackSpeedPercentage.push_back(card);
        } else if (attribute == "criticalDamage") {
            model.criticalDamage.push_back(card);
        } else {
            Card* slot = SingleSlot(model, attribute);
            if (*slot) attributeNode.Fail("\"" + attribute + "\" is already fed by card " + std::to_string((*slot)->cardId));
            *slot = card;
        }
        loaded.cards.push_back(card);
        loaded.attributes.push_back(attribute);
    }

    std::vector<bool> grouped(loaded.cards.size(), false);
    for (const AssetNode& node : root.Field("groups").Elements()) {
        node.ExpectObject({"cards", "purchaseBaseValue", "buyOncePerStage"});
        auto group = std::make_shared<PassiveUpgradeGroupModel>();
        AssetNode members = node.Field("cards");
        std::vector<AssetNode> ids = members.Elements();
        if (ids.empty()) members.Fail("must list at least one card");
        for (const AssetNode& idNode : ids) {
            int id = idNode.Int(0);
            auto it = std::find_if(loaded.cards.begin(), loaded.cards.end(), [id](const Card& c) { return c->cardId == id; });
            if (it == loaded.cards.end()) idNode.Fail("no card has the id " + std::to_string(id));
            auto index = static_cast<std::size_t>(it - loaded.cards.begin());
            if (grouped[index]) idNode.Fail("card " + std::to_string(id) + " is already in a group");
            grouped[index] = true;
            group->cardsGroup.push_back(*it);
        }
        // Every group level must have a card to raise, or a purchase would find none.
        for (int position = 1; position <= 10; ++position) {
            bool covered = std::any_of(group->cardsGroup.begin(), group->cardsGroup.end(), [position](const Card& c) {
                return c->levelSpawns.empty() ||
                       std::find(c->levelSpawns.begin(), c->levelSpawns.end(), position) != c->levelSpawns.end();
            });
            if (!covered) members.Fail("no card of the group is current at position " + std::to_string(position) + " of 10");
        }
        group->purchaseBaseValue = node.Field("purchaseBaseValue").Int(0, 100000000);
        group->buyOncePerStage = node.Field("buyOncePerStage").Bool();
        loaded.groups.push_back(std::move(group));
    }
    for (std::size_t i = 0; i < loaded.cards.size(); ++i)
        if (!grouped[i]) cardNodes[i].Fail("card " + std::to_string(loaded.cards[i]->cardId) + " is in no group");
    return loaded;
}

UpgradesAsset UpgradesAsset::Create() { return Load(AssetsFolder::File(ASSET_FILE)); }

}  // namespace Tarvix::App
