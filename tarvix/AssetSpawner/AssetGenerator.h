#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/path/PathCreator.h"
#include "kestrune/PathGenerator/Controller/PathGeneratorController.h"

// Scatters scenery props over a grid of the field after every road change, away from the road and
// from the player. Its grid seeds the shared generator with 0, so the same valid positions always get
// the same props. (Lives in the global namespace, as the scene knows it.)
class AssetGenerator : public engine::core::Component {
public:
    using GameObjectRef = engine::core::Ref<engine::core::GameObject>;

    std::vector<GameObjectRef> bigObj;
    std::vector<GameObjectRef> mediumObj;
    std::vector<GameObjectRef> smallObj;
    float minRotationY = 0.0f;
    float maxRotationY = 360.0f;
    int objectCount = 20;
    GameObjectRef minBound;
    GameObjectRef maxBound;
    float cellSize = 2.0f;
    int numberOfCellX = 4;
    int numberOfCellZ = 10;
    GameObjectRef player;
    float exclusionRadius = 5.0f;
    engine::core::Ref<engine::path::PathCreator> pathComponent;
    engine::core::Ref<Kestrune::PathGenerator::Controller::PathGeneratorController> pathGenerator;
    float roadWidth = 2.0f;
    bool isLogging = false;
    std::vector<engine::math::Vector3> allGridPositions;
    std::vector<engine::math::Vector3> validPositions;
    std::vector<GameObjectRef> spawnedObjects;
    std::vector<engine::math::Vector3> playerRestrictedPositions;

    void OnPathChanged();
    void Log(const std::string& message) const;
    static bool IsWithinDistance(engine::math::Vector3 point1, engine::math::Vector3 point2, float threshold);
    // Null when the category falls back to an empty small-props list.
    engine::core::GameObject* GetRandomTemplate() const;
    void ClearSpawnedObjects();
    void GenerateGrid();
    void FilterRoadIntersections();
    void FilterPlayerExclusionZone();
    void SpawnObjects();
    // A road template that carries its own dressing: the copy dresses the copy's road.
    void RemapReferences(const engine::core::ReferenceMap& map) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::core::Subscriptions subscriptions_;
};
