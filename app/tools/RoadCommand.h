#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace Tarvix::App {

// `tarvix-tools road`: the road of each seed as one JSON line. args are the arguments after "road".
// Returns 0; 2 with the reason on err for a bad command line; 1 when a road cannot be generated or out
// cannot be written.
int RunRoadCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace Tarvix::App
