#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "app/content/SerpentContent.h"
#include "app/scenes/GameScene.h"
#include "app/scenes/SerpentScene.h"
#include "app/scenes/SerpentTemplates.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/World.h"

namespace Tarvix::App {

// A world holding the game scene with the road of a seed, the serpent's templates, canvas and pools, and a
// serpent controller with the serpent's data asset, stepped by the fixed 1/60 s frame loop. The headless
// stage and the serpent tool run on it. A broken serpent asset throws ContentError from the constructor.
class SerpentWorld {
public:
    using SegmentPtr = std::shared_ptr<Serpent::Controller::Segment>;

    engine::core::World world;
    engine::core::FrameLoop loop{world};
    GameScene game;
    SerpentTemplates templates;
    SerpentContent::Kinds kinds;
    // Editable before a spawn.
    std::shared_ptr<Serpent::Model::SerpentConfig> config;
    SerpentScene scene;
    int seed = 0;

    // The road of `roadSeed`, or of the first seed from 1 that gives a valid road when none is given.
    explicit SerpentWorld(std::optional<int> roadSeed = std::nullopt);
    SerpentWorld(const SerpentWorld&) = delete;
    SerpentWorld& operator=(const SerpentWorld&) = delete;

    Serpent::Controller::SerpentController& serpent() const { return *scene.serpent; }
    float RoadLength() const;

    // The road of another seed (as the menu does after a win).
    void BuildRoad(int roadSeed);
    // A stage start on this world's seed.
    void Spawn(int stage);

    // The destroyable segments, in road order.
    std::vector<SegmentPtr> Destroyable() const;
    static int FirstValidSeed(Kestrune::PathGenerator::Controller::PathGeneratorController& road, int from = 1);
};

}  // namespace Tarvix::App
