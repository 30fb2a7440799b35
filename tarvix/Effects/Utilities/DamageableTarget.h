#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "tarvix/Player/Damage/Interface/IDamageable.h"

namespace Tarvix::Effects::Utilities {

// A damageable held by an effect: the interface, and a weak handle to the component behind it, so that a
// target destroyed while the effect runs reads as gone instead of being followed.
class DamageableTarget {
public:
    using IDamageable = Player::Damage::Interface::IDamageable;

    DamageableTarget() = default;
    explicit DamageableTarget(IDamageable* damageable) { Reset(damageable); }

    // The damageable on the collider's own object, if any.
    static DamageableTarget On(const engine::physics::Collider& collider) {
        return DamageableTarget(collider.gameObject().GetComponent<IDamageable>());
    }

    void Reset(IDamageable* damageable = nullptr) {
        auto* component = dynamic_cast<engine::core::Component*>(damageable);
        owner.Reset(component);
        target = component != nullptr ? damageable : nullptr;
    }

    // Null once the component is gone or on its way out at the end of this frame.
    IDamageable* Get() const {
        engine::core::Component* component = owner.get();
        if (component == nullptr || component->IsDestroyPending() || component->gameObject().IsDestroyPending())
            return nullptr;
        return target;
    }
    explicit operator bool() const { return Get() != nullptr; }
    // Whether the component behind it still exists, even if it goes at the end of this frame.
    bool Holds() const { return owner.get() != nullptr; }
    // The same target, alive or not (two gone ones are equal).
    bool operator==(const DamageableTarget& other) const { return owner == other.owner; }

private:
    engine::core::Ref<engine::core::Component> owner;
    IDamageable* target = nullptr;
};

}  // namespace Tarvix::Effects::Utilities
