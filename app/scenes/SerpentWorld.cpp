/*
 * Builds the game and serpent scenes in one world and lays the road the serpent is spawned on. The
 * constructor measures the field, then generates a path; `Spawn` passes on the stored seed, so
 * `BuildRoad` must come first when another road is wanted.
 */
#include "app/scenes/SerpentWorld.h"

#include <algorithm>

#include "tarvix/Serpent/Controller/Segment.h"

namespace Tarvix::App {

// Members initialise in the order the class declares them: `kinds` stands before `config`, so it
// exists when its address is handed over.
SerpentWorld::SerpentWorld(std::optional<int> roadSeed)
    : game(GameScene::Build(world)),
      templates(SerpentTemplates::Build(world)),
      config(SerpentContent::Create(templates, &kinds)),
      scene(SerpentScene::Build(world, templates, config)) {
    game.MeasureField();
    BuildRoad(roadSeed ? *roadSeed : FirstValidSeed(*game.pathGenerator));
}

float SerpentWorld::RoadLength() const { return game.pathComponent->path().length(); }

void SerpentWorld::BuildRoad(int roadSeed) {
    seed = roadSeed;
    game.pathGenerator->GenerateRandomPathWithSeed(seed);
}

void SerpentWorld::Spawn(int stage) { serpent().SpawnSerpent(stage, seed); }

std::vector<SerpentWorld::SegmentPtr> SerpentWorld::Destroyable() const {
    std::vector<SegmentPtr> segments;
    auto* model = serpent().model();
    if (model == nullptr) return segments;
    for (const SegmentPtr& s : model->SerpentSegments) {
        // Matches by pointer, not by content.
        bool fixed = std::find(model->NonRemovableSegments.begin(), model->NonRemovableSegments.end(), s) !=
                     model->NonRemovableSegments.end();
        if (s && !fixed) segments.push_back(s);
    }
    return segments;
}

int SerpentWorld::FirstValidSeed(Kestrune::PathGenerator::Controller::PathGeneratorController& road, int from) {
    for (int s = from;; ++s)
        if (road.IsPathValid(s)) return s;
}

}  // namespace Tarvix::App
