/*
 * Blocks four signals and reads them through a signalfd instead: the constructor saves the old
 * mask, TakeStop empties the descriptor, and the destructor puts the mask back.
 */
#include "app/tools/balance/SignalWatch.h"

#include <sys/signalfd.h>
#include <unistd.h>

#include <cerrno>

namespace Tarvix::App::Balance {

SignalWatch::SignalWatch() {
    sigset_t watched;
    sigemptyset(&watched);
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGCHLD}) sigaddset(&watched, signal);
    // Blocking comes before signalfd, since an unblocked signal would still take its ordinary
    // action.
    sigprocmask(SIG_BLOCK, &watched, &earlier_);
    descriptor_ = signalfd(-1, &watched, SFD_NONBLOCK | SFD_CLOEXEC);
}

SignalWatch::~SignalWatch() {
    if (descriptor_ >= 0) close(descriptor_);
    sigprocmask(SIG_SETMASK, &earlier_, nullptr);
}

std::optional<int> SignalWatch::TakeStop() {
    std::optional<int> stop;
    signalfd_siginfo info;
    // Reads until the non-blocking descriptor is empty; if several stopping signals wait, the last
    // one read is returned.
    while (descriptor_ >= 0) {
        ssize_t n = read(descriptor_, &info, sizeof info);
        if (n < 0 && errno == EINTR) continue;
        if (n != static_cast<ssize_t>(sizeof info)) break;
        if (info.ssi_signo != SIGCHLD) stop = static_cast<int>(info.ssi_signo);
    }
    return stop;
}

}  // namespace Tarvix::App::Balance
