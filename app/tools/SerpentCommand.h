#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace Tarvix::App {

// `tarvix-tools serpent --stage S --seed N [--segments K]`: the serpent a stage start spawns for that
// stage and seed, on the road of that seed, as one JSON line:
//   {"stage":S,"seed":N,"total":T,"segments":[{"kind":...,"drawn":H,"health":M,"defence":...},...]}
// with the destroyable segments in road order behind the head. args are the arguments after "serpent".
// Returns 0; 2 with the reason on err for a bad command line; 1 for a broken serpent asset or when out
// cannot be written.
int RunSerpentCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace Tarvix::App
