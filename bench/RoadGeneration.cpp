// One road generation over the game's default field (as `tarvix-tools road --field` prints it), timed per
// seed for seeds 1 to 10000: the game's generation beside the literal one, which builds the edges with a
// root per distance and a fresh copy of the edge list at every crossing, keeps its graph in a hash map of
// vectors and collects every simple route before keeping the longest. Both report the median, the 99th
// percentile and the worst time of one generation, and how many heap allocations one generation makes;
// the literal run also checks that every seed gives exactly the same road, and reports how many times
// slower it is at the median and at the worst seed.
//
// The machine may be shared: each seed is timed ROAD_BENCH_REPEATS times (3 unless set) and its fastest
// run counts, so a seed that was merely interrupted does not pass for a slow one. For an instruction
// count that no other load disturbs, run one benchmark at a time under callgrind with one run per seed:
//   ROAD_BENCH_REPEATS=1 valgrind --tool=callgrind --toggle-collect='*FastRoad*' <this program>
//       --benchmark_filter='BM_RoadGeneration/'
// and the same with '*LiteralRoad*' and 'BM_RoadGenerationKeepingEveryRoute'; each total divided by
// 10000 is the instructions of one generation.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <optional>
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
// What one generation of the game may allocate.
constexpr long long ALLOCATION_BUDGET = 20;

int Repeats() {
    const char* text = std::getenv("ROAD_BENCH_REPEATS");
    int repeats = text != nullptr ? std::atoi(text) : 3;
    return repeats > 0 ? repeats : 1;
}

// The default field, measured once before anything is timed: the first measurement builds the game scene.
struct Field {
    engine::math::Vector3 min = Tarvix::App::DefaultRoadBounds::Min();
    engine::math::Vector3 max = Tarvix::App::DefaultRoadBounds::Max();
};
const Field& DefaultField() {
    static const Field field;
    return field;
}

PathCoordinates::Result FastRoad(int seed) {
    return PathCoordinates::Generate(seed, DefaultField().min, DefaultField().max,
                                     &Tarvix::PointGenerator::Spawner::GridSpawner::Create);
}

PathCoordinates::Result LiteralRoad(int seed) {
    return ExhaustiveSearch::Road(seed, DefaultField().min, DefaultField().max,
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

struct Figures {
    double medianMicros = 0;
    double p99Micros = 0;
    double worstMicros = 0;
    int worstSeed = 0;
    double allocationsMean = 0;
    long long allocationsMost = 0;
};

// The game's figures, kept for the literal run's ratios.
std::optional<Figures> fastFigures;

// Times generate(seed) for every seed, the fastest of the repeats counting; counts the allocations of
// the first run. check(seed, road) returns false to stop with an error.
template <typename Generate, typename Check>
std::optional<Figures> TimeSeeds(benchmark::State& state, Generate generate, Check check) {
    const std::size_t seeds = LAST_SEED - FIRST_SEED + 1;
    std::vector<double> micros(seeds, 1e300);
    std::vector<long long> allocations(seeds, 0);
    const int repeats = Repeats();
    DefaultField();
    for (int run = 0; run < repeats; ++run) {
        for (int seed = FIRST_SEED; seed <= LAST_SEED; ++seed) {
            const auto i = static_cast<std::size_t>(seed - FIRST_SEED);
            long long allocationsBefore = allocationCount.load(std::memory_order_relaxed);
            Clock::time_point start = Clock::now();
            PathCoordinates::Result road = generate(seed);
            Clock::time_point end = Clock::now();
            if (run == 0) allocations[i] = allocationCount.load(std::memory_order_relaxed) - allocationsBefore;
            micros[i] = std::min(micros[i], std::chrono::duration<double, std::micro>(end - start).count());
            benchmark::DoNotOptimize(road.route.data());
            if (run == 0 && !check(seed, road)) {
                state.SkipWithError(("seed " + std::to_string(seed) + ": the two searches give different roads").c_str());
                return std::nullopt;
            }
        }
    }
    Figures figures;
    std::vector<double> sorted = micros;
    std::sort(sorted.begin(), sorted.end());
    figures.medianMicros = sorted[seeds / 2];
    figures.p99Micros = sorted[seeds * 99 / 100];
    figures.worstMicros = sorted.back();
    figures.worstSeed = FIRST_SEED + static_cast<int>(std::max_element(micros.begin(), micros.end()) - micros.begin());
    long long total = 0;
    for (long long a : allocations) {
        total += a;
        figures.allocationsMost = std::max(figures.allocationsMost, a);
    }
    figures.allocationsMean = static_cast<double>(total) / static_cast<double>(seeds);
    return figures;
}

void Report(benchmark::State& state, const char* name, const Figures& figures) {
    state.counters["median_us"] = figures.medianMicros;
    state.counters["p99_us"] = figures.p99Micros;
    state.counters["worst_us"] = figures.worstMicros;
    state.counters["worst_seed"] = figures.worstSeed;
    state.counters["allocs_mean"] = figures.allocationsMean;
    state.counters["allocs_most"] = static_cast<double>(figures.allocationsMost);
    std::printf("%-16s median %9.2f us   p99 %9.2f us   worst %9.2f us (seed %5d)   allocations mean %9.1f most %6lld\n",
                name, figures.medianMicros, figures.p99Micros, figures.worstMicros, figures.worstSeed,
                figures.allocationsMean, figures.allocationsMost);
}

void BM_RoadGeneration(benchmark::State& state) {
    for (auto _ : state) {
        fastFigures = TimeSeeds(state, FastRoad, [](int, const PathCoordinates::Result&) { return true; });
        if (!fastFigures) return;
    }
    std::printf("road generation, seeds %d to %d, fastest of %d runs per seed\n", FIRST_SEED, LAST_SEED, Repeats());
    Report(state, "game", *fastFigures);
    if (fastFigures->allocationsMost > ALLOCATION_BUDGET)
        state.SkipWithError(("a generation allocates " + std::to_string(fastFigures->allocationsMost) +
                             " times, more than the budget of " + std::to_string(ALLOCATION_BUDGET))
                                .c_str());
}

// Also the check that both agree: every literal road is compared with the game's.
void BM_RoadGenerationKeepingEveryRoute(benchmark::State& state) {
    std::optional<Figures> figures;
    for (auto _ : state) {
        figures = TimeSeeds(state, LiteralRoad,
                            [](int seed, const PathCoordinates::Result& road) { return SameRoad(road, FastRoad(seed)); });
        if (!figures) return;
    }
    Report(state, "literal", *figures);
    if (!fastFigures) return;
    const double atMedian = figures->medianMicros / fastFigures->medianMicros;
    const double atWorst = figures->worstMicros / fastFigures->worstMicros;
    state.counters["ratio_median"] = atMedian;
    state.counters["ratio_worst"] = atWorst;
    std::printf("the literal generation takes %.1f times as long at the median and %.1f times as long at the worst seed\n",
                atMedian, atWorst);
}

BENCHMARK(BM_RoadGeneration)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RoadGenerationKeepingEveryRoute)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
