#pragma once

#include <optional>
#include <string>

#include "app/autoplay/AutoplayOptions.h"
#include "engine/platform/services/ServiceOptions.h"

namespace Tarvix::App {

// What the game was started with.
struct GameOptions {
    // The frames a screenshot is taken after when --frames does not say (ten minutes of game time).
    static constexpr int SCREENSHOT_FRAMES = 36000;

    bool headless = false;
    std::optional<std::string> dataDir;
    std::optional<std::string> screenshot;
    // A script of pointer actions and screenshots the window runs (ScreenScript), ending the game when done.
    std::optional<std::string> script;
    // The window's size in points for this run (the stored size otherwise).
    std::optional<int> windowWidth, windowHeight;
    // Most frames to run (headless), or the frames before the screenshot; unset: no bound but the simulated time.
    std::optional<int> frames;
    // The road seed of a new player's record; 0: the default record's.
    int seed = 0;
    // The stage a new player's record starts at; 0: the default record's.
    int startStage = 0;
    // Stages the autoplayer plays before the program ends.
    int stages = 1;
    // Most simulated seconds (frames of 1/60 s) the headless run may take; unset: an hour per stage.
    std::optional<int> maxSimSeconds;
    AutoplayOptions autoplay;
    // A road code to play as a practice stage (checked by the command line): the one stage a headless run plays,
    // or the window's first stage.
    std::optional<std::string> road;
    // The cloud store and the connection check (environment, then --cloud and --check-host).
    engine::platform::services::ServiceOptions services = engine::platform::services::ServiceOptions::FromEnvironment();
};

}  // namespace Tarvix::App
