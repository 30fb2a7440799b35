// The whole game headless, as `tarvix --headless` runs it: both scenes, the shell, the services on their real back
// ends (the embedded cloud store in a temporary folder), the null audio device and the autoplayer, at the fixed
// 1/60 s frame. Two figures, each as simulated seconds per real second ("x_real_time", the budget is 2000) and
// microseconds per frame:
//   BM_HeadlessGameWholeRun   every frame as the run meets it: stages, card choices, end screens, menus, shop
//                             visits and the waits for energy.
//   BM_HeadlessGameStageFrames only frames of a stage in play (the busiest part), timed one by one.
// Both play on from where the previous iteration stopped; the first stage is played before timing starts.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/game/HeadlessGame.h"

namespace {

using Clock = std::chrono::steady_clock;
using Tarvix::App::GameOptions;
using Tarvix::App::HeadlessGame;

// A data folder of its own for the run, removed afterwards.
class BenchFolder {
public:
    BenchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tarvix-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~BenchFolder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

std::unique_ptr<HeadlessGame> WarmGame(const BenchFolder& folder) {
    GameOptions options;
    options.headless = true;
    options.dataDir = folder.path().string();
    options.autoplay.upgrades = Tarvix::App::UpgradePolicy::Greedy;
    // No bound the benchmark could reach.
    options.maxSimSeconds = 2000000000 / 60;
    auto game = std::make_unique<HeadlessGame>(options);
    game->Play(1, nullptr);
    return game;
}

void Report(benchmark::State& state, double seconds, long long frames) {
    state.counters["x_real_time"] = frames * (1.0 / 60.0) / seconds;
    state.counters["us_per_frame"] = seconds * 1e6 / static_cast<double>(frames);
}

void BM_HeadlessGameWholeRun(benchmark::State& state) {
    BenchFolder folder;
    std::unique_ptr<HeadlessGame> game = WarmGame(folder);
    long long frames = 0;
    int stages = 0;
    const auto start = Clock::now();
    for (auto _ : state) {
        if (game->Frame()) ++stages;
        ++frames;
    }
    Report(state, std::chrono::duration<double>(Clock::now() - start).count(), frames);
    state.counters["stages"] = stages;
}
BENCHMARK(BM_HeadlessGameWholeRun)->Iterations(200000)->Unit(benchmark::kMicrosecond);

void BM_HeadlessGameStageFrames(benchmark::State& state) {
    BenchFolder folder;
    std::unique_ptr<HeadlessGame> game = WarmGame(folder);
    const auto* flow = game->World().flow.gameController.get();
    double seconds = 0.0;
    long long frames = 0;
    for (auto _ : state) {
        // Through the menus and end screens untimed, to the next frame of a stage in play.
        while (!flow->IsPlaying() || flow->IsGamePaused()) game->Frame();
        const auto before = Clock::now();
        game->Frame();
        const double took = std::chrono::duration<double>(Clock::now() - before).count();
        state.SetIterationTime(took);
        seconds += took;
        ++frames;
    }
    Report(state, seconds, frames);
}
BENCHMARK(BM_HeadlessGameStageFrames)->Iterations(60000)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
