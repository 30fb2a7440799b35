#include <CLI/CLI.hpp>

#include <iostream>

#include "app/game/GameApp.h"
#include "app/game/GameOptions.h"

int main(int argc, char** argv) {
    Tarvix::App::GameOptions options;
    CLI::App cli{"Tarvix: a serpent crawls a seed-generated road towards you; your skills fire by themselves."};
    cli.add_flag("--headless", options.headless, "run without a window, driven by the autoplayer");
    cli.add_option("--data-dir", options.dataDir, "folder of the stored settings and the embedded cloud store");
    cli.add_option("--screenshot", options.screenshot, "render the frames, write this PNG and quit");
    cli.add_option("--frames", options.frames, "most frames to run headless (a stage ends sooner), or frames before the screenshot")
        ->check(CLI::Range(1, 100000000));
    cli.add_option("--seed", options.seed, "road seed to start from (1 .. 2147483646)")
        ->check(CLI::Range(1, 2147483646));
    CLI11_PARSE(cli, argc, argv);
    return Tarvix::App::GameApp(options).Run(std::cout, std::cerr);
}
