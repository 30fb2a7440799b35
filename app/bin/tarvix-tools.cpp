#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/tools/RoadCommand.h"
#include "app/tools/SerpentCommand.h"

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "road") {
        return Tarvix::App::RunRoadCommand(std::vector<std::string>(argv + 2, argv + argc), std::cout, std::cerr);
    }
    if (argc > 1 && std::string(argv[1]) == "serpent") return Tarvix::App::RunSerpentCommand(std::vector<std::string>(argv + 2, argv + argc), std::cout, std::cerr);
    std::fputs("usage: tarvix-tools road --seed N [options]   (tarvix-tools road --help for the options)\n", stderr);
    return 2;
}
