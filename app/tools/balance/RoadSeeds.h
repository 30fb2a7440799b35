#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Tarvix::App::Balance {

// The seeds a stage can start on: those whose road the game scene's road generator accepts, as the game
// itself checks a seed it is given.
class RoadSeeds {
public:
    static constexpr int HIGHEST = 2147483646;

    RoadSeeds();
    ~RoadSeeds();
    bool Accepts(int seed) const;

    // `count` distinct seeds for `count` runs: the accepted seeds from `first` on, in order, going on at 1
    // after the highest. Nothing when `accepts` turns down every seed of a long stretch.
    static std::optional<std::vector<int>> Pick(int first, std::size_t count, const std::function<bool(int)>& accepts);

private:
    struct Scene;
    std::unique_ptr<Scene> scene_;
};

}  // namespace Tarvix::App::Balance
