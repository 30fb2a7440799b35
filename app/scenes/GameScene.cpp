/*
 * Creates the camera, ground, sun, field markers and road generator in the main scene, then the
 * listeners that dress the road. The same marker objects are handed to several components: the
 * screen bounds and the path generator share the field bounds, and the prop generator shares the
 * screen limits and the end point. Positions therefore pass between components through the
 * markers' transforms. Building does not measure the field; MeasureField or the scene's first
 * frame does.
 */
#include "app/scenes/GameScene.h"

#include "app/scenes/LookPalette.h"
#include "app/scenes/LookTextures.h"
#include "app/scenes/PropTemplates.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "tarvix/AssetSpawner/AssetGenerator.h"
#include "tarvix/Path/MeshGenerator.h"
#include "tarvix/Path/SingletonPathHolder.h"
#include "tarvix/PointGenerator/Spawner/GridSpawner.h"

namespace Tarvix::App {

using engine::core::GameObject;
using engine::core::Ref;
using engine::math::Quaternion;
using engine::math::Vector3;

GameScene GameScene::Build(engine::core::World& world) {
    GameScene s;
    engine::core::Scene& scene = world.MainScene();

    GameObject& cameraObject = scene.CreateGameObject("Main Camera");
    cameraObject.SetTag(engine::render::Camera::MAIN_CAMERA_TAG);
    cameraObject.transform().SetPosition({0.0f, CAMERA_HEIGHT, 0.0f});
    // A turn of 90 degrees about x points the camera straight down, so from a height of 20 it
    // looks at the ground around the origin.
    cameraObject.transform().SetRotation(Quaternion::Euler(90.0f, 0.0f, 0.0f));
    auto& camera = cameraObject.AddComponent<engine::render::Camera>();
    camera.orthographic = true;
    camera.orthographicSize = GAMEPLAY_ORTHOGRAPHIC_SIZE;
    s.camera = Ref(&camera);

    // The ground carries a collider under the whole screen, so the corner rays always land.
    GameObject& ground = scene.CreateGameObject("Ground");
    auto& groundBox = ground.AddComponent<engine::physics::BoxCollider>();
    // The box is centred on its transform: 0.2 thick and placed at y = -0.1, its top face lies at
    // y = 0, and it reaches from -30 to 30 in x and z. A change of thickness needs the matching
    // change of height below, or the top leaves y = 0.
    groundBox.size = {60.0f, 0.2f, 60.0f};
    ground.transform().SetPosition({0.0f, -0.1f, 0.0f});
    s.ground = Ref(&ground);
    // Its surface: tiled sand just under the road's plane, so the road always draws over it.
    GameObject& surface = scene.CreateGameObject("Ground Surface");
    surface.transform().SetParent(&ground.transform(), false);
    // Relative to the ground object at -0.1, this puts the surface at y = -0.01, a hundredth below
    // the collider's top.
    surface.transform().SetLocalPosition({0.0f, 0.09f, 0.0f});
    // The mesh and the texture repeat both follow the collider's width, so resizing the box
    // resizes the visible ground with it. The plane is square, so the box's x and z sizes have to
    // stay equal.
    const float groundSize = groundBox.size.x;
    surface.AddComponent<engine::render::MeshFilter>().sharedMesh = engine::render::Primitives::Plane(groundSize, groundSize);
    auto groundMaterial = std::make_shared<engine::render::Material>("Ground");
    groundMaterial->name = "Ground";
    groundMaterial->mainTexture = LookTextures::GROUND;
    // The repeat count is the ground's width over one tile's width, which keeps the tiles the same
    // size on any ground: with a tile 5 wide, 60 would give 12 repeats each way.
    groundMaterial->mainTextureScale = {groundSize / LookTextures::GROUND_TILE, groundSize / LookTextures::GROUND_TILE};
    surface.AddComponent<engine::render::MeshRenderer>().SetSharedMaterial(groundMaterial);

    // The sun: from the upper left and a little from below the screen, soft and warm.
    GameObject& sun = scene.CreateGameObject("Directional Light");
    // The vector is the direction the light travels: mostly down, and towards positive x and z.
    sun.transform().SetRotation(Quaternion::LookRotation(Vector3{0.35f, -1.0f, 0.45f}, Vector3::forward()));
    auto& light = sun.AddComponent<engine::render::Light>();
    light.color = {1.0f, 0.96f, 0.88f, 1.0f};
    light.intensity = 0.56f;

    GameObject& minBound = scene.CreateGameObject("MinBound");
    GameObject& maxBound = scene.CreateGameObject("MaxBound");
    GameObject& minLimit = scene.CreateGameObject("MinScreenLimit");
    GameObject& maxLimit = scene.CreateGameObject("MaxScreenLimit");
    s.minBound = Ref(&minBound);
    s.maxBound = Ref(&maxBound);
    // The bounds and the limits are two separate pairs of markers. The road generator below gets
    // the bounds, the scenery gets the limits.
    auto& bounds = scene.CreateGameObject("Screen Bounds").AddComponent<Kestrune::PathGenerator::Controller::ScreenBounds>();
    bounds.MinBound = Ref(&minBound);
    bounds.MaxBound = Ref(&maxBound);
    bounds.MinScreenLimit = Ref(&minLimit);
    bounds.MaxScreenLimit = Ref(&maxLimit);
    s.screenBounds = Ref(&bounds);

    GameObject& roadObject = scene.CreateGameObject("Path Generator");
    auto& pathComponent = roadObject.AddComponent<engine::path::PathCreator>();
    s.pathComponent = Ref(&pathComponent);
    GameObject& folder = scene.CreateGameObject("PathFolder");
    GameObject& start = scene.CreateGameObject("StartPoint");
    GameObject& end = scene.CreateGameObject("EndPoint");
    s.startPoint = Ref(&start);
    s.endPoint = Ref(&end);
    auto& generator = roadObject.AddComponent<Kestrune::PathGenerator::Controller::PathGeneratorController>();
    generator.PathFolder = Ref(&folder);
    generator.StartPoint = Ref(&start);
    generator.EndPoint = Ref(&end);
    // These must be the very objects given to the screen bounds above; with markers of its own the
    // generator would not see the measured field.
    generator.Minbound = Ref(&minBound);
    generator.Maxbound = Ref(&maxBound);
    // The generator is given a function that makes its spawner, not a finished spawner, so it can
    // ask for one when it needs it.
    generator.spawnerFactory = Tarvix::PointGenerator::Spawner::GridSpawner::Create;
    s.pathGenerator = Ref(&generator);

    auto& holder = scene.CreateGameObject("Path Holder").AddComponent<Tarvix::Path::SingletonPathHolder>();
    holder.pathComponent = Ref(&pathComponent);

    // Listeners subscribe when enabled: wire them on an inactive object, then switch it on.
    GameObject& dressing = scene.CreateGameObject("Road Dressing");
    dressing.SetActive(false);
    auto& mesh = dressing.AddComponent<Tarvix::Path::MeshGenerator>();
    mesh.pathGenerator = Ref(&generator);
    mesh.pathComponent = Ref(&pathComponent);
    mesh.roadMaterial = std::make_shared<engine::render::Material>("Road");
    mesh.roadMaterial->name = "Road";
    mesh.roadMaterial->mainTexture = LookTextures::ROAD;
    auto& props = dressing.AddComponent<AssetGenerator>();
    props.pathGenerator = Ref(&generator);
    props.pathComponent = Ref(&pathComponent);
    props.minBound = Ref(&minLimit);
    props.maxBound = Ref(&maxLimit);
    // The field is named player, but what it gets is the road's end point marker.
    props.player = Ref(&end);
    // The templates are built and assigned while the dressing object is still off, so the prop
    // generator has its scenery before it is enabled.
    PropTemplates scenery = PropTemplates::Build(world);
    props.bigObj = scenery.big;
    props.mediumObj = scenery.medium;
    props.smallObj = scenery.small;
    dressing.SetActive(true);
    return s;
}

void GameScene::MeasureField() {
    // Does nothing on a scene value that was never built, whose reference is empty.
    if (screenBounds) screenBounds->InitializeScreenBounds();
}

}  // namespace Tarvix::App
