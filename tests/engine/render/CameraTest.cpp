/*
 * Checks how a camera turns viewport, screen and world points into one another, and which camera
 * counts as the main one of a world. The first tests share a fixture with a fixed top-down
 * orthographic camera, so the expected numbers can be worked out by hand and then confirmed by
 * raycasts against a ground box. The round-trip tests repeat the same relations for a table of
 * orthographic and perspective framings, comparing the conversions with the matrices and the rays.
 * The last part runs a table of builder functions, each filling an empty world and returning the
 * camera the search must give, and then follows the search through the deferred destruction of a
 * camera.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <cmath>
#include <string>

#include "engine/core/FrameLoop.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector4.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"

using namespace engine::core;
using engine::math::Matrix4x4;
using engine::math::Quaternion;
using engine::math::Vector3;
using engine::math::Vector4;
using engine::physics::BoxCollider;
using engine::physics::PhysicsWorld;
using engine::physics::RaycastHit;
using engine::render::Camera;

namespace {

// Half the visible height in world units. On the 1080 by 1920 screen the half width is 8.241 *
// 0.5625, about 4.636.
constexpr float SIZE = 8.241f;

// Compares component by component, so a failure names the axis that is off. The failure is
// reported at these lines and not at the caller's.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The game's framing: a portrait screen and an orthographic camera 20 above the ground, looking down.
class Cameras : public testing::Test {
protected:
    World world;
    Camera* camera = nullptr;

    void SetUp() override {
        world.screen().SetResolution(1080, 1920);
        GameObject& go = world.CreateGameObject("Main Camera");
        go.SetTag("MainCamera");
        go.transform().SetPosition({0, 20, 0});
        // Pitching by 90 degrees turns forward to -y and the top of the screen to +z. This is why
        // viewport y shows up as world z in the expected points below.
        go.transform().SetRotation(Quaternion::Euler(90, 0, 0));
        camera = &go.AddComponent<Camera>();
        camera->orthographicSize = SIZE;
    }
    // The box is 1 thick and centred at -0.5, so its top face lies exactly at y = 0 and a hit
    // there needs no offset. It reaches 50 units from the origin along x and z.
    void Ground() {
        GameObject& g = world.CreateGameObject("Ground");
        g.transform().SetPosition({0, -0.5f, 0});
        g.AddComponent<BoxCollider>(Vector3::zero(), Vector3(100, 1, 100));
    }
};

TEST_F(Cameras, DefaultsAndScreenFacts) {
    // A second camera, left untouched, because SetUp has already changed the size of the shared
    // one.
    Camera& fresh = world.CreateGameObject("Fresh").AddComponent<Camera>();
    EXPECT_TRUE(fresh.orthographic);
    EXPECT_FLOAT_EQ(fresh.nearClipPlane, 0.3f);
    EXPECT_FLOAT_EQ(fresh.farClipPlane, 1000.0f);
    EXPECT_EQ(camera->pixelWidth(), 1080);
    EXPECT_EQ(camera->pixelHeight(), 1920);
    EXPECT_FLOAT_EQ(camera->aspect(), 0.5625f);
    // The same camera must follow a new resolution at once: nothing is called on it between the
    // two checks.
    world.screen().SetResolution(1920, 1080);
    EXPECT_FLOAT_EQ(camera->aspect(), 1920.0f / 1080.0f);
    // A screen of zero height would make the ratio divide by zero; the camera has to answer 1
    // instead.
    world.screen().SetResolution(100, 0);
    EXPECT_FLOAT_EQ(camera->aspect(), 1.0f);
}

TEST_F(Cameras, ViewportCornersAtTheNearPlane) {
    // The half width is the half height times the aspect, so it depends on the resolution chosen
    // in SetUp.
    float halfWidth = SIZE * 1080.0f / 1920.0f;
    // The z of a viewport point is the distance in front of the camera. From a height of 20, a
    // depth of 0.3 gives y = 19.7, and a depth of 20 lands on the ground.
    ExpectNear(camera->ViewportToWorldPoint({0, 0, 0.3f}), {-halfWidth, 19.7f, -SIZE}, 1e-4f);
    ExpectNear(camera->ViewportToWorldPoint({1, 1, 0.3f}), {halfWidth, 19.7f, SIZE}, 1e-4f);
    ExpectNear(camera->ViewportToWorldPoint({0.5f, 0.5f, 20}), {0, 0, 0}, 1e-4f);
    ExpectNear(camera->WorldToViewportPoint({halfWidth, 0, -SIZE}), {1, 0, 20}, 1e-5f);
    // Screen corners are the viewport corners scaled by the pixels.
    ExpectNear(camera->ScreenToWorldPoint({1080, 1920, 0.3f}), {halfWidth, 19.7f, SIZE}, 1e-4f);
    // The depth comes back as z: a point at y = 5 is 20 - 5 = 15 in front of the camera. The
    // tolerance is wider here because x and y are in pixels.
    ExpectNear(camera->WorldToScreenPoint({-halfWidth, 5, -SIZE}), {0, 0, 15}, 1e-3f);
}

TEST_F(Cameras, TouchRayHitsTheGroundUnderTheScreenPoint) {
    Ground();
    PhysicsWorld& physics = world.System<PhysicsWorld>();
    struct Case {
        Vector3 screen;
        Vector3 ground;
    };
    float hw = SIZE * 1080.0f / 1920.0f;
    // Screen points are divided by the resolution to get the expected ground. For example (270,
    // 1440) is a quarter across and three quarters up, hence half of the half width to the left
    // and half of SIZE up.
    const Case cases[] = {
        {{0, 0, 0}, {-hw, 0, -SIZE}},
        {{1080, 1920, 0}, {hw, 0, SIZE}},
        {{540, 960, 0}, {0, 0, 0}},
        {{270, 1440, 0}, {-hw * 0.5f, 0, SIZE * 0.5f}},
        // The depth of a screen point does not move the ray.
        {{810, 480, 7}, {hw * 0.5f, 0, -SIZE * 0.5f}},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        // Asserted and not just expected, since the hit read below has no meaning after a miss.
        ASSERT_TRUE(physics.Raycast(camera->ScreenPointToRay(c.screen), hit));
        ExpectNear(hit.point, c.ground, 1e-4f);
        // The ray starts on the near plane and not at the camera, so it travels 20 - 0.3 = 19.7 to
        // the ground.
        EXPECT_NEAR(hit.distance, 19.7f, 1e-4f) << "from the near plane";
        EXPECT_EQ(hit.normal, Vector3(0, 1, 0));
    }
    // A point off the ground's edge hits nothing.
    camera->transform().SetPosition({200, 20, 0});
    // The lower-left ray now falls at x = 200 - 4.636, about 195.4, far beyond the edge of the
    // ground at 50.
    EXPECT_FALSE(physics.Raycast(camera->ScreenPointToRay({0, 0, 0})));
}

TEST_F(Cameras, ScreenBoundsMeasurementFindsTheVisibleGround) {
    // The road's field: viewport corners at the near plane, cast along the camera's forward.
    Ground();
    PhysicsWorld& physics = world.System<PhysicsWorld>();
    Camera* main = Camera::main(world);
    ASSERT_EQ(main, camera);
    // Casts from a viewport corner on the near plane. A miss returns zero, which can't pass for
    // either corner checked below. Using the camera's forward for each corner is right for an
    // orthographic view only, where the rays are parallel.
    auto bound = [&](float x, float y) {
        Vector3 from = main->ViewportToWorldPoint({x, y, main->nearClipPlane});
        RaycastHit hit;
        return physics.Raycast(engine::math::Ray(from, main->transform().forward()), hit) ? hit.point : Vector3::zero();
    };
    ExpectNear(bound(0, 0), {-SIZE * 1080.0f / 1920.0f, 0, -SIZE}, 1e-4f);
    ExpectNear(bound(1, 1), {SIZE * 1080.0f / 1920.0f, 0, SIZE}, 1e-4f);
}

struct Framing {
    const char* name;
    bool orthographic;
    Vector3 position;
    Vector3 euler;
};
// GoogleTest finds this overload by the type of its argument, so it has to stay in the namespace
// of Framing. It makes a failing case print its name.
void PrintTo(const Framing& c, std::ostream* os) { *os << c.name; }

class CameraRoundTrip : public testing::TestWithParam<Framing> {
protected:
    World world;
    // Builds the camera for the current table row. Called once per test; the reference stays good
    // as long as the world member does.
    Camera& Make() {
        const Framing& f = GetParam();
        world.screen().SetResolution(1080, 1920);
        GameObject& go = world.CreateGameObject("Camera");
        go.transform().SetPosition(f.position);
        go.transform().SetEulerAngles(f.euler);
        Camera& c = go.AddComponent<Camera>();
        c.orthographic = f.orthographic;
        c.orthographicSize = SIZE;
        return c;
    }
};

TEST_P(CameraRoundTrip, ScreenAndWorldPointsRoundTrip) {
    Camera& cam = Make();
    // The last point lies outside the 1080 by 1920 screen on purpose: the conversions must extend
    // past the edges and not clamp.
    const Vector3 screens[] = {{0, 0, 0.3f}, {1080, 1920, 0.3f}, {540, 960, 20}, {13.5f, 1777.25f, 5}, {-100, 2500, 50}};
    for (Vector3 s : screens) {
        Vector3 back = cam.WorldToScreenPoint(cam.ScreenToWorldPoint(s));
        ExpectNear(back, s, 2e-3f);
    }
    // The other direction starts from world points. They lie in front of the camera in each
    // framing, so the perspective division has a positive depth to work with.
    const Vector3 points[] = {{0, 0, 0}, {3, 0, -5}, {-2.5f, 1, 7}};
    for (Vector3 p : points) ExpectNear(cam.ScreenToWorldPoint(cam.WorldToScreenPoint(p)), p, 1e-4f);
}

TEST_P(CameraRoundTrip, MatricesAgreeWithTheProjections) {
    Camera& cam = Make();
    // Read from right to left: world to camera space first, then the projection.
    Matrix4x4 clip = cam.projectionMatrix() * cam.worldToCameraMatrix();
    float n = cam.nearClipPlane, f = cam.farClipPlane;
    const Vector3 viewports[] = {{0, 0, 0.3f}, {1, 1, 1000}, {0.25f, 0.75f, 20}, {0.5f, 0.5f, 3}};
    for (Vector3 v : viewports) {
        // MultiplyPoint has to divide by w for this to hold in perspective. Viewport 0..1 then
        // maps to -1..1, so 0.25 becomes -0.5.
        Vector3 ndc = clip.MultiplyPoint(cam.ViewportToWorldPoint(v));
        EXPECT_NEAR(ndc.x, v.x * 2 - 1, 1e-4f);
        EXPECT_NEAR(ndc.y, v.y * 2 - 1, 1e-4f);
        // Both formulas give -1 at the near plane and 1 at the far one. The orthographic depth is
        // linear between them, while the perspective one goes with 1 / depth and so spends most of
        // its range close to the camera.
        float expectedZ = cam.orthographic ? 2 * (v.z - n) / (f - n) - 1 : (f + n) / (f - n) - 2 * f * n / ((f - n) * v.z);
        EXPECT_NEAR(ndc.z, expectedZ, 1e-4f);
    }
    // The two matrices must undo each other, which also shows that the view carries no scale that
    // one of them leaves out.
    Matrix4x4 id = cam.cameraToWorldMatrix() * cam.worldToCameraMatrix();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(id.m(r, c), r == c ? 1.0f : 0.0f, 1e-5f);
    // Camera space looks along +z: a point in front has positive depth.
    Vector3 ahead = cam.worldToCameraMatrix().MultiplyPoint3x4(cam.transform().position() + cam.transform().forward() * 4);
    ExpectNear(ahead, {0, 0, 4}, 1e-5f);
}

TEST_P(CameraRoundTrip, RaysStartAtTheNearPlaneAndPassThroughThePoint) {
    Camera& cam = Make();
    const Vector3 viewports[] = {{0, 0, 0}, {1, 1, 0}, {0.3f, 0.6f, 0}};
    for (Vector3 v : viewports) {
        engine::math::Ray ray = cam.ViewportPointToRay(v);
        ExpectNear(ray.origin, cam.ViewportToWorldPoint({v.x, v.y, cam.nearClipPlane}), 1e-4f);
        Vector3 far = cam.ViewportToWorldPoint({v.x, v.y, 50});
        // The dot product is the distance along the ray only because the direction has unit
        // length. If the deeper point is on the ray, walking that distance leads back to it; a
        // point off the ray would miss by its sideways offset.
        float along = Vector3::Dot(far - ray.origin, ray.direction);
        ExpectNear(ray.GetPoint(along), far, 1e-3f);
        // In perspective the directions fan out from the camera, so only the orthographic rays can
        // be compared with forward.
        if (cam.orthographic) ExpectNear(ray.direction, cam.transform().forward(), 1e-6f);
    }
}

// The name of a row becomes the end of its test's name, so it has to be unique and made of
// letters, digits or underscores. The third row also rolls the camera by 5 degrees, which mixes
// all three axes.
INSTANTIATE_TEST_SUITE_P(Table, CameraRoundTrip,
                         testing::Values(Framing{"TopDownOrthographic", true, {0, 20, 0}, {90, 0, 0}},
                                         Framing{"TiltedOrthographic", true, {1, 12, -9}, {55, 20, 0}},
                                         Framing{"TiltedPerspective", false, {1, 12, -9}, {55, 20, 5}},
                                         Framing{"LevelPerspective", false, {0, 1, -10}, {0, 0, 0}}),
                         [](const testing::TestParamInfo<Framing>& i) { return std::string(i.param.name); });

struct MainCase {
    const char* name;
    // Builds the cameras; returns the one Camera::main must find (or null).
    Camera* (*build)(World&);
};
void PrintTo(const MainCase& c, std::ostream* os) { *os << c.name; }

// Adds a camera on a new object, in the given scene or in the world's default one when `scene` is
// null. A null tag leaves the object untagged. The tag is set before the camera is added; a row
// below covers the opposite order.
Camera& Cam(World& w, const std::string& name, const char* tag, Scene* scene = nullptr) {
    GameObject& go = scene != nullptr ? scene->CreateGameObject(name) : w.CreateGameObject(name);
    if (tag != nullptr) go.SetTag(tag);
    return go.AddComponent<Camera>();
}

const MainCase MainCases[] = {
    {"NoCamera", [](World&) -> Camera* { return nullptr; }},
    {"Untagged", [](World& w) -> Camera* { Cam(w, "A", nullptr); Cam(w, "B", "Player"); return nullptr; }},
    {"Tagged", [](World& w) -> Camera* { Cam(w, "A", nullptr); return &Cam(w, "B", "MainCamera"); }},
    {"DisabledSkipped",
     [](World& w) -> Camera* {
         // Disables the component alone and leaves its object active; the next row switches off
         // the whole object instead.
         Cam(w, "A", "MainCamera").SetEnabled(false);
         return &Cam(w, "B", "MainCamera");
     }},
    {"InactiveSkipped",
     [](World& w) -> Camera* {
         Cam(w, "A", "MainCamera").gameObject().SetActive(false);
         return nullptr;
     }},
    {"FirstOfTwo",
     [](World& w) -> Camera* {
         Camera& first = Cam(w, "A", "MainCamera");
         Cam(w, "B", "MainCamera");
         return &first;
     }},
    {"InAnotherLoadedScene",
     [](World& w) -> Camera* { return &Cam(w, "A", "MainCamera", &w.CreateScene("Menu")); }},
    {"TemplatesIgnored",
     [](World& w) -> Camera* {
         Cam(w, "Master", "MainCamera", &w.Templates());
         return nullptr;
     }},
    {"SceneOrderBeforeCreationOrder",
     [](World& w) -> Camera* {
         Scene& menu = w.CreateScene("Menu");
         // Created first but in the later scene, so a search in order of creation would return
         // this one.
         Cam(w, "Later scene", "MainCamera", &menu);
         return &Cam(w, "Main scene", "MainCamera");
     }},
    {"TaggedAfterItWasAdded",
     [](World& w) -> Camera* {
         Camera& c = Cam(w, "A", nullptr);
         c.gameObject().SetTag("MainCamera");
         return &c;
     }},
    {"CopyOfATemplate",
     [](World& w) -> Camera* {
         Camera& master = Cam(w, "Master", "MainCamera", &w.Templates());
         // The copy must bring its tag along and land outside the templates, or the search would
         // pass it by.
         return &w.Instantiate(master);
     }},
    {"SecondOnOneObject",
     [](World& w) -> Camera* {
         Camera& first = Cam(w, "A", "MainCamera");
         Camera& second = first.gameObject().AddComponent<Camera>();
         // The search has to go through the cameras on an object, not stop at the first one it
         // finds there.
         first.SetEnabled(false);
         return &second;
     }},
};

class MainCamera : public testing::TestWithParam<MainCase> {};

TEST_P(MainCamera, FindsTheFirstEnabledTaggedCamera) {
    World world;
    Camera* expected = GetParam().build(world);
    EXPECT_EQ(Camera::main(world), expected);
}

TEST(MainCameraLifetime, AFreedCameraIsNoLongerFoundAndTheNextOneIs) {
    World world;
    // Declared after the world it refers to, so it is destroyed before it.
    FrameLoop loop{world};
    Camera& first = Cam(world, "A", "MainCamera");
    Camera& second = Cam(world, "B", "MainCamera");
    EXPECT_EQ(Camera::main(world), &first);
    // Destruction is only requested here; the object goes when the loop finishes its step. From
    // then on `first` must not be used, and the checks below turn to `second`.
    Object::Destroy(first.gameObject());
    EXPECT_EQ(Camera::main(world), &first) << "it works until the end of the frame";
    loop.Step();
    EXPECT_EQ(Camera::main(world), &second);
    second.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(world), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Table, MainCamera, testing::ValuesIn(MainCases),
                         [](const testing::TestParamInfo<MainCase>& i) { return std::string(i.param.name); });

}  // namespace
