#include "tarvix/Serpent/Controller/MovementController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "tarvix/Path/SingletonPathHolder.h"

namespace Tarvix::Serpent::Controller {

using engine::math::Quaternion;
using engine::math::Vector3;

void MovementController::Awake() {
    Path::SingletonPathHolder* holder = Path::SingletonPathHolder::Instance(world());
    pathComponent = holder != nullptr ? holder->pathComponent : engine::core::Ref<engine::path::PathCreator>();
    if (!pathComponent) {
        engine::core::Log::Error("Path component is null on {}.", gameObject().name());
        gameObject().SetActive(false);
    }
}

void MovementController::UpdatePosition(float distanceTravaled) {
    engine::path::PathCreator* road = pathComponent.get();
    if (road == nullptr) return;
    const engine::path::VertexPath& path = road->path();
    Vector3 point = path.GetPointAtDistance(distanceTravaled, endOfPathInstruction);
    Quaternion behind = path.GetRotationAtDistance(distanceTravaled - BEND_SAMPLE_OFFSET, endOfPathInstruction);
    Quaternion ahead = path.GetRotationAtDistance(distanceTravaled + BEND_SAMPLE_OFFSET, endOfPathInstruction);
    float bend = Quaternion::Angle(behind, ahead);
    bool stretched = bend > DEFORM_ANGLE_THRESHOLD && canDeform;
    transform().SetLocalScale(stretched ? Vector3(1.0f, 1.0f, DEFORMED_LENGTH_SCALE) : Vector3::one());
    float yaw = Quaternion::Slerp(behind, ahead, 0.5f).eulerAngles().y;
    transform().SetPositionAndRotation({point.x, heightFromGround, point.z}, Quaternion::Euler(0.0f, yaw, 0.0f));
}

}  // namespace Tarvix::Serpent::Controller
