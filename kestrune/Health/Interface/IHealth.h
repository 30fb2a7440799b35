#pragma once

#include "engine/core/Event.h"

namespace Kestrune::Health::Interface {

// An integer health counter with change events. Subscribe and unsubscribe through the events.
class IHealth {
public:
    virtual ~IHealth() = default;

    virtual engine::core::Event<>& OnDie() = 0;
    virtual engine::core::Event<int>& OnTakeDamage() = 0;
    virtual engine::core::Event<int>& OnHeal() = 0;
    virtual int Health() const = 0;
    virtual int MaxHealth() const = 0;
    virtual void TakeDamage(int damage) = 0;
    virtual void Heal(int amount) = 0;
    virtual void Die() = 0;
};

}  // namespace Kestrune::Health::Interface
