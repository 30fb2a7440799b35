/*
 * Ties a component's lifetime to its PhysicsWorld through two separate links. Attaching sets
 * counted_, which reserves room, while enabling registers the collider and so sets physics_ until
 * it leaves. The geometry queries use neither: they rebuild WorldShape on each call, so they need
 * no registration.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeQueries.h"

namespace engine::physics {

// Both links start null in the copy, so its destructor cannot give back a count it never added.
Collider::Collider(const Collider& other) : Component(other), isTrigger(other.isTrigger) {}

Collider::~Collider() {
    // Normally gone already (OnDisable runs before a component is freed); never leave a dangling entry.
    if (physics_ != nullptr) physics_->Forget(*this);
    if (counted_ != nullptr) counted_->ColliderGone();
}

void Collider::OnAttached() {
    if (!gameObject().scene().runsLifecycle() || world().tearingDown()) return;
    counted_ = &world().System<PhysicsWorld>();
    counted_->ColliderAdded();
}

int Collider::layer() const { return gameObject().layer(); }

Bounds Collider::bounds() const { return ShapeQueries::GetBounds(WorldShape()); }

Collider::Vector3 Collider::ClosestPoint(Vector3 position) const {
    return ShapeQueries::ClosestPoint(WorldShape(), position);
}

bool Collider::Raycast(const engine::math::Ray& ray, RaycastHit& hit, float maxDistance) const {
    RaycastHit h;
    if (!ShapeQueries::Raycast(WorldShape(), ray, maxDistance, h)) return false;
    h.collider = const_cast<Collider*>(this);
    // Written only on success; a miss leaves the caller's hit untouched.
    hit = h;
    return true;
}

void Collider::OnEnable() { world().System<PhysicsWorld>().Register(*this); }

void Collider::OnDisable() {
    if (physics_ != nullptr) physics_->Unregister(*this);
}

}  // namespace engine::physics
