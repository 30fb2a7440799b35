// A long serpent: 10, 100 or 1000 segments of four body parts, all pulled onto the road in one frame, so
// every body part and every health bar is made in that frame. Reported: that frame, and what one more
// health bar costs in the full world (a new one made from the template, and one taken back from the pool).
// Neither may grow with the size of the world.

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "app/scenes/SerpentWorld.h"
#include "tarvix/Serpent/Controller/BodyPart.h"
#include "tarvix/Serpent/Controller/Segment.h"
#include "tarvix/Serpent/Controller/SerpentController.h"
#include "tarvix/UI/FollowerAssets.h"
#include "tarvix/UI/FollowerPool.h"

namespace {

using Clock = std::chrono::steady_clock;

// Extra bars timed in the full world.
constexpr int BARS = 200;

double Micros(Clock::time_point start, Clock::time_point end) {
    return std::chrono::duration<double, std::micro>(end - start).count();
}

void BM_SerpentEntersInOneFrame(benchmark::State& state) {
    const int segments = static_cast<int>(state.range(0));
    double frameMs = 0.0, newBarUs = 0.0, pooledBarUs = 0.0, nextFrameUs = 0.0;
    for (auto _ : state) {
        Tarvix::App::SerpentWorld world;
        world.config->NumberOfSegments = segments;
        world.Spawn(1);
        world.loop.Step();
        // Far enough along that every body part of every segment is on the road.
        world.serpent().model()->DistanceTraveled = static_cast<float>(segments * 4 + 10);
        Clock::time_point start = Clock::now();
        world.loop.Step();
        frameMs = Micros(start, Clock::now()) / 1000.0;
        start = Clock::now();
        world.loop.Step();
        nextFrameUs = Micros(start, Clock::now());

        auto* assets = Tarvix::UI::FollowerAssets::Instance(world.world);
        auto* pool = Tarvix::UI::FollowerPool::Instance(world.world);
        std::vector<Tarvix::Serpent::Controller::BodyPart*> targets;
        for (const auto& segment : world.Destroyable())
            if (auto* part = segment->GetMiddleBodyPart()) targets.push_back(part);
        if (assets == nullptr || pool == nullptr || targets.empty()) {
            state.SkipWithError("the world has no follower assets or no body parts");
            break;
        }
        std::vector<engine::core::GameObject*> bars;
        start = Clock::now();
        for (int i = 0; i < BARS; ++i)
            bars.push_back(assets->GetHealthFollower(&targets[static_cast<std::size_t>(i) % targets.size()]->transform()));
        newBarUs = Micros(start, Clock::now()) / BARS;
        for (engine::core::GameObject* bar : bars)
            if (bar != nullptr) pool->ReturnFollowerObject(*bar);
        start = Clock::now();
        for (int i = 0; i < BARS; ++i)
            bars[static_cast<std::size_t>(i)] =
                assets->GetHealthFollower(&targets[static_cast<std::size_t>(i) % targets.size()]->transform());
        pooledBarUs = Micros(start, Clock::now()) / BARS;
    }
    state.counters["entry_frame_ms"] = frameMs;
    state.counters["next_frame_us"] = nextFrameUs;
    state.counters["new_bar_us"] = newBarUs;
    state.counters["pooled_bar_us"] = pooledBarUs;
}

BENCHMARK(BM_SerpentEntersInOneFrame)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
