#pragma once

#include <ostream>

#include "app/game/GameOptions.h"

namespace Tarvix::App {

// The game program: assembles the scenes and runs the frame loop, in a window or headless.
class GameApp {
public:
    // What the game cannot do as asked (a screenshot without the window, an unusable data folder, a seed
    // without a road); a broken data asset and output that cannot be written end with 1.
    static constexpr int REFUSED = 2;
    // The headless run used up its frames or simulated seconds before its stages were played.
    static constexpr int OUT_OF_TIME = 3;

    explicit GameApp(GameOptions options) : options_(std::move(options)) {}
    int Run(std::ostream& out, std::ostream& err);

private:
    int RunHeadless(std::ostream& out, std::ostream& err);
    GameOptions options_;
};

}  // namespace Tarvix::App
