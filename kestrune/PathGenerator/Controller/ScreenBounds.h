#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine::core {
class World;
}

namespace Kestrune::PathGenerator::Controller {

// Measures the part of the ground the main camera shows and places the field's markers: the screen
// corners' ground points, and the spawn rectangle inset by the padding and raised at the top.
class ScreenBounds : public engine::core::Component {
public:
    using GameObjectRef = engine::core::Ref<engine::core::GameObject>;

    GameObjectRef MaxBound;
    GameObjectRef MinBound;
    GameObjectRef MaxScreenLimit;
    GameObjectRef MinScreenLimit;
    float BoundsPadding = 1.2f;
    float TopOffset = 0.1f;

    void InitializeScreenBounds();
    // The world point of the main camera's viewport point (x, y) at its near clip plane. The camera is
    // looked up in `world` (there is no global camera).
    static engine::math::Vector3 GetScreenPosition(engine::core::World& world, float x, float y);
    // Where a ray from the point along the main camera's forward first hits a collider; zero when nothing.
    static engine::math::Vector3 GetBoundPosition(engine::core::World& world, engine::math::Vector3 screenPosition);

    void RemapReferences(const engine::core::ReferenceMap& map) override;

protected:
    void Start() override { InitializeScreenBounds(); }
};

}  // namespace Kestrune::PathGenerator::Controller
