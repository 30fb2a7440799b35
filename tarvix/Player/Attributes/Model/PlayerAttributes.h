/*
 * Answers every permanent combat number by asking a shared source at the moment of the call, and
 * stores no number of its own. The class implements the attribute interface and also holds a
 * pointer to another implementation of it, so callers use one interface whether or not a source is
 * set. With no source each getter gives 0, which leaves a flat addition unchanged and makes a
 * factor of 1 + value equal to 1. The source is held as const, so nothing here can change it.
 */
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "tarvix/Player/Attributes/Interface/IPlayerAttributes.h"

namespace Tarvix::Player::Attributes::Model {

// The player character's permanent attributes: every one is read from the passive upgrades as they are
// bought (there are no base values on the character), so a purchase counts on the next hit. Without
// upgrades set every attribute is 0.
class PlayerAttributes : public engine::core::Component, public Interface::IPlayerAttributes {
public:
    // The passive upgrade model, set in the scene.
    std::shared_ptr<const Interface::IPlayerAttributes> bonusAttributes;

    // Leaves the source null, so the getters give 0 until bonusAttributes is assigned.
    PlayerAttributes() = default;
    // Shares ownership of the source, which therefore lives at least as long as this component
    // refers to it; null is accepted and reads as no bonuses. The source must not lead back to
    // this object, or a getter would call itself without end.
    explicit PlayerAttributes(std::shared_ptr<const Interface::IPlayerAttributes> bonus) : bonusAttributes(std::move(bonus)) {}

    // The null test is repeated in each getter because the public pointer may be set or cleared
    // between two calls.
    std::int32_t Attack() const override { return bonusAttributes ? bonusAttributes->Attack() : 0; }
    float AttackPercentage() const override { return bonusAttributes ? bonusAttributes->AttackPercentage() : 0.0f; }
    std::int32_t Magic() const override { return bonusAttributes ? bonusAttributes->Magic() : 0; }
    float MagicPercentage() const override { return bonusAttributes ? bonusAttributes->MagicPercentage() : 0.0f; }
    float AttackSpeedPercentage() const override {
        return bonusAttributes ? bonusAttributes->AttackSpeedPercentage() : 0.0f;
    }
    float CriticalRate() const override { return bonusAttributes ? bonusAttributes->CriticalRate() : 0.0f; }
    float CriticalDamage() const override { return bonusAttributes ? bonusAttributes->CriticalDamage() : 0.0f; }
    float FinalDamagePercentage() const override {
        return bonusAttributes ? bonusAttributes->FinalDamagePercentage() : 0.0f;
    }
    std::int32_t FairyDamage() const override { return bonusAttributes ? bonusAttributes->FairyDamage() : 0; }
    float FairyDamagePercentage() const override {
        return bonusAttributes ? bonusAttributes->FairyDamagePercentage() : 0.0f;
    }
    std::int32_t LightningDamage() const override { return bonusAttributes ? bonusAttributes->LightningDamage() : 0; }
    float LightningDamagePercentage() const override {
        return bonusAttributes ? bonusAttributes->LightningDamagePercentage() : 0.0f;
    }
    std::int32_t WindDamage() const override { return bonusAttributes ? bonusAttributes->WindDamage() : 0; }
    float WindDamagePercentage() const override {
        return bonusAttributes ? bonusAttributes->WindDamagePercentage() : 0.0f;
    }
    std::int32_t IceDamage() const override { return bonusAttributes ? bonusAttributes->IceDamage() : 0; }
    float IceDamagePercentage() const override { return bonusAttributes ? bonusAttributes->IceDamagePercentage() : 0.0f; }
    std::int32_t PoisonDamage() const override { return bonusAttributes ? bonusAttributes->PoisonDamage() : 0; }
    float PoisonDamagePercentage() const override {
        return bonusAttributes ? bonusAttributes->PoisonDamagePercentage() : 0.0f;
    }
    std::int32_t FireDamage() const override { return bonusAttributes ? bonusAttributes->FireDamage() : 0; }
    float FireDamagePercentage() const override {
        return bonusAttributes ? bonusAttributes->FireDamagePercentage() : 0.0f;
    }
};

}  // namespace Tarvix::Player::Attributes::Model
