/*
 * Rebuilds the scenery when the path changes, as a chain of steps that pass their results on
 * through the member vectors. Old props are destroyed, grid points laid out, points off the road
 * copied to validPositions, those near the player erased, and the rest shuffled and given props.
 * Each filter works on what the step before it left, so the order in OnPathChanged matters. A
 * missing bound or path leaves validPositions empty, and no props are placed.
 */
#include "tarvix/AssetSpawner/AssetGenerator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/World.h"
#include "kestrune/Utilities/ListExtensions.h"
#include "tarvix/PointGenerator/Spawner/GridSpawner.h"

using engine::core::Random;
using engine::math::Quaternion;
using engine::math::Vector3;

void AssetGenerator::OnEnable() {
    // The handler holds a bare this, so it relies on OnDisable to drop the subscription.
    if (pathGenerator) subscriptions_.Add(pathGenerator->OnPathChanged, [this] { OnPathChanged(); });
}

void AssetGenerator::OnDisable() { subscriptions_.Clear(); }

void AssetGenerator::RemapReferences(const engine::core::ReferenceMap& map) {
    for (GameObjectRef* r : {&minBound, &maxBound, &player}) map.Remap(*r);
    // spawnedObjects is remapped too, so that a copy's next clearing is aimed at its own props.
    for (std::vector<GameObjectRef>* list : {&bigObj, &mediumObj, &smallObj, &spawnedObjects})
        for (GameObjectRef& r : *list) map.Remap(r);
    map.Remap(pathComponent);
    map.Remap(pathGenerator);
}

void AssetGenerator::OnPathChanged() {
    Log("Path Changed! Regenerating Grid...");
    ClearSpawnedObjects();
    GenerateGrid();
    FilterRoadIntersections();
    FilterPlayerExclusionZone();
    SpawnObjects();
}

void AssetGenerator::Log(const std::string& message) const {
    if (isLogging) engine::core::Log::Info("{}", message);
}

// Height is ignored: (0, 0, 0) and (3, 9, 4) count as 5 apart. The comparison is strict, so with a
// threshold of 5 they are not within distance.
bool AssetGenerator::IsWithinDistance(Vector3 a, Vector3 b, float threshold) {
    float dx = a.x - b.x;
    float dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz) < threshold;
}

void AssetGenerator::ClearSpawnedObjects() {
    for (const GameObjectRef& o : spawnedObjects)
        if (o) engine::core::Object::Destroy(*o);
    spawnedObjects.clear();
}

void AssetGenerator::GenerateGrid() {
    // Both lists are emptied before the bounds are checked; otherwise a missing bound would leave
    // the last road's positions to be dressed again.
    allGridPositions.clear();
    validPositions.clear();
    if (!minBound || !maxBound) return;
    Tarvix::PointGenerator::Spawner::GridSpawner spawner(cellSize, minBound->transform().position(),
                                                         maxBound->transform().position());
    spawner.SetMaxStepMultiplier(1.0f);
    spawner.SetCellCount(numberOfCellX, numberOfCellZ);
    // The first argument is the seed. The defaults ask for 4 * 10 = 40 points.
    std::vector<Vector3> points = spawner.Spawn(0, numberOfCellX * numberOfCellZ);
    if (!points.empty()) allGridPositions.insert(allGridPositions.end(), points.begin(), points.end());
}

void AssetGenerator::FilterRoadIntersections() {
    if (!pathComponent) return;
    const auto& road = pathComponent->path();
    for (const Vector3& position : allGridPositions) {
        Vector3 closest = road.GetClosestPointOnPath(position);
        // Half the width is measured from the path's centre line: with roadWidth 2, a point 0.9
        // away is dropped and one exactly 1.0 away stays. The method appends, so it counts on
        // GenerateGrid having cleared the list.
        if (!IsWithinDistance(position, closest, roadWidth * 0.5f)) validPositions.push_back(position);
    }
}

void AssetGenerator::FilterPlayerExclusionZone() {
    if (!player) return;
    playerRestrictedPositions.clear();
    Vector3 center = player->transform().position();
    for (const Vector3& p : validPositions)
        if (IsWithinDistance(p, center, exclusionRadius)) playerRestrictedPositions.push_back(p);
    // The restricted points are unchanged copies from this same list, so exact equality finds
    // them. The survivors keep their grid order, which the seeded shuffle needs to give the same
    // layout again.
    validPositions.erase(std::remove_if(validPositions.begin(), validPositions.end(),
                                        [&](const Vector3& p) {
                                            return std::any_of(playerRestrictedPositions.begin(),
                                                               playerRestrictedPositions.end(),
                                                               [&](const Vector3& r) { return r.ExactlyEquals(p); });
                                        }),
                         validPositions.end());
}

void AssetGenerator::SpawnObjects() {
    if (validPositions.empty()) return;
    // Shuffling a copy leaves validPositions in grid order.
    std::vector<Vector3> positions = validPositions;
    Kestrune::Utilities::ListExtensions::Shuffle(positions);
    // With 20 objects wanted and 12 positions free, 12 are tried.
    for (int index = 0; index < std::min(objectCount, static_cast<int>(positions.size())); ++index) {
        engine::core::GameObject* tpl = GetRandomTemplate();
        // The yaw is drawn before the template is checked; moving it below the check would shift
        // the later random draws and so change the layout.
        float yaw = Random::range(minRotationY, maxRotationY);
        if (tpl == nullptr) continue;  // a missing template is not placed
        engine::core::GameObject& prop = world().Instantiate(*tpl, positions[static_cast<std::size_t>(index)],
                                                             Quaternion::Euler(0.0f, yaw, 0.0f));
        prop.transform().SetParent(&transform(), true);
        spawnedObjects.emplace_back(prop);
    }
}

engine::core::GameObject* AssetGenerator::GetRandomTemplate() const {
    // The upper bound is exclusive, as the index draws below also rely on: 0 is big, 1 medium, 2
    // small. An empty big or medium list falls back to the small one.
    int category = Random::range(0, 3);
    const std::vector<GameObjectRef>* chosen = category == 0 ? &bigObj : category == 1 ? &mediumObj : &smallObj;
    if (category != 2 && !chosen->empty())
        return (*chosen)[static_cast<std::size_t>(Random::range(0, static_cast<int>(chosen->size())))].get();
    if (smallObj.empty()) return nullptr;
    return smallObj[static_cast<std::size_t>(Random::range(0, static_cast<int>(smallObj.size())))].get();
}
