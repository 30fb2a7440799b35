#pragma once

#include <filesystem>
#include <optional>

namespace Tarvix::App::Balance {

// The gold a new player's record starts with: "GoldCount" of the default record asset, which a run with a
// fresh data folder starts from. What a run's first attempt earned is the gold after it less this.
class NewRecordGold {
public:
    static constexpr const char* ASSET = "player/default-player-data.json";

    // The gold of the default record in the game's assets folder; nothing when it cannot be read.
    static std::optional<double> Read();
    static std::optional<double> ReadFile(const std::filesystem::path& file);
};

}  // namespace Tarvix::App::Balance
