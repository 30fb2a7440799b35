/*
 * Starts the game program with posix_spawn, gathers its two output streams through pipes and
 * returns them with the exit code once it has ended. Run() blocks for as long as the child lives
 * and sets no time limit. The program is found from the path of the running test through /proc, so
 * the working directory does not matter but the build folder's layout does.
 */
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace Tarvix::Test {

// The game program of this build run as a child process with extra environment entries, its output
// and exit code collected.
struct GameProcess {
    // Stays -1 when no child was started; if the spawn itself failed, err says why.
    int exitCode = -1;
    std::string out, err;

    // build/<preset>/app/tarvix beside this test program's build/<preset>/tests/.
    static std::filesystem::path GameBinary() {
        std::error_code ec;
        std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
        return self.parent_path().parent_path() / "app" / "tarvix";
    }

    static GameProcess Run(const std::vector<std::string>& arguments, const std::vector<std::string>& environment) {
        GameProcess result;
        std::string binary = GameBinary().string();
        std::vector<std::string> args = {binary};
        args.insert(args.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        // These pointers lead into the strings of args, which must not change or go away before
        // the spawn.
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        // The environment with the given entries in place of the same names.
        std::vector<std::string> env = environment;
        // An inherited entry is dropped when a given one has the same name. Passing "DISPLAY="
        // thus replaces "DISPLAY=:0" by an empty value; a variable can be emptied this way but not
        // removed.
        for (char** e = environ; *e != nullptr; ++e) {
            std::string entry = *e;
            std::string name = entry.substr(0, entry.find('='));
            bool replaced = false;
            for (const std::string& given : environment)
                if (given.substr(0, given.find('=')) == name) replaced = true;
            if (!replaced) env.push_back(entry);
        }
        std::vector<char*> envp;
        for (std::string& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);

        int outPipe[2], errPipe[2];
        if (pipe(outPipe) != 0 || pipe(errPipe) != 0) return result;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);
        posix_spawn_file_actions_addclose(&actions, outPipe[0]);
        posix_spawn_file_actions_addclose(&actions, errPipe[0]);
        pid_t pid = -1;
        int spawned = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        // The parent has to give up its write ends, because a pipe reports its end only when no
        // writer is left; otherwise the loop below would wait forever.
        close(outPipe[1]);
        close(errPipe[1]);
        if (spawned != 0) {
            close(outPipe[0]);
            close(errPipe[0]);
            // posix_spawn returns the error number itself, so errno is not consulted.
            result.err = std::string("cannot start ") + binary + ": " + std::strerror(spawned);
            return result;
        }
        // Read both streams until the child closes them, so neither pipe fills up and blocks it.
        pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
        std::string* sinks[2] = {&result.out, &result.err};
        int open = 2;
        while (open > 0) {
            if (poll(fds, 2, -1) < 0) break;
            for (int i = 0; i < 2; ++i) {
                // A closed pipe with nothing left to read may report POLLHUP alone, and it must
                // still reach the read that returns 0 and closes it.
                if (fds[i].fd < 0 || (fds[i].revents & (POLLIN | POLLHUP)) == 0) continue;
                char buffer[4096];
                ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
                if (n > 0) {
                    sinks[i]->append(buffer, static_cast<std::size_t>(n));
                } else {
                    close(fds[i].fd);
                    // poll skips entries with a negative descriptor, so the other stream can go on
                    // alone.
                    fds[i].fd = -1;
                    --open;
                }
            }
        }
        int status = 0;
        waitpid(pid, &status, 0);
        // A child ended by a signal gets 128 plus the signal's number, as in a shell: a
        // segmentation fault, signal 11, gives 139.
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return result;
    }
};

}  // namespace Tarvix::Test
