/*
 * Derives a group's level, price and current card from its cards' levels on each call, so raising
 * one card moves all three together. ValidateCardPurchase folds the three refusal rules into one
 * stored flag; the flag is a snapshot and has to be refreshed after the stage, the gold or a level
 * changes.
 */
#include "tarvix/PassiveUpgrade/Model/PassiveUpgradeGroupModel.h"

#include <algorithm>
#include <limits>

namespace Tarvix::PassiveUpgrade::Model {

std::int32_t PassiveUpgradeGroupModel::GroupLevel() const {
    std::int64_t level = 0;
    for (const auto& card : cardsGroup)
        if (card) level += card->cardLevel;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(level, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// With a base of 100 and cards at levels 2 and 1, the group level is 3 and the price 400.
std::int32_t PassiveUpgradeGroupModel::PurchaseValue() const {
    // In 64 bits, held at the int range: a price can never wrap round to a small or negative one (a
    // negative price would make a gold group look like a free ad group).
    std::int64_t price = static_cast<std::int64_t>(purchaseBaseValue) * (static_cast<std::int64_t>(GroupLevel()) + 1);
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(price, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

PassiveUpgradeBase* PassiveUpgradeGroupModel::GetCurrentCard() const {
    // Group level 13 gives position 4, and level 10 starts again at position 1. The first match in
    // list order wins, so a card with empty levelSpawns hides the cards after it.
    std::int32_t position = GetLevelBase10(GroupLevel()) + 1;
    for (const auto& card : cardsGroup) {
        if (!card) continue;
        if (card->levelSpawns.empty()) return card.get();
        if (std::find(card->levelSpawns.begin(), card->levelSpawns.end(), position) != card->levelSpawns.end())
            return card.get();
    }
    return nullptr;
}

bool PassiveUpgradeGroupModel::IsLevelUnavailableAtStage(std::int32_t stage) const {
    // At stage 3 a group at level 2 passes and one at level 3 is refused. The 64-bit sum keeps the
    // + 1 from overflowing at the int maximum.
    return static_cast<std::int64_t>(stage) < static_cast<std::int64_t>(GroupLevel()) + 1;
}

bool PassiveUpgradeGroupModel::IsGoldPurchaseInvalid(std::int32_t goldAvailable) const {
    std::int32_t price = PurchaseValue();
    if (price <= 0) return false;
    return goldAvailable < price;
}

bool PassiveUpgradeGroupModel::IsBuyOncePurchaseInvalid(std::int32_t stage) const {
    return buyOncePerStage && purchaseStage >= stage;
}

void PassiveUpgradeGroupModel::ValidateCardPurchase(std::int32_t stage, std::int32_t goldAvailable) {
    isInvalidPurchase =
        IsLevelUnavailableAtStage(stage) || IsGoldPurchaseInvalid(goldAvailable) || IsBuyOncePurchaseInvalid(stage);
}

}  // namespace Tarvix::PassiveUpgrade::Model
