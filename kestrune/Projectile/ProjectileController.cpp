#include "kestrune/Projectile/ProjectileController.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "kestrune/Utilities/Validation.h"

namespace Kestrune::Projectile {

void ProjectileController::Awake() { collider.Reset(GetComponent<engine::physics::Collider>()); }

void ProjectileController::Start() {
    try {
        Utilities::Validation::ValidateNotNull(config.get());
    } catch (const std::runtime_error& error) {
        // A throw would stop the whole frame; this projectile alone stops.
        engine::core::Log::Error("{}", error.what());
        SetEnabled(false);
    }
}

void ProjectileController::ResetProjectile() {
    lifeTime = config ? config->lifeTime : 0.0f;
    if (engine::physics::Collider* c = collider.get()) c->SetEnabled(true);
}

void ProjectileController::Update() {
    if (!config) return;
    float dt = time().deltaTime;
    engine::core::Transform& t = transform();
    t.Translate(t.forward() * (config->speed * dt));
    lifeTime -= dt;
    if (lifeTime <= 0.0f) finishEvent.Invoke();
}

void ProjectileController::OnTriggerEnter(engine::physics::Collider& other) {
    // Projectiles pass through one another and through whatever shares their layer.
    if (other.gameObject().layer() == gameObject().layer()) return;
    // Switched off first: whatever the hit sets off cannot make it report a second hit before its next launch.
    if (engine::physics::Collider* c = collider.get()) {
        if (!c->enabled()) return;
        c->SetEnabled(false);
    }
    hitEvent.Invoke(other);
    finishEvent.Invoke();
}

}  // namespace Kestrune::Projectile
