#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace Tarvix::App {

// `tarvix-tools save check FILE`: reads a saved player record the way the game reads one from the cloud or the
// device (merged over the default record), prints the merged record as JSON, then one "problem: ..." line for
// every problem met. Exit 0 when the game would use the text, 1 when it would not (or the command line is
// wrong); never anything else, whatever the bytes. args are the arguments after "save".
int RunSaveCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The check itself, on a text already read; `defaultRecordText` is the default record's asset.
int CheckSaveText(const std::string& text, const std::string& defaultRecordText, std::ostream& out);

}  // namespace Tarvix::App
