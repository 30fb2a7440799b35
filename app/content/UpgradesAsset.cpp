/*
 * Builds the passive upgrades from their document and proves that cards, attributes and groups fit
 * together. Read works in two passes: the first creates the cards and hangs each on its attribute
 * in the upgrade model, the second gathers them into groups by id, which needs the complete card
 * list. The card objects are shared, so the list, the model and the groups all point at the same
 * ones. Checks across several cards are held back where a failed read could make them misleading.
 * Load returns the result only when no problem was collected.
 */
#include "app/content/UpgradesAsset.h"

#include <algorithm>
#include <map>

#include "app/content/AssetFile.h"
#include "app/content/AssetNode.h"
#include "app/content/AssetProblems.h"
#include "app/content/AssetsFolder.h"

namespace Tarvix::App {

using PassiveUpgrade::Model::PassiveUpgradeBase;
using PassiveUpgrade::Model::PassiveUpgradeGroupModel;
using PassiveUpgrade::Model::UpgradeModel;

namespace {

using Card = std::shared_ptr<PassiveUpgradeBase>;

// The model's slot for a single-card attribute, or null for the two list attributes.
Card* SingleSlot(UpgradeModel& model, const std::string& attribute) {
    // Maps names to member pointers, which are applied to the given model at the end, so the
    // caller gets the address of the real field and can both inspect and fill it.
    // attackSpeedPercentage and criticalDamage are absent because the model keeps them as lists.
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

// Joins the attribute names with commas for the message about an unknown one.
std::string Known() {
    std::string text;
    for (const std::string& name : UpgradesAsset::AttributeNames()) text += (text.empty() ? "" : ", ") + name;
    return text;
}

}  // namespace

const std::vector<std::string>& UpgradesAsset::AttributeNames() {
    // Each name here needs either an entry in SingleSlot or a list branch of its own in Read. Read
    // dereferences the slot without a null test, so a name added only here would crash on the
    // first card that uses it.
    static const std::vector<std::string> names = {
        "attack", "attackPercentage", "magic", "magicPercentage", "attackSpeedPercentage", "criticalRate", "criticalDamage",
        "finalDamagePercentage", "fairyDamage", "fairyDamagePercentage", "lightningDamage", "lightningDamagePercentage",
        "windDamage", "windDamagePercentage", "iceDamage", "iceDamagePercentage", "poisonDamage", "poisonDamagePercentage",
        "fireDamage", "fireDamagePercentage"};
    return names;
}

namespace {

// An empty levelSpawns means the card takes every position, not none.
bool Lists(const Card& card, int position) {
    return card->levelSpawns.empty() || std::find(card->levelSpawns.begin(), card->levelSpawns.end(), position) != card->levelSpawns.end();
}

// The cards of a group as the current-card walk meets them: at each position 1 to 10 the first card
// that lists it wins, so a card that lists a position an earlier card already takes is not current
// there, and one whose every position is taken is never bought. Every position needs a card.
void CheckTurns(const std::vector<Card>& members, const std::vector<AssetNode>& nodes, const AssetNode& list) {
    // Say the first card lists 1 to 5 and the second 5 to 10: the second is taken at position 5
    // only, and the message names that position. If the first card's list were empty, all six
    // positions of the second would be taken and it would be reported as never current.
    for (std::size_t k = 0; k < members.size(); ++k) {
        const Card& card = members[k];
        int taken = 0, firstTaken = 0;
        const Card* taker = nullptr;
        for (int position = 1; position <= 10; ++position) {
            if (!Lists(card, position)) continue;
            // Searches only the cards before this one, so the first card can never be taken. The
            // end of that shortened range, not members.end(), is what means "none found".
            auto earlier = std::find_if(members.begin(), members.begin() + static_cast<std::ptrdiff_t>(k),
                                        [position](const Card& c) { return Lists(c, position); });
            if (earlier == members.begin() + static_cast<std::ptrdiff_t>(k)) continue;
            // Only the lowest taken position and the card holding it are kept for the message;
            // later ones just raise the count.
            if (taken++ == 0) {
                firstTaken = position;
                taker = &*earlier;
            }
        }
        // Comparing this with the count of taken positions requires a list without duplicates: for
        // 3, 3 it would be 2 while position 3 is counted once. Read calls this check only for
        // cards whose lists were read without a problem.
        const int listed = card->levelSpawns.empty() ? 10 : static_cast<int>(card->levelSpawns.size());
        if (taken == 0) continue;
        if (taken == listed)
            nodes[k].Report("card " + std::to_string(card->cardId) + " is never its group's current card: every position it takes is " +
                            "already taken by a card before it, such as card " + std::to_string((*taker)->cardId));
        else
            nodes[k].Report("card " + std::to_string(card->cardId) + " lists position " + std::to_string(firstTaken) +
                            ", where card " + std::to_string((*taker)->cardId) + " before it is the current card");
    }
    // Every group level must have a card to raise, or a purchase would find none.
    for (int position = 1; position <= 10; ++position) {
        // Stops at the first gap, so a group missing positions 7 to 10 gets one message, about 7.
        bool covered = std::any_of(members.begin(), members.end(), [position](const Card& c) { return Lists(c, position); });
        if (!covered) {
            list.Report("no card of the group is current at position " + std::to_string(position) + " of 10");
            return;
        }
    }
}

}  // namespace

UpgradesAsset UpgradesAsset::Load(const std::filesystem::path& file) {
    AssetProblems problems;
    // Lives outside the collected body and may be left half filled by a failed read; ThrowIfAny
    // stands between that state and the caller.
    UpgradesAsset loaded;
    problems.Collect([&] {
        AssetFile asset(file, problems);
        loaded.Read(asset.Root());
    });
    problems.ThrowIfAny();
    return loaded;
}

// Appends to the member lists without clearing them, so it expects a freshly made object.
void UpgradesAsset::Read(const AssetNode& root) {
    root.ExpectObject({"cards", "groups"});
    upgradeModel = std::make_shared<UpgradeModel>();
    UpgradeModel& model = *upgradeModel;

    AssetNode cardList = root.Field("cards");
    // cardNodes, cards, attributes, spawnsRead and later grouped are parallel: index i means the
    // same card in each. That is why a broken card is still appended to the lists below instead of
    // being skipped.
    std::vector<AssetNode> cardNodes = cardList.Elements();
    // Whether each card's levelSpawns were read whole, for the checks of its group.
    std::vector<bool> spawnsRead;
    // Whether every card has an id of its own: a group may name the id a broken card was meant to have.
    bool everyIdRead = true;
    // Likewise for the attributes: a card refused for its attribute may be meant for one that lacks a card.
    bool everyAttributeRead = true;
    for (const AssetNode& node : cardNodes) {
        node.ExpectObject({"cardId", "skillName", "description", "icon", "attribute", "attributeValue", "levelSpawns", "cardLevel"});
        auto card = std::make_shared<PassiveUpgradeBase>();
        AssetNode idNode = node.Field("cardId");
        card->cardId = idNode.Int(0);
        // Saved levels find their card by id, so an id may belong to one card only.
        for (std::size_t i = 0; i < cards.size() && !idNode.HasProblems(); ++i)
            if (cards[i]->cardId == card->cardId)
                idNode.Report("card id " + std::to_string(card->cardId) + " is already the id of " + cardNodes[i].Path());
        // A duplicate id counts as not read too, since the card may have been meant to carry
        // another one.
        everyIdRead = everyIdRead && !idNode.HasProblems();
        card->skillName = node.Field("skillName").Name();
        card->description = node.Field("description").String();
        card->icon.name = node.Field("icon").String();
        card->attributeValue = node.Field("attributeValue").Float(0.0, 1000000.0);
        AssetNode spawns = node.Field("levelSpawns");
        for (const AssetNode& spawn : spawns.Elements()) {
            const int position = spawn.Int(1, 10);
            if (!spawn.HasProblems() &&
                std::find(card->levelSpawns.begin(), card->levelSpawns.end(), position) != card->levelSpawns.end())
                spawn.Report("position " + std::to_string(position) + " is listed twice");
            // A refused position is kept as well; spawnsRead, set after the loop, keeps such a
            // list out of the group checks.
            card->levelSpawns.push_back(position);
        }
        spawnsRead.push_back(!spawns.HasProblems());
        card->cardLevel = node.Field("cardLevel").Int(0, 1000000);

        AssetNode attributeNode = node.Field("attribute");
        const std::string attribute = attributeNode.String();
        const auto& names = AttributeNames();
        // Nothing to add here: the failed read has already been reported, and the name would only
        // be called unknown on top of it.
        if (attributeNode.HasProblems()) {
        } else if (std::find(names.begin(), names.end(), attribute) == names.end()) {
            attributeNode.Report("unknown attribute \"" + attribute + "\" (known: " + Known() + ")");
        } else if (attribute == "attackSpeedPercentage") {
            model.attackSpeedPercentage.push_back(card);
        } else if (attribute == "criticalDamage") {
            model.criticalDamage.push_back(card);
        } else {
            Card* slot = SingleSlot(model, attribute);
            // The first card keeps the slot, and the later one is reported with the id of the card
            // that holds it.
            if (*slot) attributeNode.Report("\"" + attribute + "\" is already fed by card " + std::to_string((*slot)->cardId));
            else *slot = card;
        }
        everyAttributeRead = everyAttributeRead && !attributeNode.HasProblems();
        cards.push_back(card);
        attributes.push_back(attribute);
    }
    // An attribute that no card feeds stays 0 for good, and the shop never offers it.
    if (everyAttributeRead && !cardNodes.empty()) {
        // Gathers the missing names into one message on the card list instead of reporting each
        // attribute separately.
        std::string unfed;
        for (const std::string& name : AttributeNames())
            if (std::find(attributes.begin(), attributes.end(), name) == attributes.end()) unfed += (unfed.empty() ? "" : ", ") + name;
        if (!unfed.empty()) cardList.Report("no card feeds " + unfed + "; every attribute needs one");
    }

    // Marks the cards a group has claimed; it serves both to refuse a second claim and to find the
    // cards left over at the end.
    std::vector<bool> grouped(cards.size(), false);
    for (const AssetNode& node : root.Field("groups").Elements()) {
        node.ExpectObject({"cards", "purchaseBaseValue", "buyOncePerStage"});
        auto group = std::make_shared<PassiveUpgradeGroupModel>();
        AssetNode members = node.Field("cards");
        std::vector<AssetNode> ids = members.Elements();
        if (ids.empty()) members.Report("must list at least one card");
        std::vector<AssetNode> memberNodes;
        // Stays true only while the group's cards are known well enough to judge their turns; a
        // missing member could be the very one that covers a gap.
        bool membersRead = !members.HasProblems();
        for (const AssetNode& idNode : ids) {
            int id = idNode.Int(0);
            auto it = std::find_if(cards.begin(), cards.end(), [id](const Card& c) { return c->cardId == id; });
            if (idNode.HasProblems()) {
                membersRead = false;
                continue;
            }
            if (it == cards.end()) {
                // While some card lacks a usable id, an unmatched number may well be that card's,
                // so the group is not blamed for it.
                if (everyIdRead) idNode.Report("no card has the id " + std::to_string(id));
                membersRead = false;
                continue;
            }
            auto index = static_cast<std::size_t>(it - cards.begin());
            // Catches a card named twice in one group as well as one claimed by an earlier group.
            if (grouped[index]) {
                idNode.Report("card " + std::to_string(id) + " is already in a group");
                continue;
            }
            grouped[index] = true;
            membersRead = membersRead && spawnsRead[index];
            // The card and its node are appended together, because CheckTurns reports a problem of
            // members[k] on nodes[k]. The order of the ids is kept, as it decides which card wins
            // a position.
            group->cardsGroup.push_back(*it);
            memberNodes.push_back(idNode);
        }
        if (membersRead && !group->cardsGroup.empty()) CheckTurns(group->cardsGroup, memberNodes, members);
        group->purchaseBaseValue = node.Field("purchaseBaseValue").Int(0, 100000000);
        group->buyOncePerStage = node.Field("buyOncePerStage").Bool();
        groups.push_back(std::move(group));
    }
    // A card whose id is unreadable or a duplicate is passed over: a group could not have named
    // it, and its id has been reported already.
    for (std::size_t i = 0; i < cards.size(); ++i)
        if (!grouped[i] && !cardNodes[i].Field("cardId").HasProblems())
            cardNodes[i].Report("card " + std::to_string(cards[i]->cardId) + " is in no group");
}

UpgradesAsset UpgradesAsset::Create() { return Load(AssetsFolder::File(ASSET_FILE)); }

}  // namespace Tarvix::App
