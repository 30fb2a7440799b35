#pragma once

#include <string>

namespace Tarvix::App::Balance {

// How a child process ended.
struct ChildResult {
    enum class End {
        Exited,       // by itself; `code` is its exit code
        Signalled,    // killed by signal `code` (a crash)
        TimedOut,     // no line and no end within the time limit; stopped
        Stopped,      // stopped because its lines were enough, or wrong
        LineTooLong,  // a line longer than the limit; stopped
        NotStarted,   // could not be started; `problem` says why
        Interrupted,  // stopped because the program itself was asked to stop
    };

    End end = End::NotStarted;
    int code = 0;
    std::string problem;
    // The end of what it wrote on its standard error, for a failure message.
    std::string errTail;

    // What happened, for a message: "exited with code 3", "was killed by signal 11 (Segmentation fault)", ...
    std::string Describe(double limitSeconds) const;
};

}  // namespace Tarvix::App::Balance
