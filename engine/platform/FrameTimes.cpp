/*
 * Keeps recent frame durations in a ring and summarises a sorted copy, leaving the ring's order
 * intact.
 */
#include "engine/platform/FrameTimes.h"

#include <algorithm>
#include <cmath>

namespace engine::platform {

void FrameTimes::Add(double seconds) {
    if (static_cast<int>(samples_.size()) < CAPACITY) {
        samples_.push_back(seconds);
        return;
    }
    // Once full, next_ marks the oldest sample, which is the one replaced.
    samples_[static_cast<std::size_t>(next_)] = seconds;
    next_ = (next_ + 1) % CAPACITY;
}

void FrameTimes::Clear() {
    samples_.clear();
    next_ = 0;
}

FrameTimes::Summary FrameTimes::Summarize() const {
    Summary s;
    if (samples_.empty()) return s;
    std::vector<double> sorted = samples_;
    std::sort(sorted.begin(), sorted.end());
    auto rank = [&](double fraction) {
        // Rank counts from 1: with 10 samples, 0.99 gives ceil(9.9) = 10, so index 9.
        auto i = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(sorted.size()))) ;
        return sorted[std::min(i > 0 ? i - 1 : 0, sorted.size() - 1)];
    };
    s.frames = static_cast<int>(sorted.size());
    s.median = rank(0.5);
    s.p99 = rank(0.99);
    s.worst = sorted.back();
    return s;
}

}  // namespace engine::platform
