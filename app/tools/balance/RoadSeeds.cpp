#include "app/tools/balance/RoadSeeds.h"

#include "app/scenes/GameScene.h"
#include "engine/core/World.h"

namespace Tarvix::App::Balance {

namespace {
// Far more refused seeds in a row than any road generator turns down: beyond it the check is broken.
constexpr int LONGEST_REFUSED_STRETCH = 100000;
}  // namespace

struct RoadSeeds::Scene {
    engine::core::World world;
    GameScene game = GameScene::Build(world);
};

RoadSeeds::RoadSeeds() : scene_(std::make_unique<Scene>()) { scene_->game.MeasureField(); }
RoadSeeds::~RoadSeeds() = default;

bool RoadSeeds::Accepts(int seed) const { return scene_->game.pathGenerator->IsPathValid(seed); }

std::optional<std::vector<int>> RoadSeeds::Pick(int first, std::size_t count, const std::function<bool(int)>& accepts) {
    std::vector<int> seeds;
    seeds.reserve(count);
    int seed = first;
    int refused = 0;
    // Going round every seed comes back to the first: then there are fewer accepted seeds than runs.
    long long tried = 0;
    while (seeds.size() < count) {
        if (tried++ > HIGHEST || refused > LONGEST_REFUSED_STRETCH) return std::nullopt;
        if (accepts(seed)) {
            seeds.push_back(seed);
            refused = 0;
        } else {
            ++refused;
        }
        seed = seed == HIGHEST ? 1 : seed + 1;
    }
    return seeds;
}

}  // namespace Tarvix::App::Balance
