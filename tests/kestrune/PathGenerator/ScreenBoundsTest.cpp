/*
 * Checks how ScreenBounds projects the corners of the camera's view onto the ground and moves four
 * marker objects there: two at the visible limits and two inset from them. The fixture builds a
 * camera, a ground box and the markers with sizes that give round numbers. The component measures
 * on the first loop step, or when InitializeScreenBounds is called directly.
 */
#include "kestrune/PathGenerator/Controller/ScreenBounds.h"

#include <gtest/gtest.h>

#include "engine/core/FrameLoop.h"
#include "engine/core/LogCapture.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"

using namespace engine::core;
using engine::math::Quaternion;
using engine::math::Vector3;
using Kestrune::PathGenerator::Controller::ScreenBounds;

namespace {

class ScreenBoundsScene : public testing::Test {
protected:
    World world;
    FrameLoop loop{world};
    GameObject& cameraObject = world.CreateGameObject("Main Camera");
    GameObject& ground = world.CreateGameObject("Ground");
    GameObject& minBound = world.CreateGameObject("MinBound");
    GameObject& maxBound = world.CreateGameObject("MaxBound");
    GameObject& minLimit = world.CreateGameObject("MinScreenLimit");
    GameObject& maxLimit = world.CreateGameObject("MaxScreenLimit");

    void SetUp() override {
        // A camera looking straight down that shows ground x -4..4 and z -7..7.
        world.screen().SetResolution(800, 1400);
        // The component finds its camera by this tag; the last test removes it and expects an
        // error.
        cameraObject.SetTag("MainCamera");
        cameraObject.transform().SetPosition({0, 20, 0});
        cameraObject.transform().SetRotation(Quaternion::Euler(90, 0, 0));
        auto& camera = cameraObject.AddComponent<engine::render::Camera>();
        camera.orthographic = true;
        // Half the visible height is 7, so half the width is 7 * 800 / 1400 = 4.
        camera.orthographicSize = 7.0f;
        auto& box = ground.AddComponent<engine::physics::BoxCollider>();
        box.size = {100, 0.2f, 100};
        // The box is 0.2 thick, so centring it at -0.1 puts its top face at y = 0, the height
        // expected of the markers.
        ground.transform().SetPosition({0, -0.1f, 0});
    }

    ScreenBounds& AddBounds() {
        auto& b = world.CreateGameObject("Screen Bounds").AddComponent<ScreenBounds>();
        b.MinBound = Ref<GameObject>(minBound);
        b.MaxBound = Ref<GameObject>(maxBound);
        b.MinScreenLimit = Ref<GameObject>(minLimit);
        b.MaxScreenLimit = Ref<GameObject>(maxLimit);
        return b;
    }
};

void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(ScreenBoundsScene, InsetsTheVisibleGroundByThePaddingAndRaisesTheTop) {
    AddBounds();
    loop.Step();  // measured when the component starts
    ExpectNear(minLimit.transform().position(), {-4, 0, -7});
    ExpectNear(maxLimit.transform().position(), {4, 0, 7});
    // The inset is 1.2 per side: -4 + 1.2 = -2.8 and -7 + 1.2 = -5.8. The top edge gets 0.1 back:
    // 7 - 1.2 + 0.1 = 5.9.
    ExpectNear(minBound.transform().position(), {-2.8f, 0, -5.8f});
    ExpectNear(maxBound.transform().position(), {2.8f, 0, 5.9f});
}

TEST_F(ScreenBoundsScene, CornerThatMissesTheGroundGoesToTheOrigin) {
    ground.SetActive(false);
    AddBounds();
    loop.Step();
    ExpectNear(minLimit.transform().position(), {0, 0, 0});
    // The inset is still applied to the origin, so the minimum lies above the maximum here: 1.2
    // against -1.2, and -1.2 + 0.1 = -1.1 in z.
    ExpectNear(minBound.transform().position(), {1.2f, 0, 1.2f});
    ExpectNear(maxBound.transform().position(), {-1.2f, 0, -1.1f});
}

TEST_F(ScreenBoundsScene, MissingMarkersOrCameraAreReportedAndNothingMoves) {
    LogCapture log;
    auto& b = AddBounds();
    b.MinBound = {};
    b.InitializeScreenBounds();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "MinBounds or MaxBounds not set."));
    b.MinBound = Ref<GameObject>(minBound);
    cameraObject.SetTag("Untagged");
    // A position no measurement in this scene would produce, so finding it unchanged shows that
    // nothing was written.
    minBound.transform().SetPosition({9, 9, 9});
    b.InitializeScreenBounds();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Main Camera is not assigned."));
    ExpectNear(minBound.transform().position(), {9, 9, 9});
}

}  // namespace
