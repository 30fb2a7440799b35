/*
 * Runs a list of programs, a few at a time, and feeds their output to the handlers in the calling
 * thread. Run fills the free slots, sleeps in poll until a pipe has bytes, a signal comes or a
 * deadline is due, then reads the pipes and lets Pool::Check decide which children are gone.
 * Reading and stopping are kept apart: a refused or overlong line just sets stopAs, and the kill
 * follows in Check. A started child is waited for and its pipes are closed before its end is
 * reported, so onEnd comes after its last onLine.
 */
#include "app/tools/balance/ChildRunner.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "app/tools/balance/SignalWatch.h"

extern char** environ;

namespace Tarvix::App::Balance {

namespace {

using Clock = std::chrono::steady_clock;

// The end of a child's standard error that a failure message may quote.
constexpr std::size_t ERR_TAIL_BYTES = 4096;
// Most bytes read from one pipe per pass, so one child printing without pause cannot starve the others.
constexpr std::size_t READ_PER_PASS = 1 << 20;
// Bounds the sleep in poll. A child that has closed both pipes but still runs wakes nothing when
// it exits, so its end is noticed by this regular pass.
constexpr std::chrono::milliseconds LONGEST_WAIT{250};

// One started command, with `index` its place in the list. `out` and `err` are the reading ends of
// its pipes, -1 once closed. There is no closing destructor, so the struct can be moved freely,
// but Kill or Check must have run before it is dropped.
struct Child {
    std::size_t index = 0;
    pid_t pid = -1;
    int out = -1;
    int err = -1;
    // Bytes after the last line break, waiting for the rest of their line.
    std::string partial;
    Clock::time_point deadline;
    // Set when the child is to be stopped, with how its end is to be reported.
    std::optional<ChildResult::End> stopAs;
    ChildResult result;
};

// Setting -1 makes a second call harmless, ends the loop in Drain and keeps the descriptor out of
// the next poll.
void CloseFd(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
}

// Starts one child; on failure says why in `child.result.problem`.
bool Start(Child& child, const std::vector<std::string>& command, const sigset_t& childMask) {
    if (command.empty()) {
        child.result.problem = "no program given";
        return false;
    }
    int outPipe[2];
    int errPipe[2];
    // Close-on-exec, so that no other child inherits these ends and keeps a pipe open after its owner ended.
    if (pipe2(outPipe, O_CLOEXEC) != 0) {
        child.result.problem = std::string("no pipe: ") + std::strerror(errno);
        return false;
    }
    if (pipe2(errPipe, O_CLOEXEC) != 0) {
        child.result.problem = std::string("no pipe: ") + std::strerror(errno);
        close(outPipe[0]);
        close(outPipe[1]);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // The duplicates on the standard descriptors do not inherit close-on-exec, so they survive
    // into the program while the pipe ends themselves are closed there.
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    // Group 0 means a new group whose id is the child's own pid; this is what lets kill(-pid)
    // reach the child and what it started.
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setsigmask(&attributes, &childMask);
    sigset_t defaults;
    sigemptyset(&defaults);
    // Ignored signals stay ignored across exec, so these are put back to their default action for
    // the child.
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGCHLD}) sigaddset(&defaults, signal);
    posix_spawnattr_setsigdefault(&attributes, &defaults);

