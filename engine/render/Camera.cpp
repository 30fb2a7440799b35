/*
 * Finds a world's main camera and converts points between world, viewport and screen space.
 * Cameras join a per-world list when attached, and main() searches that list instead of the
 * scenes. The conversions all rest on HalfExtentsAt, which gives the view's size at a depth; the
 * screen versions only scale to and from pixels around the viewport ones.
 */
#include "engine/render/Camera.h"

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/WorldSystem.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

namespace engine::render {

using engine::math::Mathf;
using engine::math::Matrix4x4;
using engine::math::Quaternion;
using engine::math::Ray;
using engine::math::Vector3;

namespace {

// Every camera added to an object of the world, in no particular order; freed ones are dropped as
// they are met.
class WorldCameras final : public engine::core::WorldSystem {
public:
    static constexpr engine::core::FramePhase PHASE = engine::core::FramePhase::Render;
    explicit WorldCameras(engine::core::World&) {}
    // Nothing runs per frame; the system only ties the list's lifetime to the world.
    void Step(engine::core::World&) override {}
    std::vector<engine::core::Ref<Camera>> cameras;
};

// Scene order, then the order of the scene's objects, then of the object's components.
bool ComesBefore(const Camera& a, const Camera& b) {
    // Objects' orders are compared only within one scene and components' orders only within one
    // object, since the numbers mean nothing across them.
    const engine::core::GameObject& oa = a.gameObject();
    const engine::core::GameObject& ob = b.gameObject();
    if (oa.scene().order() != ob.scene().order()) return oa.scene().order() < ob.scene().order();
    if (&oa != &ob) return oa.order() < ob.order();
    return a.order() < b.order();
}

}  // namespace

void Camera::OnAttached() {
    // Cameras in scenes that do not run the lifecycle, such as templates, stay out of the list.
    if (gameObject().scene().runsLifecycle()) world().System<WorldCameras>().cameras.emplace_back(this);
}

Camera* Camera::main(engine::core::World& world) {
    WorldCameras* index = world.FindSystem<WorldCameras>();
    if (index == nullptr) return nullptr;
    // Freed cameras must go first, because the loop below dereferences each entry without a check.
    std::erase_if(index->cameras, [](const engine::core::Ref<Camera>& c) { return !c; });
    Camera* best = nullptr;
    for (const engine::core::Ref<Camera>& ref : index->cameras) {
        Camera* c = ref.get();
        const engine::core::GameObject& o = c->gameObject();
        // A camera moved into the template store is no longer in a loaded scene.
        if (!o.scene().runsLifecycle() || !o.activeInHierarchy() || !c->enabled() || o.tag() != MAIN_CAMERA_TAG) continue;
        // The list has no useful order, so the earliest candidate is kept by comparison.
        if (best == nullptr || ComesBefore(*c, *best)) best = c;
    }
    return best;
}

int Camera::pixelWidth() const { return world().screen().width; }
int Camera::pixelHeight() const { return world().screen().height; }

float Camera::aspect() const {
    int h = pixelHeight();
    return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.0f;
}

void Camera::HalfExtentsAt(float distance, float& halfWidth, float& halfHeight) const {
    // Orthographic views ignore the distance. In perspective, 60 degrees at distance 10 gives 10 *
    // tan(30°), about 5.77.
    halfHeight = orthographic ? orthographicSize : distance * std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
    halfWidth = halfHeight * aspect();
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    float hw = 0.0f, hh = 0.0f;
    HalfExtentsAt(v.z, hw, hh);
    // Maps 0..1 to -1..1 before scaling: x = 0.5 lies on the camera's axis and x = 1 at +hw.
    Vector3 local{(v.x * 2.0f - 1.0f) * hw, (v.y * 2.0f - 1.0f) * hh, v.z};
    const engine::core::Transform& t = transform();
    return t.position() + t.rotation() * local;
}

Vector3 Camera::WorldToViewportPoint(Vector3 w) const {
    const engine::core::Transform& t = transform();
    // The exact reverse of ViewportToWorldPoint: the position is taken off first, then the
    // rotation undone.
    Vector3 local = Quaternion::Inverse(t.rotation()) * (w - t.position());
    float hw = 0.0f, hh = 0.0f;
    // A point in the camera's own plane has no perspective image; it lands far outside the view.
    float depth = orthographic || local.z != 0.0f ? local.z : std::numeric_limits<float>::min();
    HalfExtentsAt(depth, hw, hh);
    // A view without extent puts the point in the middle instead of dividing by zero.
    float vx = hw != 0.0f ? (local.x / hw + 1.0f) * 0.5f : 0.5f;
    float vy = hh != 0.0f ? (local.y / hh + 1.0f) * 0.5f : 0.5f;
    // The true z is returned, not the substituted depth. It is negative behind a camera, where a
    // perspective x and y come out mirrored because the extents are negative too.
    return {vx, vy, local.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    float w = static_cast<float>(pixelWidth()), h = static_cast<float>(pixelHeight());
    // A screen without width or height gives 0 on that axis.
    return {w > 0.0f ? s.x / w : 0.0f, h > 0.0f ? s.y / h : 0.0f, s.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
    return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }

Vector3 Camera::WorldToScreenPoint(Vector3 w) const { return ViewportToScreenPoint(WorldToViewportPoint(w)); }

Ray Camera::ViewportPointToRay(Vector3 v) const {
    Vector3 origin = ViewportToWorldPoint({v.x, v.y, nearClipPlane});
    if (orthographic) return Ray(origin, transform().forward());
    // In perspective, the line from the position through the near-plane point is the line of
    // sight.
    Vector3 dir = origin - transform().position();
    // A near plane at distance 0 leaves no direction from the position: use the point one unit out.
    if (dir.sqrMagnitude() == 0.0f) dir = ViewportToWorldPoint({v.x, v.y, 1.0f}) - transform().position();
    return Ray(origin, dir);
}

Ray Camera::ScreenPointToRay(Vector3 s) const { return ViewportPointToRay(ScreenToViewportPoint(s)); }

Matrix4x4 Camera::worldToCameraMatrix() const {
    const engine::core::Transform& t = transform();
    // The translation on the right acts first, bringing the camera to the origin before the
    // rotation is undone.
    return Matrix4x4::Rotate(Quaternion::Inverse(t.rotation())) * Matrix4x4::Translate(-t.position());
}

Matrix4x4 Camera::cameraToWorldMatrix() const {
    const engine::core::Transform& t = transform();
    return Matrix4x4::Translate(t.position()) * Matrix4x4::Rotate(t.rotation());
}

Matrix4x4 Camera::projectionMatrix() const {
    if (!orthographic) return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
    float hh = orthographicSize, hw = hh * aspect();
    return Matrix4x4::Ortho(-hw, hw, -hh, hh, nearClipPlane, farClipPlane);
}

}  // namespace engine::render
