#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "tarvix/PassiveUpgrade/Model/PassiveUpgradeBase.h"
#include "tarvix/Player/Attributes/Interface/IPlayerAttributes.h"

namespace Tarvix::PassiveUpgrade::Model {

// The permanent attributes as the bought upgrades make them: each attribute is its card's bonus times the
// card's level (attack speed and critical damage: the sum over their lists of cards). Every read
// recomputes from the current levels, so a purchase counts from the next read on; an unset card adds 0.
class UpgradeModel : public Player::Attributes::Interface::IPlayerAttributes {
public:
    using Card = std::shared_ptr<PassiveUpgradeBase>;

    Card attack;
    Card attackPercentage;
    Card magic;
    Card magicPercentage;
    std::vector<Card> attackSpeedPercentage;
    Card criticalRate;
    std::vector<Card> criticalDamage;
    Card finalDamagePercentage;
    Card fairyDamage;
    Card fairyDamagePercentage;
    Card lightningDamage;
    Card lightningDamagePercentage;
    Card windDamage;
    Card windDamagePercentage;
    Card iceDamage;
    Card iceDamagePercentage;
    Card poisonDamage;
    Card poisonDamagePercentage;
    Card fireDamage;
    Card fireDamagePercentage;

    std::int32_t Attack() const override { return Whole(attack); }
    float AttackPercentage() const override { return Fraction(attackPercentage); }
    std::int32_t Magic() const override { return Whole(magic); }
    float MagicPercentage() const override { return Fraction(magicPercentage); }
    float AttackSpeedPercentage() const override { return GetAttributeGroupValueByLevel(attackSpeedPercentage); }
    float CriticalRate() const override { return Fraction(criticalRate); }
    float CriticalDamage() const override { return GetAttributeGroupValueByLevel(criticalDamage); }
    float FinalDamagePercentage() const override { return Fraction(finalDamagePercentage); }
    std::int32_t FairyDamage() const override { return Whole(fairyDamage); }
    float FairyDamagePercentage() const override { return Fraction(fairyDamagePercentage); }
    std::int32_t LightningDamage() const override { return Whole(lightningDamage); }
    float LightningDamagePercentage() const override { return Fraction(lightningDamagePercentage); }
    std::int32_t WindDamage() const override { return Whole(windDamage); }
    float WindDamagePercentage() const override { return Fraction(windDamagePercentage); }
    std::int32_t IceDamage() const override { return Whole(iceDamage); }
    float IceDamagePercentage() const override { return Fraction(iceDamagePercentage); }
    std::int32_t PoisonDamage() const override { return Whole(poisonDamage); }
    float PoisonDamagePercentage() const override { return Fraction(poisonDamagePercentage); }
    std::int32_t FireDamage() const override { return Whole(fireDamage); }
    float FireDamagePercentage() const override { return Fraction(fireDamagePercentage); }

    // The float sum, in list order, of bonus × level over the cards.
    static float GetAttributeGroupValueByLevel(const std::vector<Card>& attributeGroup);

    // Every card the model reads, in field order, unset ones left out (a card listed twice comes twice).
    std::vector<Card> Cards() const;

private:
    static float Fraction(const Card& card) { return card ? card->AttributeValueByLevel() : 0.0f; }
    // Truncated toward zero.
    static std::int32_t Whole(const Card& card);
};

}  // namespace Tarvix::PassiveUpgrade::Model
