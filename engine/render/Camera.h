#pragma once

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine::core {
class World;
}

namespace engine::render {

// A camera at its transform's placement (scale ignored), looking along the transform's forward (+z),
// y up, left-handed. Camera space is the transform's frame: x right, y up, z forward.
//
// Viewport points run from (0, 0) at the bottom-left to (1, 1) at the top-right of the screen; screen
// points from (0, 0) to (pixelWidth, pixelHeight) in pixels. In both, z is the distance in front of the
// camera along its forward axis. The screen is the world's screen().
class Camera : public engine::core::Component {
public:
    using Vector3 = engine::math::Vector3;
    using Matrix4x4 = engine::math::Matrix4x4;
    using Ray = engine::math::Ray;

    static constexpr const char* MAIN_CAMERA_TAG = "MainCamera";

    bool orthographic = true;
    // Half the view height, in world units.
    float orthographicSize = 5.0f;
    // Vertical view angle in degrees, when not orthographic.
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;

    // The first enabled camera on an active object tagged "MainCamera" in the world's loaded scenes
    // (scene order, then creation order), or null. Picked from the world's cameras, which every camera
    // joins when it is added to an object: the cost does not grow with the rest of the world.
    static Camera* main(engine::core::World& world);

    // Engine side: joins its world's cameras.
    void OnAttached() final;

    int pixelWidth() const;
    int pixelHeight() const;
    // Width over height of the screen; 1 for a screen without height.
    float aspect() const;

    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    // A ray from the near clip plane through the point (its z is ignored): along forward when
    // orthographic, away from the camera's position in perspective.
    Ray ViewportPointToRay(Vector3 viewport) const;
    Ray ScreenPointToRay(Vector3 screen) const;

    // World to camera space (the inverse of the placement without scale).
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const;
    // Camera space to clip space: x and y in [-1, 1] across the view, z from -1 at the near plane
    // to 1 at the far plane.
    Matrix4x4 projectionMatrix() const;

private:
    // Half width and height of the view at `distance` in front of the camera.
    void HalfExtentsAt(float distance, float& halfWidth, float& halfHeight) const;
};

}  // namespace engine::render
