#pragma once

#include <chrono>

namespace engine::platform::services {

// The wall clock, injectable: the energy refill and the daily reset read it.
class IClock {
public:
    virtual ~IClock() = default;
    virtual std::chrono::system_clock::time_point Now() const = 0;
};

class SystemClock final : public IClock {
public:
    std::chrono::system_clock::time_point Now() const override { return std::chrono::system_clock::now(); }
};

// For tests: stands still until moved.
class ManualClock final : public IClock {
public:
    explicit ManualClock(std::chrono::system_clock::time_point now = std::chrono::system_clock::now()) : now_(now) {}
    std::chrono::system_clock::time_point Now() const override { return now_; }
    void Set(std::chrono::system_clock::time_point now) { now_ = now; }
    template <typename Rep, typename Period>
    void Advance(std::chrono::duration<Rep, Period> by) {
        now_ += std::chrono::duration_cast<std::chrono::system_clock::duration>(by);
    }

private:
    std::chrono::system_clock::time_point now_;
};

}  // namespace engine::platform::services
