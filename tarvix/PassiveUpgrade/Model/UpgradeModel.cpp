/*
 * Computes the summed and the whole-number attribute values and lists the cards behind them. Both
 * kinds of value start from AttributeValueByLevel, so they follow the cards' current levels.
 */
#include "tarvix/PassiveUpgrade/Model/UpgradeModel.h"

#include "tarvix/Player/Damage/Utilities/WholeNumbers.h"

namespace Tarvix::PassiveUpgrade::Model {

float UpgradeModel::GetAttributeGroupValueByLevel(const std::vector<Card>& attributeGroup) {
    float sum = 0.0f;
    for (const Card& card : attributeGroup)
        if (card) sum += card->AttributeValueByLevel();
    return sum;
}

std::int32_t UpgradeModel::Whole(const Card& card) {
    // Truncation comes after multiplying by the level: a bonus of 0.5 at level 3 makes 1.5, hence
    // 1.
    return card ? Player::Damage::Utilities::WholeNumbers::TruncateToInt(card->AttributeValueByLevel()) : 0;
}

// A card field added to the class has to be added here too, or users of this list miss it.
std::vector<UpgradeModel::Card> UpgradeModel::Cards() const {
    std::vector<Card> cards{attack, attackPercentage, magic, magicPercentage};
    cards.insert(cards.end(), attackSpeedPercentage.begin(), attackSpeedPercentage.end());
    cards.push_back(criticalRate);
    cards.insert(cards.end(), criticalDamage.begin(), criticalDamage.end());
    for (const Card* card : {&finalDamagePercentage, &fairyDamage, &fairyDamagePercentage, &lightningDamage,
                             &lightningDamagePercentage, &windDamage, &windDamagePercentage, &iceDamage,
                             &iceDamagePercentage, &poisonDamage, &poisonDamagePercentage, &fireDamage,
                             &fireDamagePercentage})
        cards.push_back(*card);
    std::erase(cards, nullptr);
    return cards;
}

}  // namespace Tarvix::PassiveUpgrade::Model
