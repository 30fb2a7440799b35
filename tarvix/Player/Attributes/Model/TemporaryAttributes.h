#pragma once

#include <memory>
#include <vector>

#include "kestrune/CardSelection/Interface/ICardContent.h"
#include "kestrune/Utilities/SceneSingleton.h"
#include "tarvix/Player/Attributes/Interface/ITemporaryAttributes.h"
#include "tarvix/Player/Attributes/Model/AttributeBase.h"

namespace Tarvix::Player::Attributes::Model {

// The scene's in-run attributes: attack speed, critical rate and critical damage, each an attribute card
// levelled during one stage and back at its base value at every stage start. An unset attribute reads 0
// and is not offered.
class TemporaryAttributes : public Kestrune::Utilities::SceneSingleton<TemporaryAttributes>,
                            public Interface::ITemporaryAttributes {
public:
    using ICardContent = Kestrune::CardSelection::Interface::ICardContent;

    std::shared_ptr<AttributeBase> criticalRate;
    std::shared_ptr<AttributeBase> criticalDamage;
    std::shared_ptr<AttributeBase> attackSpeed;

    TemporaryAttributes() = default;
    // A copy takes the attribute assets; it lists its cards when it wakes.
    TemporaryAttributes(const TemporaryAttributes& other)
        : SceneSingleton(other),
          criticalRate(other.criticalRate),
          criticalDamage(other.criticalDamage),
          attackSpeed(other.attackSpeed) {}

    float AttackSpeedPercentage() const override { return attackSpeed ? attackSpeed->GetValue() : 0.0f; }
    float CriticalRate() const override { return criticalRate ? criticalRate->GetValue() : 0.0f; }
    float CriticalDamage() const override { return criticalDamage ? criticalDamage->GetValue() : 0.0f; }

    // The live list of the attribute cards: attack speed, critical rate, critical damage.
    std::vector<ICardContent*>& GetCards() { return cards; }
    // Levels up the card when it is one of the attributes; anything else is ignored.
    void LevelUpAttribute(ICardContent* cardContent);
    // Every attribute back to level 0.
    void RestartTemporaryAttributes();

protected:
    void Awake() override;
    void Start() override { RestartTemporaryAttributes(); }

private:
    std::vector<ICardContent*> cards;
};

}  // namespace Tarvix::Player::Attributes::Model
