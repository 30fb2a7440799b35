#include "app/tools/DefaultRoadBounds.h"

#include "app/scenes/GameScene.h"
#include "engine/core/World.h"

namespace Tarvix::App {

namespace {

struct Field {
    engine::math::Vector3 min, max;
};

// Builds the game scene headless and reads the spawn rectangle it measures from its camera.
Field MeasureGameSceneField() {
    engine::core::World world;
    GameScene scene = GameScene::Build(world);
    scene.MeasureField();
    return {scene.minBound->transform().position(), scene.maxBound->transform().position()};
}

const Field& GameSceneField() {
    static const Field field = MeasureGameSceneField();
    return field;
}

}  // namespace

engine::math::Vector3 DefaultRoadBounds::Min() { return GameSceneField().min; }
engine::math::Vector3 DefaultRoadBounds::Max() { return GameSceneField().max; }

}  // namespace Tarvix::App
