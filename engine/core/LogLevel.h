/*
 * Names the severities that Log::Write maps to spdlog calls.
 */
#pragma once

namespace engine::core {

enum class LogLevel { Information, Warning, Error };

}  // namespace engine::core
