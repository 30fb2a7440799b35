/*
 * Redraws a two-point line every frame: Start fixes the near point, and Update casts a ray forward
 * and moves the far point to the hit distance.
 */
#include "tarvix/Player/View/LineView.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace Tarvix::Player::View {

void LineView::Awake() { lineRenderer.Reset(GetComponent<engine::render::LineRenderer>()); }

// The near point is written only here, so a later change of heightFromGround moves just the far
// end.
void LineView::Start() {
    if (engine::render::LineRenderer* line = lineRenderer.get()) line->SetPosition(0, {0.0f, heightFromGround, 0.0f});
}

void LineView::Update() {
    engine::render::LineRenderer* line = lineRenderer.get();
    if (line == nullptr) return;
    engine::core::Transform& t = transform();
    engine::physics::RaycastHit hit;
    bool hitSomething = world().System<engine::physics::PhysicsWorld>().Raycast(
        engine::math::Ray(t.position(), t.forward()), hit, defaultLength, engine::physics::LayerMask::AllLayers,
        engine::physics::QueryTriggerInteraction::Ignore);
    // On a miss the line has full length and targetPosition keeps the previous hit.
    float length = defaultLength;
    if (hitSomething) {
        targetPosition = hit.point;
        length = hit.distance;
    }
    // A hit 12.5 away gives (0, 0.04, 12.5), which lies ahead only if the renderer uses local
    // space.
    line->SetPosition(1, {0.0f, heightFromGround, length});
}

}  // namespace Tarvix::Player::View
