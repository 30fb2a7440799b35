#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/LineRenderer.h"

namespace Tarvix::Player::View {

// The aim line: straight ahead of the player character, just above the ground, up to the first solid
// collider in front or defaultLength long.
class LineView : public engine::core::Component {
public:
    float defaultLength = 40.0f;
    float heightFromGround = 0.04f;

    LineView() = default;
    LineView(const LineView& other)
        : Component(other), defaultLength(other.defaultLength), heightFromGround(other.heightFromGround) {}

    // The last point the line stopped at.
    engine::math::Vector3 TargetPosition() const { return targetPosition; }

    void Update() override;

protected:
    void Awake() override;
    void Start() override;

private:
    engine::core::Ref<engine::render::LineRenderer> lineRenderer;
    engine::math::Vector3 targetPosition = engine::math::Vector3::zero();
};

}  // namespace Tarvix::Player::View
