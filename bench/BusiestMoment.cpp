// The combat's budgets. The busiest moment: every skill of the content at its top level, all firing at a
// whole serpent on the road (too tough to lose a segment, so no strike goes with its body part), timed
// frame by frame after a warm-up that fills every pool, with the heap allocations those frames make.
// Beside it, the whole headless stage as the game plays it: simulated seconds per real second.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/scenes/CombatWorld.h"
#include "bench/AllocationCount.h"
#include "engine/core/Log.h"
#include "tests/alloc/BusiestMoment.h"

namespace {

using Clock = std::chrono::steady_clock;
using Tarvix::App::CombatWorld;

constexpr float FRAME = 1.0f / 60.0f;
constexpr int WARM_UP_FRAMES = 60 * 20;
constexpr int MEASURED_FRAMES = 60 * 30;

void BM_BusiestMoment(benchmark::State& state) {
    engine::core::Log::SetPrintLevel(engine::core::LogLevel::Warning);
    for (auto _ : state) {
        state.PauseTiming();
        auto stage = std::make_unique<CombatWorld>();
        Tarvix::App::Test::StartBusiestMoment(*stage, WARM_UP_FRAMES);
        const int effectsMade = stage->combat.effectsPool->CreatedCount();
        std::vector<double> frames;
        frames.reserve(MEASURED_FRAMES);
        state.ResumeTiming();
        long long allocationsBefore = allocationCount.load();
        for (int i = 0; i < MEASURED_FRAMES; ++i) {
            auto start = Clock::now();
            stage->world.Step(FRAME);
            frames.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        }
        long long allocations = allocationCount.load() - allocationsBefore;
        state.PauseTiming();
        std::sort(frames.begin(), frames.end());
        double sum = 0.0;
        for (double f : frames) sum += f;
        state.counters["frame_mean_us"] = sum / static_cast<double>(frames.size());
        state.counters["frame_median_us"] = frames[frames.size() / 2];
        state.counters["frame_p99_us"] = frames[frames.size() * 99 / 100];
        state.counters["frame_worst_us"] = frames.back();
        state.counters["budget_us"] = 1e6 / 60.0 * 0.01;
        state.counters["allocs_per_frame"] = static_cast<double>(allocations) / MEASURED_FRAMES;
        state.counters["effects_made_while_measured"] = stage->combat.effectsPool->CreatedCount() - effectsMade;
        int out = 0;
        for (auto* o : stage->combat.effectsPool->gameObject().ChildObjects()) out += o->activeSelf() ? 1 : 0;
        state.counters["effects_out_at_end"] = out;
        state.counters["skills"] = static_cast<double>(stage->skills().PlayerSkills().size());
        stage.reset();
        state.ResumeTiming();
    }
}

// The whole headless stage of the game: the first stage on the first valid road, the initial skill aimed
// by the autoplayer, until it is won or lost.
void BM_HeadlessStage(benchmark::State& state) {
    engine::core::Log::SetPrintLevel(engine::core::LogLevel::Warning);
    double simulated = 0.0, real = 0.0;
    int won = 0, stages = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        CombatWorld stage;
        std::string result = "running";
        stage.serpent().OnReachEnd.Subscribe([&](int) { result = "lose"; });
        stage.serpent().OnSerpentDie.Subscribe([&](int) { result = "win"; });
        const float startTime = stage.world.time().time;
        stage.StartStage(1);
        stage.loop.RunUntil([&] { return result != "running"; }, 36000);
        real += std::chrono::duration<double>(Clock::now() - start).count();
        simulated += stage.world.time().time - startTime;
        won += result == "win" ? 1 : 0;
        ++stages;
    }
    state.counters["simulated_s_per_real_s"] = simulated / real;
    state.counters["stage_seconds"] = simulated / stages;
    state.counters["won"] = won;
}

}  // namespace

BENCHMARK(BM_BusiestMoment)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_HeadlessStage)->Unit(benchmark::kMillisecond)->Iterations(5);
