#pragma once

#include <chrono>
#include <cstddef>
#include <ostream>
#include <string>

namespace Tarvix::App::Balance {

// How far the runs are, on the terminal: one line redrawn in place,
//   balance [##########..........]  150/300 runs  2 failed  12 s
// with messages printed above it. When the stream is not a terminal only the messages and a final line go
// out.
class ProgressLine {
public:
    ProgressLine(std::ostream& err, bool terminal, std::size_t total);

    // Redraws the bar: at most twenty times a second when the counts changed, four times otherwise.
    void Update(std::size_t done, std::size_t failed);
    // A line of its own above the bar.
    void Message(const std::string& line);
    // Clears the bar and writes "balance: 300 runs in 12.3 s, 2 failed".
    void Finish(std::size_t done, std::size_t failed);

    static std::string Bar(std::size_t done, std::size_t total, std::size_t failed, double seconds);

private:
    void Draw();

    std::ostream& err_;
    bool terminal_;
    std::size_t total_;
    std::size_t done_ = 0;
    std::size_t failed_ = 0;
    bool drawn_ = false;
    std::chrono::steady_clock::time_point start_;
    std::chrono::steady_clock::time_point lastDraw_;
};

}  // namespace Tarvix::App::Balance
