/*
 * Gathers the attribute assets that are set into a card list on waking, and resets their levels
 * through that list.
 */
#include "tarvix/Player/Attributes/Model/TemporaryAttributes.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Tarvix::Player::Attributes::Model {

void TemporaryAttributes::Awake() {
    SceneSingleton::Awake();
    // Emptied first, so that waking again would not list a card twice.
    cards.clear();
    for (const std::shared_ptr<AttributeBase>* attribute : {&attackSpeed, &criticalRate, &criticalDamage}) {
        // The list holds bare pointers; the shared pointer fields keep the cards alive.
        if (*attribute) cards.push_back(attribute->get());
        else engine::core::Log::Error("An in-run attribute is not set on {}.", gameObject().name());
    }
}

void TemporaryAttributes::LevelUpAttribute(ICardContent* cardContent) {
    if (auto* attribute = dynamic_cast<AttributeBase*>(cardContent)) attribute->LevelUp();
}

void TemporaryAttributes::RestartTemporaryAttributes() {
    for (ICardContent* card : cards)
        if (auto* attribute = dynamic_cast<AttributeBase*>(card)) attribute->ResetLevel();
}

}  // namespace Tarvix::Player::Attributes::Model
