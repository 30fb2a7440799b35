#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Tarvix::Player::Utilities {

// A held interface. When a scene component implements it, the component is held weakly and the interface
// reads as null once the component is gone; anything else (a plain object) must outlive the holder.
template <typename I>
class InterfaceRef {
public:
    InterfaceRef() = default;
    InterfaceRef(const I* target) { Reset(target); }

    void Reset(const I* target = nullptr) {
        value = target;
        const auto* component = dynamic_cast<const engine::core::Component*>(target);
        isComponent = component != nullptr;
        owner.Reset(const_cast<engine::core::Component*>(component));
    }

    const I* get() const {
        if (isComponent && !owner) return nullptr;
        return value;
    }
    explicit operator bool() const { return get() != nullptr; }

private:
    const I* value = nullptr;
    bool isComponent = false;
    engine::core::Ref<engine::core::Component> owner;
};

}  // namespace Tarvix::Player::Utilities
