/*
 * Starts a program with posix_spawn, collects what it writes to standard error through a pipe, and
 * waits for it to end. Start blocks until the pipe reaches its end and the child is reaped. If the
 * pipe or the spawn fails, it records a test failure and returns a run whose code is still -1.
 */
#pragma once

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <vector>

#include <gtest/gtest.h>

extern char** environ;

namespace Tarvix::App::Test {

// One run of a built program with its standard output sent to `stdoutFile` (such as /dev/full, where every
// write fails) and its standard error captured.
struct ProgramRun {
    int code = -1;  // the exit code, or -1 when it did not exit normally
    std::string err;

    // `program` is used as a path, with no search of PATH, and also becomes argv[0], so `args`
    // holds only what follows it.
    static ProgramRun Start(const std::string& program, const std::vector<std::string>& args,
                            const char* stdoutFile) {
        ProgramRun run;
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) {
            ADD_FAILURE() << "pipe failed";
            return run;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Opened without O_CREAT, so the file must already exist.
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, stdoutFile, O_WRONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
        // By now standard error is a duplicate of this end, so the child does not need the
        // original.
        posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
        // The pointers borrow from `program` and `args`, which outlive the spawn call.
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        pid_t pid = 0;
        int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        // The parent's copy of the write end must go before the loop below: while it is open, read
        // would never report the end of the pipe.
        close(pipeEnds[1]);
        if (spawned != 0) {
            close(pipeEnds[0]);
            ADD_FAILURE() << "could not start " << program;
            return run;
        }
        char buffer[4096];
        // Drained before waitpid, because a child that fills the pipe would block on its write and
        // never exit.
        for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) != 0;) {
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) break;
            run.err.append(buffer, static_cast<std::size_t>(n));
        }
        close(pipeEnds[0]);
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        // A child ended by a signal has no exit code and gives -1.
        run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return run;
    }
};

}  // namespace Tarvix::App::Test
