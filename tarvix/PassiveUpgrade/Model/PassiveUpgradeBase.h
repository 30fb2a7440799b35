#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/Sprite.h"
#include "kestrune/CardSelection/Interface/ICardContent.h"

namespace Tarvix::PassiveUpgrade::Model {

// One permanent upgrade card: a bonus per level of one attribute, the number of times it has been
// bought, and the places within every run of ten group levels at which it is its group's current card.
// A designer's asset; its level is restored from the saved levels and raised by purchases.
class PassiveUpgradeBase : public Kestrune::CardSelection::Interface::ICardContent {
public:
    std::string skillName;
    // "[value]" in it is replaced by the formatted bonus when the card is shown.
    std::string description;
    engine::ui::Sprite icon;
    // Positions 1 to 10; empty: current at every group level.
    std::vector<std::int32_t> levelSpawns;
    std::int32_t cardLevel = 0;
    std::int32_t purchaseStage = 0;
    // Per level, in the attribute's unit: a flat amount, or a fraction for percentages (0.05 = 5 %).
    float attributeValue = 0.0f;
    // The key of the card's saved level: unique among all cards and the same from launch to launch.
    std::int32_t cardId = 0;

    const engine::ui::Sprite& Sprite() const override { return icon; }
    const std::string& Title() const override { return skillName; }
    void SetTitle(std::string title) { skillName = std::move(title); }
    const std::string& Description() const override { return description; }
    std::int32_t Level() const override { return cardLevel; }
    void SetLevel(std::int32_t level) { cardLevel = level; }
    // A card has no level cap.
    bool IsMaxLevel() const override { return false; }

    std::int32_t CardId() const { return cardId; }
    std::int32_t PurchaseStage() const { return purchaseStage; }
    void SetPurchaseStage(std::int32_t stage) { purchaseStage = stage; }
    const std::vector<std::int32_t>& LevelSpawns() const { return levelSpawns; }
    float AttributeValue() const { return attributeValue; }
    // Values up to 1 are fractions and show as percentages: 0.05 gives 5; larger values show as they are.
    float AttributeValueBase100() const { return attributeValue <= 1.0f ? attributeValue * 100.0f : attributeValue; }
    float AttributeValueByLevel() const { return attributeValue * static_cast<float>(cardLevel); }
    // AttributeValueBase100 as a decimal number: "5", "2.5", "0.75" (at most two decimals, no trailing zeros).
    std::string FormattedAttributeValue() const;

    // One purchase at `stage`.
    void UseUpgrade(std::int32_t stage);
};

}  // namespace Tarvix::PassiveUpgrade::Model
