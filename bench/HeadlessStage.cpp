// The serpent's headless stage (SerpentWorld): the road of the first valid seed, stage 1's serpent
// crawling it, with no skills, on the fixed 1/60 s frame loop until its head reaches the end. Every frame is timed and its
// heap allocations counted; the figures are the simulated seconds per real second, the time of one frame
// (median and worst) and the allocations of one frame (median and worst).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "app/scenes/SerpentWorld.h"
#include "engine/core/FrameLoop.h"
#include "tarvix/Serpent/Controller/SerpentController.h"

// The allocation test's counting operator new and delete, built into this program, so the figures show
// what one frame allocates.
#include "tests/alloc/AllocationCount.cpp"

namespace {

using Clock = std::chrono::steady_clock;

// Stages played per run: enough frames for a steady median, few enough for a quick run.
constexpr int STAGES = 5;
// Most frames of one stage, as the game's own default.
constexpr int MOST_FRAMES = 36000;

template <typename T>
T Median(std::vector<T> values) {
    if (values.empty()) return T{};
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void BM_HeadlessStage(benchmark::State& state) {
    std::vector<double> micros;
    std::vector<std::int64_t> allocations;
    double realSeconds = 0.0;
    double simulatedSeconds = 0.0;
    for (auto _ : state) {
        micros.clear();
        allocations.clear();
        realSeconds = 0.0;
        simulatedSeconds = 0.0;
        for (int stage = 0; stage < STAGES; ++stage) {
            Tarvix::App::SerpentWorld world;
            bool over = false;
            world.serpent().OnReachEnd.Subscribe([&](int) { over = true; });
            world.serpent().OnSerpentDie.Subscribe([&](int) { over = true; });
            world.Spawn(1);
            for (int frame = 0; frame < MOST_FRAMES && !over; ++frame) {
                Tarvix::App::Test::AllocationCount::Start();
                Clock::time_point start = Clock::now();
                world.loop.Step();
                Clock::time_point end = Clock::now();
                allocations.push_back(Tarvix::App::Test::AllocationCount::Stop());
                double seconds = std::chrono::duration<double>(end - start).count();
                micros.push_back(seconds * 1e6);
                realSeconds += seconds;
                simulatedSeconds += engine::core::FrameLoop::FIXED_DELTA;
            }
        }
    }
    if (micros.empty()) return;
    state.counters["frames"] = static_cast<double>(micros.size() / STAGES);
    state.counters["sim_s_per_real_s"] = realSeconds > 0.0 ? simulatedSeconds / realSeconds : 0.0;
    state.counters["median_us"] = Median(micros);
    state.counters["worst_us"] = *std::max_element(micros.begin(), micros.end());
    state.counters["allocs_median"] = static_cast<double>(Median(allocations));
    state.counters["allocs_worst"] = static_cast<double>(*std::max_element(allocations.begin(), allocations.end()));
}

BENCHMARK(BM_HeadlessStage)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
