#pragma once

#include <optional>
#include <string>

namespace Tarvix::App {

// What the game was started with.
struct GameOptions {
    bool headless = false;
    std::optional<std::string> dataDir;
    std::optional<std::string> screenshot;
    int frames = 36000;  // ten minutes of game time at 60 frames per second
    int seed = 0;  // 0: the saved or a freshly drawn seed
    int startStage = 1;  // the stage a new record starts at; the one-stage headless run plays it
};

}  // namespace Tarvix::App
