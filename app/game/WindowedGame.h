#pragma once

#include <ostream>
#include <string>

#include "app/game/GameOptions.h"

namespace Tarvix::App {

// The game in a window (WindowSession): mouse and touch as the pointer, F11 for full screen, the
// window's size kept in the stored settings, sound through the sound card (silent, with one warning,
// without one). With --screenshot it renders --frames frames at a fixed 1/60 s, writes the last one as
// a PNG, prints one JSON line about it and quits, leaving the stored settings alone.
class WindowedGame {
public:
    explicit WindowedGame(GameOptions options) : options_(std::move(options)) {}

    // Whether a window can be opened on this machine; the reason when not.
    static bool DisplayAvailable(std::string& reason);
    int Run(std::ostream& out, std::ostream& err);

private:
    GameOptions options_;
};

}  // namespace Tarvix::App
