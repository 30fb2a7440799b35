#include "app/cli/OutputCheck.h"

namespace Tarvix::App {

bool OutputCheck::Flush(std::ostream& out, std::ostream& err, std::string_view program) {
    // A buffered stream only finds out that its file is full when the buffer goes: flush before asking.
    out.flush();
    if (out) return true;
    err << program << ": could not write the output; what was printed is incomplete\n";
    err.flush();
    return false;
}

}  // namespace Tarvix::App
