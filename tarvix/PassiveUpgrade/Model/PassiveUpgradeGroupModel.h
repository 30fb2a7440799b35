#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "tarvix/PassiveUpgrade/Model/PassiveUpgradeBase.h"

namespace Tarvix::PassiveUpgrade::Model {

// A purchase group: cards that share one price and one level count and take turns being raised, the
// turn following the group level within every run of ten. A group whose base price is 0 or less is
// bought by watching a rewarded video instead of with gold.
class PassiveUpgradeGroupModel {
public:
    // In priority order.
    std::vector<std::shared_ptr<PassiveUpgradeBase>> cardsGroup;
    std::int32_t purchaseBaseValue = 0;
    bool buyOncePerStage = false;
    bool isInvalidPurchase = false;
    std::int32_t purchaseStage = 0;

    bool IsInvalidPurchase() const { return isInvalidPurchase; }
    void SetIsInvalidPurchase(bool value) { isInvalidPurchase = value; }
    // The price of the next purchase: purchaseBaseValue × (group level + 1).
    std::int32_t PurchaseValue() const;
    std::int32_t PurchaseStage() const { return purchaseStage; }
    void SetPurchaseStage(std::int32_t stage) { purchaseStage = stage; }
    bool IsBuyOncePerStage() const { return buyOncePerStage; }

    // The sum of the cards' levels.
    std::int32_t GroupLevel() const;
    // The card the next purchase raises, or null when no card is listed for the group level (a broken
    // configuration).
    PassiveUpgradeBase* GetCurrentCard() const;
    // A group's level never exceeds the stage number.
    bool IsLevelUnavailableAtStage(std::int32_t stage) const;
    // Never for an ad group.
    bool IsGoldPurchaseInvalid(std::int32_t goldAvailable) const;
    bool IsBuyOncePurchaseInvalid(std::int32_t stage) const;
    // Stores in isInvalidPurchase whether any of the three rules refuses the purchase.
    void ValidateCardPurchase(std::int32_t stage, std::int32_t goldAvailable);
    static std::int32_t GetLevelBase10(std::int32_t level) { return level % 10; }
};

}  // namespace Tarvix::PassiveUpgrade::Model
