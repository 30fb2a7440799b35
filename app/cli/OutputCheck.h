#pragma once

#include <ostream>
#include <string_view>

namespace Tarvix::App {

// The end of a program's output. A write that failed (a full disk, a closed pipe) must not end in exit code
// 0, or a script reading the output would take a cut-off line for the whole answer.
class OutputCheck {
public:
    static constexpr int WRITE_FAILED = 1;

    // Flushes `out`; true when everything written to it got through. Otherwise writes
    // "<program>: could not write the output; what was printed is incomplete" on `err`.
    static bool Flush(std::ostream& out, std::ostream& err, std::string_view program);
};

}  // namespace Tarvix::App
