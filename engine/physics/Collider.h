#pragma once

#include "engine/core/Component.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/RaycastHit.h"

namespace engine::physics {

class PhysicsWorld;

// Base of the collider components. A collider takes part in physics while it is enabled on an active
// object: it joins its world's PhysicsWorld when enabled and leaves it when disabled, deactivated or
// destroyed, sending at that moment the trigger exits of everything it was overlapping.
// Its placement follows the transform: position, rotation and lossy scale.
class Collider : public engine::core::Component {
public:
    using Vector3 = engine::math::Vector3;

    // Reports overlaps as trigger messages instead of being solid.
    bool isTrigger = false;

    ~Collider() override;

    // The object's physics layer.
    int layer() const;
    // World-space box around the collider.
    Bounds bounds() const;
    // The point of the collider nearest to `position` (world space); `position` when it is inside.
    Vector3 ClosestPoint(Vector3 position) const;
    // This collider alone, whatever its layer and trigger flag.
    bool Raycast(const engine::math::Ray& ray, RaycastHit& hit, float maxDistance) const;

    // The collider's solid in world space at the transform's current placement.
    virtual ColliderShape WorldShape() const = 0;

    // Engine side: physics keeps room for every collider of its world, so that one joining (switched
    // on) never makes its lists grow.
    void OnAttached() override;

protected:
    Collider() = default;
    // A copy carries the settings; it joins physics when it is enabled itself.
    Collider(const Collider& other);

    void OnEnable() final;
    void OnDisable() final;

private:
    // The physics world it is registered with, while it is.
    PhysicsWorld* physics_ = nullptr;
    // The physics world that keeps room for it.
    PhysicsWorld* counted_ = nullptr;

    friend class PhysicsWorld;
};

}  // namespace engine::physics
