#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace Tarvix::App {

// `tarvix-tools assets check [DIR]`: every data asset of DIR (by default the folder the game reads its
// assets from) checked as the game loads it, each file whatever became of the others. Prints every
// problem on a line of its own, "<file>: <field>: <what is wrong>", then a summary line: "no problems in
// DIR", or "N problems in K files of DIR". args are the arguments after "assets". Returns 0 when there
// is no problem; 1 when there is one, or when out cannot be written; 2 with the reason on err for a bad
// command line.
int RunAssetsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace Tarvix::App
