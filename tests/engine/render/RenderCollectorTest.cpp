/*
 * Checks how a world's components become the flat lists of a frame that a back end draws. Each
 * test places objects, runs the collector and reads batches, instances, shadows, particles or
 * lines from the frame. Mesh renderers that share mesh, sub-mesh and material join in one batch,
 * which points at a stretch of the instance buffer; the other kinds are written as quads of six
 * vertices. Where objects have to live through a frame, the loop steps the world first. The last
 * test goes through the render system, which collects and hands over by itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/FrameLoop.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderCollector.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderSystem.h"

namespace engine::render::test {
namespace {

using engine::core::GameObject;
using engine::math::Color;
using engine::math::Quaternion;
using engine::math::Vector3;

// A world looked at from above by the game's kind of camera, on a portrait screen.
class RenderCollectorTest : public testing::Test {
protected:
    // Declared before the loop, which is built from it: members are made in this order.
    engine::core::World world;
    engine::core::FrameLoop loop{world};
    RenderCollector collector;
    // Reused by each Collect in a test, so a second call also shows that the contents of the first
    // are gone.
    RenderFrame frame;
    std::shared_ptr<Mesh> box = Primitives::Box({1, 1, 1});
    std::shared_ptr<Mesh> ball = Primitives::Sphere(0.5f);
    // Batches are told apart by the addresses of mesh and material, so the tests share these
    // instead of making equal ones.
    std::shared_ptr<Material> red = Colored(Color::red());
    std::shared_ptr<Material> blue = Colored(Color::blue());

    void SetUp() override {
        world.screen().SetResolution(540, 960);
        GameObject& c = world.CreateGameObject("Main Camera");
        c.SetTag(Camera::MAIN_CAMERA_TAG);
        c.transform().SetPosition({0, 20, 0});
        // A quarter turn about x tips the view from along z to straight down, so x and z lie
        // across the screen.
        c.transform().SetRotation(Quaternion::Euler(90, 0, 0));
        c.AddComponent<Camera>().orthographicSize = 8.0f;
    }

    static std::shared_ptr<Material> Colored(Color c) {
        auto m = std::make_shared<Material>();
        m->color = c;
        return m;
    }

    // Makes an object with a filter and a renderer and returns the renderer, through which a test
    // reaches the object too. Mesh and material may be null, for the cases that must not be drawn.
    MeshRenderer& Object(const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& material, Vector3 at = {}) {
        GameObject& o = world.CreateGameObject("Object");
        o.transform().SetPosition(at);
        o.AddComponent<MeshFilter>().sharedMesh = mesh;
        auto& r = o.AddComponent<MeshRenderer>();
        if (material) r.SetSharedMaterial(material);
        return r;
    }

    void Collect() { collector.Collect(world, frame); }
};

TEST_F(RenderCollectorTest, OneBatchPerMaterialAndMeshHoldsEveryInstance) {
    for (int i = 0; i < 5; ++i) Object(box, red, {static_cast<float>(i), 0, 0});
    Object(box, blue);
    Object(ball, red);
    Object(ball, red);
    Collect();
    ASSERT_EQ(frame.batches.size(), 3u);
    int instances = 0;
    for (const MeshBatch& b : frame.batches) {
        // Whatever the order of the batches, each starts where the one before ended: counts of 5,
        // 1 and 2 would start at 0, 5 and 6.
        EXPECT_EQ(b.firstInstance, instances) << "batches take consecutive stretches of the instance buffer";
        instances += b.instanceCount;
        if (b.mesh == box.get() && b.material == red.get()) { EXPECT_EQ(b.instanceCount, 5); }
        if (b.mesh == ball.get()) { EXPECT_EQ(b.instanceCount, 2); }
    }
    EXPECT_EQ(instances, 8);
    EXPECT_EQ(static_cast<int>(frame.instances.size()), 8);
    EXPECT_EQ(frame.DrawCalls(), 3);
}

TEST_F(RenderCollectorTest, OnlyActiveEnabledRenderersWithAMeshAndAMaterialAreDrawn) {
    Object(box, red);
    Object(box, red).SetEnabled(false);
    Object(box, red).gameObject().SetActive(false);
    Object(box, nullptr);
    Object(nullptr, red);
    MeshRenderer& destroyed = Object(box, red);
    engine::core::Object::Destroy(destroyed.gameObject());
    // The step lets the world finish the destruction before the list is read.
    loop.Step();
    Collect();
    ASSERT_EQ(frame.batches.size(), 1u);
    EXPECT_EQ(frame.batches[0].instanceCount, 1);
    // Of six renderers, the disabled, the inactive and the destroyed one are off the list. The
    // plain one and the two lacking a mesh or a material stay, and the collector passes over those
    // two.
    EXPECT_EQ(RenderRegistry::Of(world)->meshRenderers().size(), 3u) << "the enabled ones, with or without a mesh";
}

TEST_F(RenderCollectorTest, ARendererReturnsToTheListWhenSwitchedOnAgain) {
    MeshRenderer& r = Object(box, red);
    // Switched off and on both ways, by the component and by its object. A second entry left by
    // either would show as a count of 2.
    r.SetEnabled(false);
    r.SetEnabled(true);
    r.gameObject().SetActive(false);
    r.gameObject().SetActive(true);
    Collect();
    ASSERT_EQ(frame.batches.size(), 1u);
    EXPECT_EQ(frame.batches[0].instanceCount, 1) << "on the list once";
}

TEST_F(RenderCollectorTest, ASubMeshWithoutAMaterialOfItsOwnIsNotDrawn) {
    // A mesh of its own, since the fixture's box must keep its single sub-mesh.
    auto mesh = Primitives::Box({1, 1, 1});
    // A copy, not a reference, because the mesh's sub-meshes are changed next.
    std::vector<std::int32_t> first = mesh->GetTriangles(0);
    mesh->SetSubMeshCount(3);
    mesh->SetTriangles(first, 1);  // sub-mesh 2 stays empty
    MeshRenderer& one = Object(mesh, red);
    Collect();
    ASSERT_EQ(frame.batches.size(), 1u);
    EXPECT_EQ(frame.batches[0].subMesh, 0);
    one.sharedMaterials = {red, blue, red};
    Collect();
    ASSERT_EQ(frame.batches.size(), 2u) << "sub-mesh 1 with its own material; the empty sub-mesh 2 draws nothing";
}

TEST_F(RenderCollectorTest, TransparentBatchesComeAfterOpaqueOnesAndQueuesKeepTheirOrder) {
    auto glass = Colored({1, 1, 1, 0.5f});
    auto late = Colored(Color::green());
    // Later than the usual opaque queue but still opaque: the alpha of 1 keeps it in front of the
    // glass in the list.
    late->renderQueue = Material::GEOMETRY_QUEUE + 50;
    // Added in the reverse of the expected order, so keeping the order of creation would fail.
    Object(box, glass);
    Object(box, late);
    Object(box, red);
    Collect();
    ASSERT_EQ(frame.batches.size(), 3u);
    EXPECT_EQ(frame.batches[0].material, red.get());
    EXPECT_EQ(frame.batches[1].material, late.get());
    EXPECT_EQ(frame.batches[2].material, glass.get());
    EXPECT_FALSE(frame.batches[1].transparent);
    EXPECT_TRUE(frame.batches[2].transparent);
}

TEST_F(RenderCollectorTest, APropertyBlockColourReplacesTheSharedMaterialsForThatRendererOnly) {
    MeshRenderer& tinted = Object(box, red, {1, 0, 0});
    Object(box, red, {2, 0, 0});
    MaterialPropertyBlock block;
    block.SetColor(Color::yellow());
    block.emission = {0.5f, 0.25f, 0.0f, 1.0f};
    tinted.SetPropertyBlock(block);
    Collect();
    ASSERT_EQ(frame.batches.size(), 1u) << "still one material: the two draw together";
    // Counted instead of indexed, because the order of instances inside a batch is not promised.
    int yellow = 0, plain = 0;
    for (const MeshInstance& i : frame.instances) {
        if (i.color == Color::yellow() && i.emission.r == 0.5f) ++yellow;
        if (i.color == Color::red() && i.emission.r == 0.0f) ++plain;
    }
    EXPECT_EQ(yellow, 1);
    EXPECT_EQ(plain, 1);
    // The override must travel with the instance; writing it into the material would recolour the
    // other box as well.
    EXPECT_EQ(red->color, Color::red());
}

TEST_F(RenderCollectorTest, InstancesCarryTheirObjectsWorldPlacement) {
    MeshRenderer& r = Object(box, red, {2, 0.5f, -3});
    r.transform().SetLocalScale({2, 1, 1});
    Collect();
    ASSERT_EQ(frame.instances.size(), 1u);
    // Scale comes before position: 0.5 * 2 + 2 = 3 along x, while y and z are just the object's
    // place.
    Vector3 p = frame.instances[0].model.MultiplyPoint3x4({0.5f, 0, 0});
    EXPECT_FLOAT_EQ(p.x, 3.0f);
    EXPECT_FLOAT_EQ(p.y, 0.5f);
    EXPECT_FLOAT_EQ(p.z, -3.0f);
}

TEST_F(RenderCollectorTest, AShadowCastingRendererGetsASoftDiscOnTheGroundUnderIt) {
    MeshRenderer& r = Object(ball, red, {1, 0, 2});
    // A second ball without a shadow: if it cast one, there would be 12 vertices.
    Object(ball, red, {-1, 0, 0});
    r.castBlobShadow = true;
    Collect();
    ASSERT_EQ(frame.shadows.size(), 6u) << "one quad, two triangles";
    Vector3 centre{};
    for (const QuadVertex& v : frame.shadows) {
        EXPECT_FLOAT_EQ(v.position.y, RenderCollector::SHADOW_HEIGHT);
        EXPECT_EQ(v.color.r, 0.0f);
        EXPECT_GT(v.color.a, 0.0f);
        // Two triangles name two opposite corners of the quad twice, which leaves the average at
        // its centre.
        centre += v.position / 6.0f;
    }
    // A body on the ground casts straight under itself (a lift pushes it away from the light).
    EXPECT_NEAR(centre.x, 1.0f, 0.1f);
    EXPECT_NEAR(centre.z, 2.0f, 0.1f);
    // Both balls share mesh and material, so they count as one call, and the shadows add the
    // other.
    EXPECT_EQ(frame.DrawCalls(), 2) << "the meshes' batch and the shadows";
}

TEST_F(RenderCollectorTest, WithoutACameraNothingOfTheSceneIsDrawn) {
    // Something that would be drawn if there were a camera, so that the empty list means
    // something.
    Object(box, red);
    world.MainScene().Find("Main Camera")->SetActive(false);
    Collect();
    EXPECT_FALSE(frame.hasCamera);
    EXPECT_TRUE(frame.batches.empty());
}

TEST_F(RenderCollectorTest, TheSceneLightGivesTheDirectionTowardsTheLight) {
    Collect();
    EXPECT_GT(frame.toLight.y, 0.5f) << "a soft default sun from above";
    GameObject& sun = world.CreateGameObject("Sun");
    // The light shines straight down, so the direction towards it is (0, 1, 0). Forward runs along
    // the y axis, so z is given as up: an up parallel to forward would leave the roll undefined.
    sun.transform().SetRotation(Quaternion::LookRotation({0, -1, 0}, {0, 0, 1}));
    auto& light = sun.AddComponent<Light>();
    light.color = {1, 0.5f, 0.25f, 1};
    light.intensity = 2;
    Collect();
    EXPECT_NEAR(frame.toLight.y, 1.0f, 1e-5f);
    // Colour times intensity: 0.5 * 2 = 1.
    EXPECT_FLOAT_EQ(frame.lightColor.g, 1.0f);
}

TEST_F(RenderCollectorTest, ParticlesAreBillboardsFacingTheCameraInTheirColours) {
    GameObject& o = world.CreateGameObject("Sparks");
    // Inactive while it is being set up, so that the burst and the colour are in place when the
    // system wakes on activation.
    o.SetActive(false);
    auto& system = o.AddComponent<engine::particles::ParticleSystem>();
    system.emission.burstCount = 4;
    system.main.startColor = {1, 0.5f, 0, 0.5f};
    auto& renderer = o.AddComponent<ParticleSystemRenderer>();
    o.SetActive(true);
    Collect();
    // A burst of four, six vertices to a quad.
    ASSERT_EQ(frame.particles.size(), 4u * 6u);
    for (const QuadVertex& v : frame.particles) {
        EXPECT_FLOAT_EQ(v.color.r, 0.5f) << "premultiplied by the alpha";
        EXPECT_FLOAT_EQ(v.color.a, 0.5f);
    }
    // The quad lies across the camera's view: its corners differ along right and up, not forward.
    Vector3 d = frame.particles[2].position - frame.particles[0].position;
    EXPECT_NEAR(Vector3::Dot(d, frame.cameraForward), 0.0f, 1e-5f);
    renderer.additive = true;
    Collect();
    // With colours already multiplied by alpha, the alpha says how much of the background is
    // hidden. At 0 the background stays whole and the colour is added to it.
    EXPECT_FLOAT_EQ(frame.particles[0].color.a, 0.0f) << "additive: adds light, covers nothing";
}

TEST_F(RenderCollectorTest, ALineIsARibbonOfItsWidthAcrossTheViewThroughItsPoints) {
    GameObject& o = world.CreateGameObject("Aim");
    o.transform().SetPosition({1, 0, 0});
    auto& line = o.AddComponent<LineRenderer>();
    line.sharedMaterial = Colored({1, 1, 1, 0.5f});
    line.startWidth = 0.2f;
    line.endWidth = 0.4f;
    line.SetPositionCount(3);
    line.SetPosition(0, {0, 0, 0});
    line.SetPosition(1, {0, 0, 2});
    line.SetPosition(2, {0, 0, 4});
    Collect();
    ASSERT_EQ(frame.lines.size(), 12u) << "two stretches, a quad each";
    // Start far outside the scene, so the first vertex replaces all four.
    float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
    for (const QuadVertex& v : frame.lines) {
        minX = std::min(minX, v.position.x);
        maxX = std::max(maxX, v.position.x);
        minZ = std::min(minZ, v.position.z);
        maxZ = std::max(maxZ, v.position.z);
        EXPECT_FLOAT_EQ(v.color.a, 0.5f);
        EXPECT_FLOAT_EQ(v.color.r, 0.5f) << "premultiplied";
    }
    EXPECT_NEAR(minZ, 0.0f, 1e-5f) << "points in the object's frame";
    EXPECT_NEAR(maxZ, 4.0f, 1e-5f);
    // The ribbon widens from 0.2 to 0.4, so its far end sets the extent: x from 0.8 to 1.2 about
    // the object's x of 1.
    EXPECT_NEAR(maxX - minX, 0.4f, 1e-5f) << "as wide as its end";
    EXPECT_NEAR((minX + maxX) * 0.5f, 1.0f, 1e-5f);
    line.useWorldSpace = true;
    Collect();
    // Half the start width of 0.2 to one side of x = 0; which side comes first is left open. In
    // the object's frame it would be 0.9 or 1.1.
    EXPECT_NEAR(std::fabs(frame.lines[0].position.x), 0.1f, 1e-5f) << "world points: the object's place is ignored";
    line.SetEnabled(false);
    Collect();
    EXPECT_TRUE(frame.lines.empty());
    line.SetEnabled(true);
    line.sharedMaterial = nullptr;
    Collect();
    EXPECT_TRUE(frame.lines.empty()) << "no material, nothing to draw with";
}

TEST_F(RenderCollectorTest, TheRenderSystemHandsEachFrameToItsBackEnd) {
    Object(box, red);
    Object(ball, blue).castBlobShadow = true;
    NullRenderer back;
    auto& rendering = world.System<RenderSystem>();
    loop.Step();
    EXPECT_EQ(back.framesRendered(), 0) << "no back end, nothing drawn";
    rendering.SetRenderer(&back);
    loop.RunFrames(3);
    // The step made before the back end was set is not made up for: three frames run, three
    // rendered.
    EXPECT_EQ(back.framesRendered(), 3);
    EXPECT_EQ(back.lastDrawCalls(), 3) << "two batches and the shadows";
    EXPECT_EQ(rendering.lastFrame().instances.size(), 2u);
}

}  // namespace
}  // namespace engine::render::test
