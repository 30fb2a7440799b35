#include "tarvix/Serpent/Controller/MovementController.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "tarvix/Path/SingletonPathHolder.h"

namespace Tarvix::Serpent::Controller {

using engine::math::Mathf;
using engine::math::Quaternion;
using engine::math::Vector3;

namespace {

// What Quaternion::eulerAngles().y gives, worked out alone: the same operations on the same values,
// without the two other angles (an arc sine and an arc tangent less per body part and frame).
float YawDegrees(Quaternion q) {
    Quaternion n = Quaternion::Normalize(q);
    float xx = n.x * n.x, yy = n.y * n.y, zz = n.z * n.z;
    float xz = n.x * n.z, yz = n.y * n.z;
    float wx = n.w * n.x, wy = n.w * n.y;
    float sinX = -(2.0f * (yz - wx));
    float yaw = sinX >= 0.99999f || sinX <= -0.99999f
                    ? std::atan2(-(2.0f * (xz - wy)), 1.0f - 2.0f * (yy + zz)) * Mathf::Rad2Deg
                    : std::atan2(2.0f * (xz + wy), 1.0f - 2.0f * (xx + yy)) * Mathf::Rad2Deg;
    float r = std::fmod(yaw, 360.0f);
    if (r < 0.0f) r += 360.0f;
    if (r >= 360.0f) r -= 360.0f;
    return r;
}

// What Quaternion::Euler(0, yawDegrees, 0) gives: the turns about x and z are the identity.
Quaternion AboutTheVertical(float yawDegrees) {
    float half = yawDegrees * Mathf::Deg2Rad * 0.5f;
    return Quaternion{0.0f, std::sin(half), 0.0f, std::cos(half)} * Quaternion::identity() * Quaternion::identity();
}

}  // namespace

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
    // The place and the road's direction just behind and just ahead of it, from one search along the road
    // that starts where the last one ended.
    engine::path::VertexPath::PlacementAround around =
        road->path().GetPlacementAround(distanceTravaled, BEND_SAMPLE_OFFSET, endOfPathInstruction, &roadSpans);
    const Vector3& point = around.point;
    const Quaternion& behind = around.behind;
    const Quaternion& ahead = around.ahead;
    float bend = Quaternion::Angle(behind, ahead);
    bool stretched = bend > DEFORM_ANGLE_THRESHOLD && canDeform;
    transform().SetLocalScale(stretched ? Vector3(1.0f, 1.0f, DEFORMED_LENGTH_SCALE) : Vector3::one());
    float yaw = YawDegrees(Quaternion::Slerp(behind, ahead, 0.5f));
    transform().SetPositionAndRotation({point.x, heightFromGround, point.z}, AboutTheVertical(yaw));
}

}  // namespace Tarvix::Serpent::Controller
