/*
 * Registers a log listener on construction and removes it on destruction, gathering the lines in
 * between for queries by level and text.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine::core {

// Collects log lines while it lives; for tests and tools that check what was reported.
class LogCapture {
public:
    struct Entry {
        LogLevel level;
        std::string message;
    };

    LogCapture() {
        token_ = Log::AddListener([this](LogLevel l, const std::string& m) { entries_.push_back({l, m}); });
    }
    ~LogCapture() { Log::RemoveListener(token_); }
    // The listener captured this object's address, so a copy would collect nothing, yet its
    // destructor would unregister the original's listener.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Entry>& entries() const { return entries_; }
    // The whole message must match; a substring does not count.
    bool Contains(LogLevel level, const std::string& message) const {
        for (const auto& e : entries_)
            if (e.level == level && e.message == message) return true;
        return false;
    }
    int Count(LogLevel level) const {
        int n = 0;
        for (const auto& e : entries_) n += e.level == level ? 1 : 0;
        return n;
    }
    void Clear() { entries_.clear(); }

private:
    int token_ = 0;
    std::vector<Entry> entries_;
};

}  // namespace engine::core
