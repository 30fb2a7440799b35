/*
 * Moves the camera to a framing either over time or at once. Both ways look up the camera, stop
 * the tweens on its transform and then set new targets. Position and rotation tweens belong to the
 * transform while the size tween belongs to the camera itself, so stopping one target leaves the
 * other running. The menu snap therefore has to stop both.
 */
#include "tarvix/Cameras/Controller/CameraManager.h"

#include "engine/core/Log.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

namespace Tarvix::Cameras::Controller {

using engine::tween::Tweens;
using engine::tween::TweenManager;

void CameraManager::Awake() {
    // A camera assigned beforehand is kept. The lookup may still find none, so later uses check
    // again.
    if (!mainCamera) mainCamera = engine::core::Ref(engine::render::Camera::main(world()));
}

// Callers must stop on null; the operation name tells the log which call failed.
engine::render::Camera* CameraManager::CameraOrLog(const char* operation) const {
    engine::render::Camera* camera = mainCamera.get();
    if (camera == nullptr) engine::core::Log::Error("CameraManager.{}: there is no camera to move.", operation);
    return camera;
}

void CameraManager::PlayGameplayCameraAnimation() {
    // The marker is tested here because InterpolateCameraToTransform takes a reference and cannot
    // detect a missing one.
    if (!gameplayCamera) {
        engine::core::Log::Error("CameraManager: the gameplay framing has no marker.");
        return;
    }
    InterpolateCameraToTransform(*gameplayCamera, gameplayProjectionSize, ANIMATION_SECONDS);
}

void CameraManager::PlayMenuCameraAnimation() {
    if (!menuCamera) {
        engine::core::Log::Error("CameraManager: the menu framing has no marker.");
        return;
    }
    InterpolateCameraToTransform(*menuCamera, menuProjectionSize, ANIMATION_SECONDS);
}

void CameraManager::SetCameraMenuPosition() {
    engine::render::Camera* camera = CameraOrLog("SetCameraMenuPosition");
    if (camera == nullptr) return;
    // Both checks come before any tween is stopped, so a refused snap leaves a running animation
    // as it was.
    if (!menuCamera) {
        engine::core::Log::Error("CameraManager: the menu framing has no marker.");
        return;
    }
    CheckIfIsTweeningAndKill();
    // A size tween of an interrupted animation would otherwise carry the snapped camera to the other
    // framing's size after all.
    world().System<TweenManager>().Kill(*camera);
    camera->transform().SetPosition(menuCamera->position());
    camera->transform().SetRotation(menuCamera->rotation());
    camera->orthographicSize = menuProjectionSize;
}

void CameraManager::InterpolateCameraToTransform(const engine::core::Transform& targetTransform, float orthographicSize,
                                                 float duration) {
    engine::render::Camera* camera = CameraOrLog("InterpolateCameraToTransform");
    if (camera == nullptr) return;
    // An earlier move left running would pull the same transform towards its old target.
    CheckIfIsTweeningAndKill();
    TweenManager& tweens = world().System<TweenManager>();
    engine::core::Transform& cameraTransform = camera->transform();
    Tweens::Move(tweens, cameraTransform, targetTransform.position(), duration);
    Tweens::Rotate(tweens, cameraTransform, targetTransform.eulerAngles(), duration, engine::tween::RotateMode::Fast);
    // For the two framing animations this is 2.0 + 0.5 = 2.5 seconds.
    Tweens::OrthographicSize(tweens, *camera, orthographicSize, duration + SIZE_EXTRA_SECONDS);
}

void CameraManager::CheckIfIsTweeningAndKill() {
    // A missing camera is passed over without a log entry, as there is no transform whose tweens
    // could be stopped.
    if (engine::render::Camera* camera = mainCamera.get()) world().System<TweenManager>().Kill(camera->transform());
}

void CameraManager::RemapReferences(const engine::core::ReferenceMap& map) {
    map.Remap(gameplayCamera);
    map.Remap(menuCamera);
    map.Remap(mainCamera);
}

}  // namespace Tarvix::Cameras::Controller
