// One road generation over the game's field, timed per seed for seeds 1 to 10000: the depth-first route
// search that keeps only the best route, beside the literal search that keeps every route. Both report
// the median and the worst time of one generation and how many allocations one generation makes.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "bench/AllocationCount.h"
#include "app/tools/DefaultRoadBounds.h"
#include "kestrune/PathGenerator/Model/PathCoordinates.h"
#include "tarvix/PointGenerator/Spawner/GridSpawner.h"
#include "tests/kestrune/PointGenerator/Sorter/ExhaustiveLongestPath.h"

namespace {

using Kestrune::PathGenerator::Model::PathCoordinates;
using Clock = std::chrono::steady_clock;

constexpr int FIRST_SEED = 1;
constexpr int LAST_SEED = 10000;

PathCoordinates::Result FastRoad(int seed) {
    return PathCoordinates::Generate(seed, Tarvix::App::DefaultRoadBounds::Min(), Tarvix::App::DefaultRoadBounds::Max(),
                                     &Tarvix::PointGenerator::Spawner::GridSpawner::Create);
}

PathCoordinates::Result LiteralRoad(int seed) {
    return ExhaustiveSearch::Road(seed, Tarvix::App::DefaultRoadBounds::Min(), Tarvix::App::DefaultRoadBounds::Max(),
                                  &Tarvix::PointGenerator::Spawner::GridSpawner::Create);
}

bool SameRoad(const PathCoordinates::Result& a, const PathCoordinates::Result& b) {
    if (a.route.size() != b.route.size()) return false;
    if (!a.config.StartPoint.ExactlyEquals(b.config.StartPoint) || !a.config.EndPoint.ExactlyEquals(b.config.EndPoint))
        return false;
    for (std::size_t i = 0; i < a.route.size(); ++i)
        if (!a.route[i].ExactlyEquals(b.route[i])) return false;
    return true;
}

struct SeedFigures {
    std::vector<double> micros;
    std::vector<long long> allocations;
    int worstSeed = 0;
};

// Times generate(seed) for every seed; check(seed, road) returns false to stop with an error.
template <typename Generate, typename Check>
SeedFigures TimeSeeds(benchmark::State& state, Generate generate, Check check) {
    SeedFigures figures;
    figures.micros.reserve(LAST_SEED - FIRST_SEED + 1);
    figures.allocations.reserve(LAST_SEED - FIRST_SEED + 1);
    double worst = -1.0;
    for (int seed = FIRST_SEED; seed <= LAST_SEED; ++seed) {
        long long allocationsBefore = allocationCount.load(std::memory_order_relaxed);
        Clock::time_point start = Clock::now();
        PathCoordinates::Result road = generate(seed);
        Clock::time_point end = Clock::now();
        figures.allocations.push_back(allocationCount.load(std::memory_order_relaxed) - allocationsBefore);
        double micros = std::chrono::duration<double, std::micro>(end - start).count();
        figures.micros.push_back(micros);
        if (micros > worst) {
            worst = micros;
            figures.worstSeed = seed;
        }
        benchmark::DoNotOptimize(road.route.data());
        if (!check(seed, road)) {
            state.SkipWithError(("seed " + std::to_string(seed) + ": the two searches give different routes").c_str());
            break;
        }
    }
    return figures;
}

void Report(benchmark::State& state, SeedFigures& figures) {
    if (figures.micros.empty()) return;
    std::vector<double> sorted = figures.micros;
    std::sort(sorted.begin(), sorted.end());
    long long totalAllocations = 0, mostAllocations = 0;
    for (long long a : figures.allocations) {
        totalAllocations += a;
        mostAllocations = std::max(mostAllocations, a);
    }
    state.counters["median_us"] = sorted[sorted.size() / 2];
    state.counters["p99_us"] = sorted[sorted.size() * 99 / 100];
    state.counters["worst_us"] = sorted.back();
    state.counters["worst_seed"] = figures.worstSeed;
    state.counters["allocs_mean"] = static_cast<double>(totalAllocations) / static_cast<double>(figures.allocations.size());
    state.counters["allocs_most"] = static_cast<double>(mostAllocations);
}

void BM_RoadGeneration(benchmark::State& state) {
    SeedFigures figures;
    for (auto _ : state) figures = TimeSeeds(state, FastRoad, [](int, const PathCoordinates::Result&) { return true; });
    Report(state, figures);
}

// Also the check that both searches agree: every timed literal road is compared with the fast one.
void BM_RoadGenerationKeepingEveryRoute(benchmark::State& state) {
    SeedFigures figures;
    for (auto _ : state)
        figures = TimeSeeds(state, LiteralRoad,
                            [](int seed, const PathCoordinates::Result& road) { return SameRoad(road, FastRoad(seed)); });
    Report(state, figures);
}

BENCHMARK(BM_RoadGeneration)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RoadGenerationKeepingEveryRoute)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
