#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace Tarvix::Cameras::Controller {

// Moves the game's one orthographic camera between the close menu framing and the wide gameplay
// framing that shows the whole road. A framing is a marker in the scene (position and rotation) and an
// orthographic size; the moves are tweens with the library's default easing.
class CameraManager : public engine::core::Component {
public:
    static constexpr float ANIMATION_SECONDS = 2.0f;
    // The size settles this much after the position and rotation.
    static constexpr float SIZE_EXTRA_SECONDS = 0.5f;

    engine::core::Ref<engine::core::Transform> gameplayCamera;
    float gameplayProjectionSize = 8.241f;
    engine::core::Ref<engine::core::Transform> menuCamera;
    float menuProjectionSize = 2.28f;
    // The scene's main camera when the component is created, unless set before.
    engine::core::Ref<engine::render::Camera> mainCamera;

    void PlayGameplayCameraAnimation();
    void PlayMenuCameraAnimation();
    // The camera at the menu framing at once: no tween of it is left to move it away again.
    void SetCameraMenuPosition();
    void InterpolateCameraToTransform(const engine::core::Transform& targetTransform, float orthographicSize,
                                      float duration);
    // Stops the camera's movement and rotation tweens; a change of its size runs on.
    void CheckIfIsTweeningAndKill();

    void RemapReferences(const engine::core::ReferenceMap& map) override;

protected:
    void Awake() override;

private:
    engine::render::Camera* CameraOrLog(const char* operation) const;
};

}  // namespace Tarvix::Cameras::Controller