    std::vector<char*> argv;
    // The pointers refer to the strings in `command`, which must stay unchanged until the spawn
    // returns.
    for (const std::string& arg : command) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    // posix_spawn returns the error number itself instead of setting errno, hence strerror(failed)
    // below.
    int failed = posix_spawn(&child.pid, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    // The parent must give up its writing ends, or the pipes would never report their end after
    // the child has gone.
    close(outPipe[1]);
    close(errPipe[1]);
    if (failed != 0) {
        close(outPipe[0]);
        close(errPipe[0]);
        child.result.problem = command[0] + ": " + std::strerror(failed);
        return false;
    }
    child.out = outPipe[0];
    child.err = errPipe[0];
    // Drain reads until nothing is left, so a blocking descriptor would hang the whole pool on one
    // quiet child.
    fcntl(child.out, F_SETFL, fcntl(child.out, F_GETFL) | O_NONBLOCK);
    fcntl(child.err, F_SETFL, fcntl(child.err, F_GETFL) | O_NONBLOCK);
    return true;
}

// Reads what is waiting on one of the child's pipes; closes it at its end.
template <typename Take>
void Drain(int& fd, Take take) {
    char buffer[65536];
    std::size_t total = 0;
    // `take` gets each block with false, and once an empty block with true at the end of the pipe.
    // The limit is tested between reads, so a pass can exceed it by less than one buffer.
    while (fd >= 0 && total < READ_PER_PASS) {
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return;  // nothing more for now
        if (n == 0) {
            CloseFd(fd);
            take(std::string_view{}, true);
            return;
        }
        total += static_cast<std::size_t>(n);
        take(std::string_view(buffer, static_cast<std::size_t>(n)), false);
    }
}

// Holds the steps for a single child. The settings and handlers are kept by reference and must
// outlive the pool.
class Pool {
public:
    using Settings = ChildRunner::Settings;

    Pool(const Settings& settings, const ChildRunner::Handlers& handlers) : settings_(settings), handlers_(handlers) {}

    void ReadOutput(Child& child) {
        Drain(child.out, [&](std::string_view bytes, bool ended) {
            // Once a stop is decided, further bytes are still read but thrown away, so no line
            // reaches the handler after it returned false.
            if (child.stopAs) return;
            child.partial.append(bytes);
            std::size_t begin = 0;
            for (std::size_t end; !child.stopAs && (end = child.partial.find('\n', begin)) != std::string::npos;
                 begin = end + 1) {
                // A complete line renews the time limit; bytes without a line break do not.
                child.deadline = Clock::now() + settings_.lineLimit;
                if (!Line(child.index, std::string_view(child.partial).substr(begin, end - begin)))
                    child.stopAs = ChildResult::End::Stopped;
            }
            // Drops the lines already handed over. From "a\nb\nc" the handler gets "a" and "b",
            // and "c" stays for the next block.
            child.partial.erase(0, begin);
            if (!child.stopAs && child.partial.size() > settings_.longestLine) child.stopAs = ChildResult::End::LineTooLong;
            // At the end of the pipe the rest counts as a line even without its break.
            if (!child.stopAs && ended && !child.partial.empty() && !Line(child.index, child.partial))
                child.stopAs = ChildResult::End::Stopped;
            if (ended) child.partial.clear();
        });
    }

    void ReadErrors(Child& child) {
        Drain(child.err, [&](std::string_view bytes, bool) {
            std::string& tail = child.result.errTail;
            tail.append(bytes);
            // Cuts from the front, so the last 4096 bytes remain.
            if (tail.size() > ERR_TAIL_BYTES) tail.erase(0, tail.size() - ERR_TAIL_BYTES);
        });
    }

    // Stops the child and everything in its process group, and waits for it.
    static void Kill(Child& child, ChildResult::End as) {
        // The kill comes before the wait: until the child is reaped its pid, and so the group id,
        // cannot be reused by another process.
        kill(-child.pid, SIGKILL);
        int status = 0;
        while (waitpid(child.pid, &status, 0) < 0 && errno == EINTR) {
        }
        child.result.end = as;
        CloseFd(child.out);
        CloseFd(child.err);
    }

