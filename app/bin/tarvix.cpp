/*
 * Passes the arguments, without the program name, to GameCommandLine and returns its code.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/game/GameCommandLine.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return Tarvix::App::GameCommandLine::Run(args, std::cout, std::cerr);
}
