#pragma once

#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace Tarvix::Player::Model {

// The player character's state: dead, on the menu, and where it looks.
class PlayerModel {
public:
    bool IsDead = false;
    bool IsOnMenu = false;
    // The last touched ground point.
    engine::math::Vector3 LastPosition = engine::math::Vector3::zero();

    // Neither dead nor on the menu.
    bool CanTriggerAnimation() const { return !IsDead && !IsOnMenu; }
    engine::math::Vector3 LookAtPosition() const { return lookAtPosition; }
    // The last touched point at the transform's own height, so the character turns about the vertical only.
    void SetLookAtPosition(const engine::core::Transform& transform) {
        lookAtPosition = {LastPosition.x, transform.position().y, LastPosition.z};
    }

private:
    engine::math::Vector3 lookAtPosition = engine::math::Vector3::zero();
};

}  // namespace Tarvix::Player::Model
