/*
 * Projects two opposite corners of the camera's view onto the scene's colliders and sets markers
 * there. InitializeScreenBounds, run from Start, takes each corner through GetScreenPosition and
 * then GetBoundPosition. The two static helpers look the camera up again on each call and can be
 * used on their own.
 */
#include "kestrune/PathGenerator/Controller/ScreenBounds.h"

#include "engine/core/Log.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"

namespace Kestrune::PathGenerator::Controller {

using engine::math::Vector3;

void ScreenBounds::InitializeScreenBounds() {
    if (!MinBound || !MaxBound) {
        engine::core::Log::Warning("MinBounds or MaxBounds not set.");
        return;
    }
    engine::core::World& w = world();
    // Checked up front because the helpers answer a missing camera with zero, which would move the
    // markers to the origin.
    if (engine::render::Camera::main(w) == nullptr) {
        engine::core::Log::Error("Main Camera is not assigned.");
        return;
    }
    Vector3 bottomLeft = GetScreenPosition(w, 0.0f, 0.0f);
    Vector3 topRight = GetScreenPosition(w, 1.0f, 1.0f);
    // The optional limit markers get the corner points without padding.
    if (MaxScreenLimit) MaxScreenLimit->transform().SetPosition(GetBoundPosition(w, topRight));
    if (MinScreenLimit) MinScreenLimit->transform().SetPosition(GetBoundPosition(w, bottomLeft));
    MinBound->transform().SetPosition(GetBoundPosition(w, bottomLeft));
    MaxBound->transform().SetPosition(GetBoundPosition(w, topRight));
    // For unrotated markers and a padding of 1.2, corners at (-5, 0, -8) and (5, 0, 8) become
    // (-3.8, 0, -6.8) and (3.8, 0, 6.8). TopOffset then adds 0.1 along z to the second, giving
    // 6.9.
    MinBound->transform().Translate({BoundsPadding, 0.0f, BoundsPadding});
    MaxBound->transform().Translate({-BoundsPadding, 0.0f, -BoundsPadding});
    MaxBound->transform().Translate({0.0f, 0.0f, TopOffset});
}

Vector3 ScreenBounds::GetScreenPosition(engine::core::World& world, float x, float y) {
    engine::render::Camera* camera = engine::render::Camera::main(world);
    if (camera == nullptr) return Vector3::zero();
    return camera->ViewportToWorldPoint({x, y, camera->nearClipPlane});
}

Vector3 ScreenBounds::GetBoundPosition(engine::core::World& world, Vector3 screenPosition) {
    engine::render::Camera* camera = engine::render::Camera::main(world);
    if (camera == nullptr) return Vector3::zero();
    engine::physics::RaycastHit hit;
    if (world.System<engine::physics::PhysicsWorld>().Raycast({screenPosition, camera->transform().forward()}, hit))
        return hit.point;
    // A corner whose ray meets no collider thus starts from the origin, and the padding is applied
    // from there.
    return Vector3::zero();
}

void ScreenBounds::RemapReferences(const engine::core::ReferenceMap& map) {
    for (GameObjectRef* r : {&MaxBound, &MinBound, &MaxScreenLimit, &MinScreenLimit}) map.Remap(*r);
}

}  // namespace Kestrune::PathGenerator::Controller
