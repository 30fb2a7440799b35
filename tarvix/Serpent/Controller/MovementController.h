#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/path/EndOfPathInstruction.h"
#include "engine/path/PathCreator.h"
#include "engine/path/VertexPath.h"

namespace Tarvix::Serpent::Controller {

// Puts a body part on the road at a distance: at a fixed height, turned along the road about the vertical
// only, and stretched along its length where the road bends sharply.
class MovementController : public engine::core::Component {
public:
    // Half the stretch of road over which the bend is measured.
    static constexpr float BEND_SAMPLE_OFFSET = 0.3f;
    // A turn above this many degrees over the measured stretch stretches the body part.
    static constexpr float DEFORM_ANGLE_THRESHOLD = 10.0f;
    static constexpr float DEFORMED_LENGTH_SCALE = 1.2f;

    // Replaced by the scene's road when the component is created.
    engine::core::Ref<engine::path::PathCreator> pathComponent;
    engine::path::EndOfPathInstruction endOfPathInstruction = engine::path::EndOfPathInstruction::Loop;
    float heightFromGround = 0.5f;
    bool canDeform = true;

    void UpdatePosition(float distanceTravaled);

protected:
    // Takes the road from the scene's path holder; without one, logs an error and deactivates the object.
    void Awake() override;

private:
    // Where on the road the last placement was found: the next searches start there.
    engine::path::VertexPath::PlacementHints roadSpans;
};

}  // namespace Tarvix::Serpent::Controller
