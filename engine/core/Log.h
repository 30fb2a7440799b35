#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <spdlog/fmt/fmt.h>

#include "engine/core/LogLevel.h"

namespace engine::core {

// The engine's log: three levels written through spdlog. Listeners (tests, the on-screen console)
// see every line after it is written.
class Log {
public:
    using Listener = std::function<void(LogLevel, const std::string&)>;

    static void Write(LogLevel level, std::string_view message);

    template <typename... A>
    static void Info(fmt::format_string<A...> f, A&&... args) {
        Write(LogLevel::Information, fmt::format(f, std::forward<A>(args)...));
    }
    template <typename... A>
    static void Warning(fmt::format_string<A...> f, A&&... args) {
        Write(LogLevel::Warning, fmt::format(f, std::forward<A>(args)...));
    }
    template <typename... A>
    static void Error(fmt::format_string<A...> f, A&&... args) {
        Write(LogLevel::Error, fmt::format(f, std::forward<A>(args)...));
    }

    // Returns a token for RemoveListener.
    static int AddListener(Listener listener);
    static void RemoveListener(int token);
    // Lines below this level are not printed (listeners still get them).
    static void SetPrintLevel(LogLevel level);
};

}  // namespace engine::core
