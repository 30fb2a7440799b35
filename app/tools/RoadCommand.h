#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace Tarvix::App {

// `tarvix-tools road`: the road of each seed as one JSON line. args are the arguments after "road".
// Returns 0, or 2 with the reason on err for a bad command line.
int RunRoadCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace Tarvix::App
