#include "kestrune/Health/Model/HealthModel.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Kestrune::Health::Model {

namespace {

// Sums in 64 bits and saturates, so extreme hits or heals cannot overflow the counter.
int SaturatedSum(int a, std::int64_t b) {
    std::int64_t sum = static_cast<std::int64_t>(a) + b;
    sum = std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    return static_cast<int>(sum);
}

}  // namespace

HealthModel::HealthModel(int maxHealth) : maxHealth(maxHealth) {
    // A health bar taken from its pool listens to these once the health shows; the room is taken now.
    OnTakeDamage.Reserve(LISTENER_ROOM);
    OnHeal.Reserve(LISTENER_ROOM);
    SetHealth(maxHealth);
}

void HealthModel::SetHealth(int value) {
    health = value;
    OnHealthChanged.Invoke(health);
}

void HealthModel::TakeDamage(int damage) {
    if (IsDead()) return;
    SetHealth(SaturatedSum(health, -static_cast<std::int64_t>(damage)));
    OnTakeDamage.Invoke(damage);
    if (IsDead()) AnnounceDeath();
}

void HealthModel::Heal(int amount) {
    if (IsDead()) return;
    SetHealth(std::min(SaturatedSum(health, amount), maxHealth));
    OnHeal.Invoke(amount);
}

void HealthModel::Die() {
    if (IsDead()) return;
    SetHealth(0);
    AnnounceDeath();
}

void HealthModel::AnnounceDeath() {
    if (deathAnnounced) return;
    deathAnnounced = true;
    OnDie.Invoke();
}

}  // namespace Kestrune::Health::Model
