// Many players saving at once through the Redis cloud store: 200 players, 50 saves each, every player's next save
// sent when the previous one is answered (as the save controller does). Reports saves per second and the 99th
// percentile of the time from a save's call to its completion on the main thread, and checks that every player's
// stored record is their last save.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/services/RedisCloudSave.h"
#include "tests/support/RedisTestServer.h"

namespace {

using Clock = std::chrono::steady_clock;
using engine::platform::services::RedisCloudSave;
using engine::platform::services::RedisSettings;

void RunPlayers(benchmark::State& state, int players, int saves) {
    std::vector<std::string> ids;
    for (int p = 0; p < players; ++p) ids.push_back("bench" + std::to_string(p));
    Tarvix::Test::RedisTestServer server;
    std::string reason;
    if (!server.Start(ids, reason)) {
        state.SkipWithError(reason.c_str());
        return;
    }
    // A record of the size the game writes.
    const std::string padding(900, 'x');
    for (auto _ : state) {
        engine::core::World world;
        std::vector<std::unique_ptr<RedisCloudSave>> stores;
        for (const auto& id : ids) {
            RedisSettings s;
            s.host = "127.0.0.1";
            s.port = server.port;
            s.username = Tarvix::Test::RedisTestServer::UserOf(id);
            s.password = server.passwords[id];
            stores.push_back(std::make_unique<RedisCloudSave>(world, s, [id] { return id; }));
        }
        std::vector<int> done(players, 0);
        std::vector<double> latencies;
        latencies.reserve(static_cast<std::size_t>(players) * saves);
        int failures = 0;
        std::function<void(int)> next = [&](int p) {
            auto started = Clock::now();
            std::string text = "{\"save\": " + std::to_string(done[p]) + ", \"pad\": \"" + padding + "\"}";
            stores[p]->SaveItems({{"PlayerDataJson", text}}).Then([&, p, started](const engine::core::Task<void>& t) {
                latencies.push_back(std::chrono::duration<double, std::milli>(Clock::now() - started).count());
                if (t.IsFaulted()) ++failures;
                if (++done[p] < saves) next(p);
            });
        };
        auto begin = Clock::now();
        for (int p = 0; p < players; ++p) next(p);
        const auto total = static_cast<std::size_t>(players) * saves;
        while (latencies.size() < total) world.Step(1.0f / 60.0f);
        double seconds = std::chrono::duration<double>(Clock::now() - begin).count();

        int wrong = 0;
        for (int p = 0; p < players; ++p) {
            auto stored = server.Get("tarvix:player:" + ids[p] + ":PlayerDataJson");
            if (!stored || stored->find("{\"save\": " + std::to_string(saves - 1) + ",") != 0) ++wrong;
        }
        std::sort(latencies.begin(), latencies.end());
        state.counters["saves_per_second"] = static_cast<double>(total) / seconds;
        state.counters["p99_save_ms"] = latencies[static_cast<std::size_t>(0.99 * (latencies.size() - 1))];
        state.counters["median_save_ms"] = latencies[latencies.size() / 2];
        state.counters["failed_saves"] = failures;
        state.counters["players_not_at_last_save"] = wrong;
        if (failures != 0 || wrong != 0) state.SkipWithError("some saves failed or a player's record is not their last save");
        stores.clear();
    }
}

void BM_RedisCloudSave_200PlayersX50Saves(benchmark::State& state) { RunPlayers(state, 200, 50); }
BENCHMARK(BM_RedisCloudSave_200PlayersX50Saves)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
