#pragma once

#include <vector>

namespace engine::platform {

// The durations of the latest frames (a ring of CAPACITY samples, so a long session keeps a fixed
// amount) and their summary: median, 99th percentile and worst, in seconds.
class FrameTimes {
public:
    static constexpr int CAPACITY = 8192;
    struct Summary {
        int frames = 0;
        double median = 0.0, p99 = 0.0, worst = 0.0;
    };

    FrameTimes() { samples_.reserve(CAPACITY); }
    void Add(double seconds);
    void Clear();
    int count() const { return static_cast<int>(samples_.size()); }
    // Percentiles by rank (the sample at or above the fraction); all zero without samples.
    Summary Summarize() const;

private:
    std::vector<double> samples_;
    int next_ = 0;
};

}  // namespace engine::platform