    // True when the child has ended by itself (it is then waited for).
    static bool Ended(Child& child) {
        siginfo_t info;
        // With WNOHANG, waitid also returns 0 when nothing has ended; a si_pid still at zero tells
        // that case apart.
        std::memset(&info, 0, sizeof info);
        // WNOWAIT leaves the child unreaped, so its process group id cannot go to another process before
        // anything it left behind is stopped.
        if (waitid(P_PID, static_cast<id_t>(child.pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0 || info.si_pid == 0)
            return false;
        return true;
    }

    void Finish(const Child& child) const {
        if (handlers_.onEnd) handlers_.onEnd(child.index, child.result);
    }

    // One pass over a running child: true when it is gone.
    bool Check(Child& child) {
        if (child.stopAs) {
            Kill(child, *child.stopAs);
            return true;
        }
        if (Ended(child)) {
            // The child may have written between the last read and its exit, so the pipes are read
            // once more before its end is settled. Those last lines can still ask for a stop,
            // which then decides the reported end.
            ReadOutput(child);
            ReadErrors(child);
            if (child.stopAs) {
                Kill(child, *child.stopAs);
                return true;
            }
            // A pipe still open after the child ended is held by something it started.
            if (child.out >= 0 || child.err >= 0) kill(-child.pid, SIGKILL);
            CloseFd(child.out);
            CloseFd(child.err);
            int status = 0;
            while (waitpid(child.pid, &status, 0) < 0 && errno == EINTR) {
            }
            if (WIFSIGNALED(status)) {
                child.result.end = ChildResult::End::Signalled;
                child.result.code = WTERMSIG(status);
            } else {
                child.result.end = ChildResult::End::Exited;
                child.result.code = WEXITSTATUS(status);
            }
            return true;
        }
        // Tested after Ended, so a child that has already exited is not reported as timed out.
        if (Clock::now() >= child.deadline) {
            Kill(child, ChildResult::End::TimedOut);
            return true;
        }
        return false;
    }

private:
    bool Line(std::size_t child, std::string_view line) const { return !handlers_.onLine || handlers_.onLine(child, line); }

    const Settings& settings_;
    const ChildRunner::Handlers& handlers_;
};

}  // namespace

std::optional<int> ChildRunner::Run(const std::vector<std::vector<std::string>>& commands, const Settings& settings,
                                    const Handlers& handlers) {
    SignalWatch signals;
    Pool pool(settings, handlers);
    std::vector<Child> running;
    // With no job allowed nothing would ever start and the loop below would not end.
    const std::size_t jobs = static_cast<std::size_t>(std::max(1, settings.jobs));
    std::size_t next = 0;
    while (next < commands.size() || !running.empty()) {
        while (running.size() < jobs && next < commands.size()) {
            Child child;
            child.index = next;
            if (Start(child, commands[next], signals.EarlierMask())) {
                child.deadline = Clock::now() + settings.lineLimit;
                running.push_back(std::move(child));
            } else {
                // A failed start takes no slot; it is reported at once and the next command is
                // tried.
                child.result.end = ChildResult::End::NotStarted;
                pool.Finish(child);
            }
            ++next;
        }
        if (running.empty()) continue;

        std::vector<pollfd> waiting;
        if (signals.Descriptor() >= 0) waiting.push_back({signals.Descriptor(), POLLIN, 0});
        Clock::time_point wake = Clock::now() + LONGEST_WAIT;
        for (const Child& child : running) {
            if (child.out >= 0) waiting.push_back({child.out, POLLIN, 0});
            if (child.err >= 0) waiting.push_back({child.err, POLLIN, 0});
            wake = std::min(wake, child.deadline);
        }
        // The cast rounds down, so one millisecond is added: with 3.7 ms left, poll waits 4 ms.
        // Without it the loop would wake early and spin until the deadline.
        auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(wake - Clock::now()).count();
        // The result is not needed, as the pipes are non-blocking and the pass below tries them
        // all.
        poll(waiting.data(), waiting.size(), static_cast<int>(std::clamp<long long>(wait + 1, 0, LONGEST_WAIT.count())));

        if (std::optional<int> stop = signals.TakeStop()) {
            // Children already running are killed and reported; commands not yet started get no
            // onEnd.
            for (Child& child : running) {
                Pool::Kill(child, ChildResult::End::Interrupted);
                pool.Finish(child);
            }
            return stop;
        }
        for (Child& child : running) {
            pool.ReadOutput(child);
            pool.ReadErrors(child);
        }
        for (auto it = running.begin(); it != running.end();) {
            if (pool.Check(*it)) {
                pool.Finish(*it);
                // erase returns the next child, so the iterator advances in the other branch
                // alone.
                it = running.erase(it);
            } else {
                ++it;
            }
        }
        if (handlers.onWait) handlers.onWait();
    }
    return std::nullopt;
}

}  // namespace Tarvix::App::Balance
