/*
 * Tests how the camera manager brings the main camera to a gameplay or a menu marker, by animation
 * or at once. The fixture builds the camera, both markers and the manager in a world of its own; a
 * test calls the manager, runs simulated seconds and compares the camera with a marker. Each test
 * that moves the camera steps the loop once beforehand.
 */
#include "tarvix/Cameras/Controller/CameraManager.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/FrameLoop.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"

namespace Tarvix::Cameras::Test {
namespace {

using Controller::CameraManager;
using engine::math::Quaternion;
using engine::math::Vector3;

class CameraManagerTest : public testing::Test {
protected:
    static constexpr float DT = engine::core::FrameLoop::FIXED_DELTA;
    static constexpr Vector3 GAMEPLAY_POSITION{0.0f, 20.0f, 0.0f};
    static constexpr Vector3 MENU_POSITION{0.0f, 4.0f, -6.0f};
    const Quaternion gameplayRotation = Quaternion::Euler(80.0f, 10.0f, 0.0f);
    // From a yaw of 10 the short way to 350 is 20 degrees back through 0, which lets a test tell
    // it from the long way of 340.
    const Quaternion menuRotation = Quaternion::Euler(50.0f, 350.0f, 0.0f);

    // These members are initialised in the order they are declared, so keep it: the objects need
    // the world, the markers need the rotations above, and the manager needs both markers. The
    // camera also comes before the manager that has to find it.
    engine::core::World world;
    engine::core::FrameLoop loop{world};
    engine::render::Camera& camera = MakeCamera();
    engine::core::Transform& gameplayMarker = Marker("Gameplay Camera", GAMEPLAY_POSITION, gameplayRotation);
    engine::core::Transform& menuMarker = Marker("Menu Camera", MENU_POSITION, menuRotation);
    CameraManager& manager = MakeManager();

    engine::render::Camera& MakeCamera() {
        engine::core::GameObject& o = world.CreateGameObject("Main Camera");
        o.SetTag(engine::render::Camera::MAIN_CAMERA_TAG);
        o.transform().SetPosition(GAMEPLAY_POSITION);
        o.transform().SetRotation(Quaternion::Euler(80.0f, 10.0f, 0.0f));
        auto& c = o.AddComponent<engine::render::Camera>();
        c.orthographicSize = 8.241f;
        return c;
    }
    engine::core::Transform& Marker(const char* name, Vector3 position, Quaternion rotation) {
        engine::core::GameObject& o = world.CreateGameObject(name);
        o.transform().SetPosition(position);
        o.transform().SetRotation(rotation);
        return o.transform();
    }
    CameraManager& MakeManager() {
        auto& m = world.CreateGameObject("Camera Manager").AddComponent<CameraManager>();
        m.gameplayCamera = engine::core::Ref(&gameplayMarker);
        m.menuCamera = engine::core::Ref(&menuMarker);
        return m;
    }

    // Counts simulated time, not real time. The half step makes the loop stop at the frame nearest
    // to the wanted time; without it, rounding in the summed time could add one more frame.
    void RunSeconds(float seconds) {
        const float until = world.time().time + seconds;
        while (world.time().time + DT * 0.5f < until) loop.Step();
    }

