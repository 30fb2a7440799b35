#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "app/scenes/SerpentWorld.h"
#include "tarvix/Player/Damage/Model/DamageResult.h"

namespace Tarvix::App::Test {

// A world for game tests: the serpent's world of the headless stage, with frame stepping helpers and a
// ready-made hit.
class SerpentSceneFixture : public SerpentWorld {
public:
    using SerpentWorld::SerpentWorld;

    void Step(int frames = 1) { loop.RunFrames(frames); }
    void RunSeconds(float seconds) { loop.RunSeconds(seconds); }
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 60 * 600) { return loop.RunUntil(done, maxFrames); }
    // Runs until every body part of every destroyable segment is on the road.
    bool RunUntilAllOnRoad(int maxFrames = 60 * 600);
    // Whether every body part of every destroyable segment of the world's serpent is on the road.
    static bool AllOnRoad(const SerpentWorld& world);

    // A hit of `damage` in a fixed colour.
    static std::shared_ptr<Player::Damage::Model::DamageResult> Hit(int damage, bool critical = false);
};

}  // namespace Tarvix::App::Test
