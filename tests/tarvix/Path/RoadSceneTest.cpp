/*
 * Runs road generation in a small world and checks the waypoints, the curve, the start marker, the
 * road mesh and the scenery that follow from it. The fixture wires a controller to its bounds,
 * folder and markers; a test picks a valid seed, generates a road and reads the results from the
 * controller and the path component. Objects that a new road or new scenery replaces are gone only
 * after a frame step, so tests step the loop before they check for them. The last two tests leave
 * the road aside and cover the one-per-world path holder.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/FrameLoop.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/path/PathCreator.h"
#include "engine/render/MeshFilter.h"
#include "kestrune/PathGenerator/Controller/PathGeneratorController.h"
#include "tarvix/AssetSpawner/AssetGenerator.h"
#include "tarvix/Path/MeshGenerator.h"
#include "tarvix/Path/SingletonPathHolder.h"
#include "tarvix/PointGenerator/Spawner/GridSpawner.h"

using namespace engine::core;
using engine::math::Vector3;
using Kestrune::PathGenerator::Controller::PathGeneratorController;

namespace {

// The road's scene objects wired as the game scene wires them, with the field set by hand.
class RoadScene : public testing::Test {
protected:
    // The members below are references to objects made in this world, and initialisation follows
    // declaration order, so the world must stay first. It is then also destroyed last.
    World world;
    FrameLoop loop{world};
    GameObject& roadObject = world.CreateGameObject("Path Generator");
    engine::path::PathCreator& pathComponent = roadObject.AddComponent<engine::path::PathCreator>();
    PathGeneratorController& controller = roadObject.AddComponent<PathGeneratorController>();
    GameObject& minBound = world.CreateGameObject("MinBound");
    GameObject& maxBound = world.CreateGameObject("MaxBound");
    GameObject& folder = world.CreateGameObject("PathFolder");
    GameObject& start = world.CreateGameObject("StartPoint");
    GameObject& end = world.CreateGameObject("EndPoint");

    void SetUp() override {
        minBound.transform().SetPosition({-3.4355625f, 0.0f, -7.041f});
        maxBound.transform().SetPosition({3.4355625f, 0.0f, 7.141f});
        controller.Minbound = Ref<GameObject>(minBound);
        controller.Maxbound = Ref<GameObject>(maxBound);
        controller.PathFolder = Ref<GameObject>(folder);
        controller.StartPoint = Ref<GameObject>(start);
        controller.EndPoint = Ref<GameObject>(end);
        // The controller gets its point spawner from this factory; here it is the grid spawner.
        controller.spawnerFactory = Tarvix::PointGenerator::Spawner::GridSpawner::Create;
    }

    // The search starts at 1, so the same bounds give the same seed each time. It has no upper
    // limit: if a change made every seed invalid, the tests would hang here and not fail.
    int FirstValidSeed() {
        for (int seed = 1;; ++seed)
            if (controller.IsPathValid(seed)) return seed;
    }
};

TEST_F(RoadScene, SameSeedGivesTheSameRoadWhetherOrNotValidationRanFirst) {
    int seed = FirstValidSeed();
    controller.GenerateRandomPathWithSeed(seed);
    std::vector<Vector3> first;
    // The positions are copied because the second generation replaces the waypoint objects
    // themselves.
    for (auto& w : controller.PathPoints) first.push_back(w->transform().position());
    float length = pathComponent.path().length();
    Vector3 startAt = start.transform().position();
    loop.Step();
    // Validates between the two generations, so anything it left behind in the controller or the
    // random state would show in the second road.
    EXPECT_TRUE(controller.IsPathValid(seed));
    controller.GenerateRandomPathWithSeed(seed);
    loop.Step();
    ASSERT_EQ(controller.PathPoints.size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i)
        EXPECT_TRUE(controller.PathPoints[i]->transform().position().ExactlyEquals(first[i]));
    // Compared without a tolerance: the same seed must repeat the same arithmetic, not merely come
    // close.
    EXPECT_EQ(pathComponent.path().length(), length);
    EXPECT_TRUE(start.transform().position().ExactlyEquals(startAt));
}

TEST_F(RoadScene, WaypointsAreNamedInRouteOrderAtGroundHeightUnderTheFolder) {
    // Both bounds are raised to height 2, so waypoints at height 0 show that the height is not
    // taken from them.
    minBound.transform().SetPosition({-3.4355625f, 2.0f, -7.041f});
    maxBound.transform().SetPosition({3.4355625f, 2.0f, 7.141f});
    controller.GenerateRandomPathWithSeed(FirstValidSeed());
    ASSERT_GE(controller.PathPoints.size(), 10u);
    for (std::size_t i = 0; i < controller.PathPoints.size(); ++i) {
        const GameObject& w = *controller.PathPoints[i];
        // Names count from 1 while the list counts from 0, so the first entry is \"Waypoint 1\".
        EXPECT_EQ(w.name(), "Waypoint " + std::to_string(i + 1));
        EXPECT_EQ(w.transform().position().y, 0.0f);
        EXPECT_EQ(w.transform().parent(), &folder.transform());
    }
    Vector3 firstPoint = controller.PathPoints.front()->transform().position();
    EXPECT_NEAR(pathComponent.path().GetPointAtDistance(0.0f).x, firstPoint.x, 1e-4f);
}

TEST_F(RoadScene, ANewRoadDestroysEveryWaypointOfTheOldOne) {
    controller.GenerateRandomPathWithSeed(FirstValidSeed());
    // Copies the references before the controller refills its list. A Ref turns false once its
    // object is destroyed, which is what the loop below looks for.
    std::vector<Ref<GameObject>> old = controller.PathPoints;
    controller.GenerateRandomPathWithSeed(FirstValidSeed());
    loop.Step();
    for (auto& w : old) EXPECT_FALSE(w);
    // Old waypoints left under the folder would make this count larger than the new list.
    EXPECT_EQ(folder.transform().childCount(), static_cast<int>(controller.PathPoints.size()));
}

TEST_F(RoadScene, StartMarkerTurnsOnlyAboutTheVerticalTowardsTheRoad) {
    controller.GenerateRandomPathWithSeed(FirstValidSeed());
    Vector3 e = start.transform().eulerAngles();
    EXPECT_NEAR(e.x, 0.0f, 1e-3f);
    EXPECT_NEAR(e.z, 0.0f, 1e-3f);
    // The curve's direction may have a vertical part, so it is flattened before the comparison;
    // the marker itself must not tilt.
    Vector3 dir = pathComponent.path().GetDirectionAtDistance(0.0f);
    Vector3 facing = start.transform().forward();
    // A dot product of 0.999 between unit vectors allows an angle of about 2.6 degrees.
    EXPECT_GT(Vector3::Dot(Vector3(dir.x, 0, dir.z).normalized(), facing), 0.999f);
}

TEST_F(RoadScene, TooFewWaypointsKeepThePreviousCurveAndRaiseNothing) {
    int raised = 0;
    // Listeners rebuild from the curve, so the event must not fire when the curve has not changed.
    controller.OnPathChanged.Subscribe([&] { ++raised; });
    LogCapture log;
    controller.GeneratePath({});
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "No waypoints to generate path."));
    EXPECT_EQ(raised, 0);
    EXPECT_FLOAT_EQ(pathComponent.path().length(), 1.0f) << "still the default curve";
}

TEST_F(RoadScene, RoadMeshFollowsTheCurve) {
    auto& meshGen = roadObject.AddComponent<Tarvix::Path::MeshGenerator>();
    meshGen.pathComponent = Ref<engine::path::PathCreator>(pathComponent);
    meshGen.pathGenerator = Ref<PathGeneratorController>(controller);
    meshGen.roadMaterial = std::make_shared<engine::render::Material>();
    meshGen.SetEnabled(false);  // subscribe with the references set
    meshGen.SetEnabled(true);
    controller.GenerateRandomPathWithSeed(FirstValidSeed());
    const auto& path = pathComponent.path();
    const int n = path.NumPoints();
    ASSERT_TRUE(meshGen.mesh);
    const auto& mesh = *meshGen.mesh;
    // Each path point adds 8 vertices, and each stretch between two points adds two triangles, or
    // 6 indices, to the first submesh. With 3 points that is 24 vertices and 12 indices.
    EXPECT_EQ(mesh.vertexCount(), 8 * n);
    const auto& tris = mesh.GetTriangles(0);
    ASSERT_EQ(static_cast<int>(tris.size()), 6 * (n - 1));
    // Vertices 0 and 1 belong to the first point and 8 is the first vertex of the next. The order
    // sets the winding and so which side of the road faces up.
    EXPECT_EQ((std::vector<int>{tris[0], tris[1], tris[2]}), (std::vector<int>{0, 8, 1}));
    EXPECT_EQ(mesh.subMeshCount(), 3);
    // A sample of points is enough. The first two vertices of a point are the road's edges: 0.8
    // apart, on a line at right angles to the curve.
    for (int i = 0; i < n; i += 97) {
        Vector3 a = mesh.vertices()[static_cast<std::size_t>(8 * i)];
        Vector3 b = mesh.vertices()[static_cast<std::size_t>(8 * i + 1)];
        EXPECT_NEAR(Vector3::Distance(a, b), 0.8f, 1e-4f);
        EXPECT_NEAR(Vector3::Dot(b - a, path.GetTangent(i)), 0.0f, 1e-4f);
    }
    float L = path.length();
    // The texture repeats in proportion to length, so it is not stretched on longer roads: a
    // length of 20 gives 20 / 0.4 = 50 repeats.
    EXPECT_FLOAT_EQ(meshGen.roadMaterial->mainTextureScale.y, L * 1.0f / 0.4f);
    EXPECT_EQ(meshGen.pathMeshHolder->name(), "Path Mesh Holder");
    EXPECT_EQ(meshGen.pathMeshHolder->GetComponent<engine::render::MeshFilter>()->sharedMesh, meshGen.mesh);
}

TEST_F(RoadScene, SceneryIsTheSameForTheSameValidPositions) {
    auto& props = world.CreateGameObject("Props").AddComponent<AssetGenerator>();
    GameObject& rock = world.Templates().CreateGameObject("Rock");
    GameObject& tree = world.Templates().CreateGameObject("Tree");
    props.smallObj = {Ref<GameObject>(rock)};
    props.bigObj = {Ref<GameObject>(tree)};
    props.minBound = Ref<GameObject>(minBound);
    props.maxBound = Ref<GameObject>(maxBound);
    props.pathComponent = Ref<engine::path::PathCreator>(pathComponent);
    int seed = FirstValidSeed();
    controller.GenerateRandomPathWithSeed(seed);
    // Called directly, so the test does not depend on the component being subscribed to the
    // controller.
    props.OnPathChanged();
    ASSERT_FALSE(props.spawnedObjects.empty());
    // The grid offers 5 * 11 = 55 positions, so 15 are left out before the distance to the road is
    // considered.
    EXPECT_EQ(props.allGridPositions.size(), 40u) << "5 x 11 grid, 40 kept";
    std::vector<std::pair<Vector3, float>> first;
    for (auto& o : props.spawnedObjects) first.push_back({o->transform().position(), o->transform().eulerAngles().y});
    // Puts the shared random generator in another state. The scenery can only come out the same if
    // it does not depend on where earlier code left that generator.
    Random::init(12345);  // whatever ran in between
    props.OnPathChanged();
    loop.Step();
    ASSERT_EQ(props.spawnedObjects.size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_TRUE(props.spawnedObjects[i]->transform().position().ExactlyEquals(first[i].first));
        EXPECT_FLOAT_EQ(props.spawnedObjects[i]->transform().eulerAngles().y, first[i].second);
    }
    // Props keep at least 1 unit from the nearest point of the road; the small allowance covers
    // rounding.
    for (const auto& p : props.validPositions)
        EXPECT_GE(Vector3::Distance(p, pathComponent.path().GetClosestPointOnPath(p)), 1.0f - 1e-4f);
}

TEST_F(RoadScene, FewValidPositionsGetOnePropEachAndPlayerZoneIsKeptClear) {
    auto& props = world.CreateGameObject("Props").AddComponent<AssetGenerator>();
    GameObject& rock = world.Templates().CreateGameObject("Rock");
    props.smallObj = {Ref<GameObject>(rock)};
    props.minBound = Ref<GameObject>(minBound);
    props.maxBound = Ref<GameObject>(maxBound);
    props.pathComponent = Ref<engine::path::PathCreator>(pathComponent);
    props.player = Ref<GameObject>(end);
    // Far more than the grid can hold, so the number of props must be limited by the valid
    // positions, one on each. Without that limit props would share places.
    props.objectCount = 1000;
    controller.GenerateRandomPathWithSeed(FirstValidSeed());
    props.OnPathChanged();
    EXPECT_EQ(props.spawnedObjects.size(), props.validPositions.size());
    // The end marker serves as the player here, and nothing may stand within 5 units of it.
    for (const auto& p : props.validPositions)
        EXPECT_FALSE(AssetGenerator::IsWithinDistance(p, end.transform().position(), 5.0f));
}

TEST_F(RoadScene, EmptyBigPropsFallBackToSmall) {
    AssetGenerator& props = world.CreateGameObject("Props").AddComponent<AssetGenerator>();
    GameObject& rock = world.Templates().CreateGameObject("Rock");
    props.smallObj = {Ref<GameObject>(rock)};
    // Twenty seeds give the random choice between big and small many chances to pick the empty big
    // list, which must then yield the small prop.
    for (int seed = 0; seed < 20; ++seed) {
        Random::init(seed);
        EXPECT_EQ(props.GetRandomTemplate(), &rock);
    }
    props.smallObj.clear();
    // With both lists empty there is no template to return, so callers must be ready for null.
    EXPECT_EQ(props.GetRandomTemplate(), nullptr);
}

TEST(SingletonPathHolder, SecondHolderRemovesItsObjectAndInstanceKeepsTheFirst) {
    World world;
    FrameLoop loop(world);
    auto& first = world.CreateGameObject("holder").AddComponent<Tarvix::Path::SingletonPathHolder>();
    GameObject& dup = world.CreateGameObject("dup");
    dup.AddComponent<Tarvix::Path::SingletonPathHolder>();
    // Taken before the step, while the object still exists, so that it can report the removal
    // afterwards.
    Ref<GameObject> dupRef(dup);
    loop.Step();
    EXPECT_FALSE(dupRef);
    EXPECT_EQ(Tarvix::Path::SingletonPathHolder::Instance(world), &first);
}

// A single holder shared by the whole process would treat the second world's holder as a duplicate
// and destroy it, so the record has to be kept per world.
TEST(SingletonPathHolder, EachWorldRecordsItsOwnHolder) {
    World one, two;
    FrameLoop loopOne(one), loopTwo(two);
    auto& first = one.CreateGameObject("holder").AddComponent<Tarvix::Path::SingletonPathHolder>();
    GameObject& secondObject = two.CreateGameObject("holder");
    auto& second = secondObject.AddComponent<Tarvix::Path::SingletonPathHolder>();
    Ref<GameObject> secondRef(secondObject);
    // Both worlds are stepped so that a pending destruction in either would have taken effect
    // before the checks.
    loopOne.Step();
    loopTwo.Step();
    EXPECT_EQ(Tarvix::Path::SingletonPathHolder::Instance(one), &first);
    EXPECT_TRUE(secondRef) << "not destroyed as the other world's duplicate";
    EXPECT_EQ(Tarvix::Path::SingletonPathHolder::Instance(two), &second);
}

}  // namespace
