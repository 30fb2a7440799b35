#pragma once

#include <cstddef>

#include "engine/core/Event.h"

namespace Kestrune::Health::Model {

// Current and maximum health. It dies once, when health drops to 0 or below, and ignores every later
// damage, heal and death request, so OnDie is raised at most once.
class HealthModel {
public:
    engine::core::Event<int> OnTakeDamage;
    engine::core::Event<int> OnHeal;
    engine::core::Event<int> OnHealthChanged;
    engine::core::Event<> OnDie;

    explicit HealthModel(int maxHealth);

    int Health() const { return health; }
    int MaxHealth() const { return maxHealth; }
    bool IsDead() const { return health <= 0; }

    // Health may become negative; raises OnHealthChanged, OnTakeDamage, then OnDie when it dies.
    void TakeDamage(int damage);
    // Capped at MaxHealth; OnHeal carries the requested amount, also when the cap cut it.
    void Heal(int amount);
    void Die();

private:
    void SetHealth(int value);
    // Raises OnDie unless it has been raised already: a handler of this change may have dealt the killing
    // blow itself, inside the call that is still running.
    void AnnounceDeath();

    static constexpr std::size_t LISTENER_ROOM = 2;
    int health = 0;
    int maxHealth = 0;
    bool deathAnnounced = false;
};

}  // namespace Kestrune::Health::Model
