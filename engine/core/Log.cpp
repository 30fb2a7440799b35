/*
 * Sends each line to a stderr logger, then to the registered listeners. One shared state holds the
 * logger, the listener map and its mutex; the print level filters only the logger.
 */
#include "engine/core/Log.h"

#include <map>
#include <memory>
#include <mutex>

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace engine::core {

namespace {

struct LogState {
    std::mutex mutex;
    // Ordered by token, and tokens count upwards, so listeners are called in the order they were
    // added.
    std::map<int, Log::Listener> listeners;
    int nextToken = 1;
    std::shared_ptr<spdlog::logger> logger;

    LogState() {
        logger = spdlog::stderr_color_mt("tarvix");
        logger->set_pattern("[%H:%M:%S.%e] [%l] %v");
        logger->set_level(spdlog::level::info);
    }
};

LogState& State() {
    // Built on first use, so logging also works during the static initialisation of other files.
    static LogState state;
    return state;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    switch (level) {
        case LogLevel::Information: s.logger->info("{}", message); break;
        case LogLevel::Warning: s.logger->warn("{}", message); break;
        case LogLevel::Error: s.logger->error("{}", message); break;
    }
    // Listeners are called from a copy, outside the lock, so one may add or remove listeners
    // without deadlocking. One removed meanwhile can still get this line.
    std::map<int, Listener> listeners;
    {
        std::lock_guard lock(s.mutex);
        listeners = s.listeners;
    }
    std::string text(message);
    for (auto& [token, listener] : listeners) listener(level, text);
}

int Log::AddListener(Listener listener) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    int token = s.nextToken++;
    s.listeners.emplace(token, std::move(listener));
    return token;
}

void Log::RemoveListener(int token) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.listeners.erase(token);
}

void Log::SetPrintLevel(LogLevel level) {
    auto l = level == LogLevel::Information ? spdlog::level::info
             : level == LogLevel::Warning   ? spdlog::level::warn
                                            : spdlog::level::err;
    State().logger->set_level(l);
}

}  // namespace engine::core
