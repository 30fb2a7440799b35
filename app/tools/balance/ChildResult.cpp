/*
 * Puts the end of a child into words that continue a sentence beginning with the program's name;
 * the time limit matters just for a timeout.
 */
#include "app/tools/balance/ChildResult.h"

#include <cstring>

#include "app/tools/balance/NumberText.h"

namespace Tarvix::App::Balance {

std::string ChildResult::Describe(double limitSeconds) const {
    switch (end) {
        case End::Exited: return "exited with code " + std::to_string(code);
        case End::Signalled: return "was killed by signal " + std::to_string(code) + " (" + strsignal(code) + ")";
        case End::TimedOut:
            return "went " + NumberText::Shortest(limitSeconds) + " s without finishing a stage and was stopped";
        case End::Stopped: return "was stopped";
        case End::LineTooLong: return "printed a line too long to be a stage line and was stopped";
        case End::NotStarted: return "could not be started: " + problem;
        case End::Interrupted: return "was stopped with the balance run";
    }
    // The switch has no default, so a compiler can warn about an End without a case; this line
    // covers a value outside the enumeration.
    return "ended";
}

}  // namespace Tarvix::App::Balance