    void ExpectAt(const engine::core::Transform& marker, float size) const {
        const Vector3 p = camera.transform().position();
        const Vector3 m = marker.position();
        EXPECT_NEAR(p.x, m.x, 1e-4f);
        EXPECT_NEAR(p.y, m.y, 1e-4f);
        EXPECT_NEAR(p.z, m.z, 1e-4f);
        // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1,
        // and its size alone is compared.
        EXPECT_NEAR(std::abs(Quaternion::Dot(camera.transform().rotation(), marker.rotation())), 1.0f, 1e-5f);
        EXPECT_FLOAT_EQ(camera.orthographicSize, size);
    }
};

TEST_F(CameraManagerTest, TakesTheMainCameraAndTheFramingSizes) {
    EXPECT_EQ(manager.mainCamera.get(), &camera);
    EXPECT_EQ(manager.gameplayProjectionSize, 8.241f);
    EXPECT_EQ(manager.menuProjectionSize, 2.28f);
}

// Position and rotation arrive after 2 s, the size after 2.5 s, all on the default out-quadratic ease.
TEST_F(CameraManagerTest, AnAnimationMovesAndTurnsInTwoSecondsAndSettlesTheSizeHalfASecondLater) {
    loop.Step();
    manager.PlayMenuCameraAnimation();
    RunSeconds(1.0f);
    // Out-quadratic at half time is three quarters of the way.
    EXPECT_NEAR(camera.transform().position().y, 20.0f + (4.0f - 20.0f) * 0.75f, 0.05f);
    // The size takes 2.5 s, so after 1 s it is at 0.4 of its time and 1 - 0.6 * 0.6 = 0.64 of its
    // way, at about 4.43.
    const float halfSizeShare = 1.0f - (1.0f - 1.0f / 2.5f) * (1.0f - 1.0f / 2.5f);
    EXPECT_NEAR(camera.orthographicSize, 8.241f + (2.28f - 8.241f) * halfSizeShare, 0.02f);
    const float yaw = camera.transform().eulerAngles().y;
    // Three quarters of the short way from 10 ends near 355, while the long way would be near 265
    // by now.
    EXPECT_TRUE(yaw < 15.0f || yaw > 345.0f) << "turns the short way through 0, not through 180: " << yaw;

    // Stops one step short of 2 s, where the camera must not have arrived yet. The two steps after
    // it go one step past 2 s, where it must have.
    RunSeconds(1.0f - DT);
    EXPECT_GT(std::abs(camera.transform().position().y - 4.0f), 1e-4f);
    RunSeconds(2.0f * DT);
    EXPECT_NEAR(camera.transform().position().y, 4.0f, 1e-4f);
    EXPECT_GT(camera.orthographicSize, 2.28f + 1e-3f) << "the size is still on its way";
    RunSeconds(0.5f);
    ExpectAt(menuMarker, 2.28f);
}

TEST_F(CameraManagerTest, TwoMenuAnimationsInARowEndAtTheMenuFraming) {
    loop.Step();
    manager.PlayMenuCameraAnimation();
    RunSeconds(0.7f);
    // The first animation still has 1.3 s of movement and 1.8 s of size change left here. The 3 s
    // that follow outlast both it and the new one, so leftovers of either would show.
    manager.PlayMenuCameraAnimation();
    RunSeconds(3.0f);
    ExpectAt(menuMarker, 2.28f);
}

TEST_F(CameraManagerTest, AnAnimationStartedDuringAnotherEndsAtItsOwnFraming) {
    loop.Step();
    manager.PlayGameplayCameraAnimation();
    // Puts the camera at the menu framing, so the next gameplay animation has a real way to go.
    manager.SetCameraMenuPosition();
    manager.PlayGameplayCameraAnimation();
    RunSeconds(1.0f);
    // The gameplay size change would run for another 1.5 s. It must give way, or the two would
    // pull the size in opposite directions.
    manager.PlayMenuCameraAnimation();
    RunSeconds(3.0f);
    ExpectAt(menuMarker, 2.28f);
}

// A snap during a gameplay animation leaves the camera at the menu framing for good: the interrupted
// animation's size change does not carry on.
TEST_F(CameraManagerTest, ASnapToTheMenuFramingStaysThere) {
    loop.Step();
    manager.SetCameraMenuPosition();
    manager.PlayGameplayCameraAnimation();
    RunSeconds(0.5f);
    manager.SetCameraMenuPosition();
    // No frame has run since the snap, so the framing has to be set within the call itself. The
    // check after 3 s then outlasts the 2.5 s of the interrupted animation.
    ExpectAt(menuMarker, 2.28f);
    RunSeconds(3.0f);
    ExpectAt(menuMarker, 2.28f);
}

TEST_F(CameraManagerTest, StoppingTheMovementLetsTheSizeRunOn) {
    loop.Step();
    manager.PlayMenuCameraAnimation();
    RunSeconds(0.5f);
    // Ends the movement only. The position is then compared exactly, as no further step may touch
    // it, while the size must go on shrinking towards 2.28.
    manager.CheckIfIsTweeningAndKill();
    const Vector3 stoppedAt = camera.transform().position();
    const float size = camera.orthographicSize;
    RunSeconds(0.5f);
    EXPECT_EQ(camera.transform().position().y, stoppedAt.y);
    EXPECT_LT(camera.orthographicSize, size);
    // Brings the total to 3 s, past the 2.5 s that the size needs.
    RunSeconds(2.0f);
    EXPECT_FLOAT_EQ(camera.orthographicSize, 2.28f);
}

}  // namespace
}  // namespace Tarvix::Cameras::Test
