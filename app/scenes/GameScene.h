#pragma once

#include "engine/core/Ref.h"
#include "engine/path/PathCreator.h"
#include "engine/render/Camera.h"
#include "kestrune/PathGenerator/Controller/PathGeneratorController.h"
#include "kestrune/PathGenerator/Controller/ScreenBounds.h"

namespace engine::core {
class World;
}

namespace Tarvix::App {

// The game scene, assembled as an editor would wire it: the camera at its gameplay framing, the ground
// it looks at, the field markers measured from them, and the road generator with its path component.
class GameScene {
public:
    // The gameplay framing: straight down on the field, wide enough for the whole road.
    static constexpr float GAMEPLAY_ORTHOGRAPHIC_SIZE = 8.241f;
    static constexpr float CAMERA_HEIGHT = 20.0f;

    engine::core::Ref<engine::render::Camera> camera;
    engine::core::Ref<engine::core::GameObject> ground;
    engine::core::Ref<Kestrune::PathGenerator::Controller::ScreenBounds> screenBounds;
    engine::core::Ref<Kestrune::PathGenerator::Controller::PathGeneratorController> pathGenerator;
    engine::core::Ref<engine::path::PathCreator> pathComponent;
    engine::core::Ref<engine::core::GameObject> minBound;
    engine::core::Ref<engine::core::GameObject> maxBound;
    engine::core::Ref<engine::core::GameObject> startPoint;
    engine::core::Ref<engine::core::GameObject> endPoint;

    // Builds the scene into the world's main scene. The field is measured when the scene starts
    // (its first frame); call MeasureField() to do it at once.
    static GameScene Build(engine::core::World& world);
    void MeasureField();
};

}  // namespace Tarvix::App
