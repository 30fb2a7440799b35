#pragma once

#include <signal.h>

#include <optional>

namespace Tarvix::App::Balance {

// While it lives, the signals that stop the program (interrupt, terminate, hang-up) and the end of a child
// process arrive as readings of one file descriptor instead of stopping the program at once, so a run of
// child processes can stop them all and clean up before it returns. The earlier signal mask comes back
// when it goes; it is the mask the children must start with.
class SignalWatch {
public:
    SignalWatch();
    ~SignalWatch();
    SignalWatch(const SignalWatch&) = delete;
    SignalWatch& operator=(const SignalWatch&) = delete;

    // For poll(); -1 when the system refused one (the children's ends are then noticed by polling alone).
    int Descriptor() const { return descriptor_; }
    // Reads what has arrived: the stopping signal among it, if any.
    std::optional<int> TakeStop();
    const sigset_t& EarlierMask() const { return earlier_; }

private:
    int descriptor_ = -1;
    sigset_t earlier_;
};

}  // namespace Tarvix::App::Balance
