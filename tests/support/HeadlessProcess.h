#pragma once

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <cerrno>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace Tarvix::App::Test {

// A run of the built game program whose standard output is read line by line while it runs (its standard error
// goes to /dev/null), so a test can stop it at any moment with SIGKILL, as a crash or a power cut would.
class HeadlessProcess {
public:
    HeadlessProcess(const std::string& program, const std::vector<std::string>& args) {
        int ends[2];
        if (pipe(ends) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addclose(&actions, ends[0]);
        posix_spawn_file_actions_addclose(&actions, ends[1]);
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(ends[1]);
        out_ = ends[0];
    }
    ~HeadlessProcess() {
        Kill();
        if (out_ >= 0) close(out_);
    }
    HeadlessProcess(const HeadlessProcess&) = delete;
    HeadlessProcess& operator=(const HeadlessProcess&) = delete;

    bool Started() const { return pid_ > 0; }

    // The next whole line of its output, waiting at most `timeout`; nothing at the end of the output or on time out.
    std::optional<std::string> NextLine(std::chrono::milliseconds timeout) {
        const auto until = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            if (auto line = TakeLine()) return line;
            if (closed_) return std::nullopt;
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
            if (left.count() <= 0) return std::nullopt;
            Fill(static_cast<int>(left.count()));
        }
    }
    // Reads what it has written so far without waiting for more.
    void Drain() {
        while (!closed_ && Fill(0)) {
        }
    }
    // The lines written so far and not yet taken (after Drain, everything written).
    std::vector<std::string> TakeLines() {
        std::vector<std::string> lines;
        while (auto line = TakeLine()) lines.push_back(*line);
        return lines;
    }

    // SIGKILL, then reaps it; true when it was still running and died of the signal.
    bool Kill() {
        if (pid_ <= 0) return false;
        kill(pid_, SIGKILL);
        int status = 0;
        while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        pid_ = -1;
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }
    // Waits for it to end; its exit code, or -1 when it did not exit normally.
    int Wait() {
        if (pid_ <= 0) return -1;
        int status = 0;
        while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    std::optional<std::string> TakeLine() {
        const std::size_t end = buffer_.find('\n');
        if (end == std::string::npos) return std::nullopt;
        std::string line = buffer_.substr(0, end);
        buffer_.erase(0, end + 1);
        return line;
    }
    // Reads once when there is something within `waitMs`; false when nothing came.
    bool Fill(int waitMs) {
        pollfd readable{out_, POLLIN, 0};
        if (poll(&readable, 1, waitMs) != 1) return false;
        char chunk[4096];
        const ssize_t n = read(out_, chunk, sizeof chunk);
        if (n <= 0) {
            if (n == 0 || errno != EINTR) closed_ = true;
            return false;
        }
        buffer_.append(chunk, static_cast<std::size_t>(n));
        return true;
    }

    pid_t pid_ = -1;
    int out_ = -1;
    bool closed_ = false;
    std::string buffer_;
};

}  // namespace Tarvix::App::Test
