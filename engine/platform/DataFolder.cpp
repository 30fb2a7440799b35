#include "engine/platform/DataFolder.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>

#include <pwd.h>
#include <unistd.h>

#include "engine/core/Log.h"

namespace engine::platform {

namespace {

constexpr const char* APPLICATION_FOLDER = "tarvix";

std::optional<std::filesystem::path> AbsoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    std::filesystem::path path(value);
    if (!path.is_absolute()) return std::nullopt;
    return path;
}

std::filesystem::path HomeFolder() {
    if (auto home = AbsoluteFromEnvironment("HOME")) return *home;
    // getpwuid_r would need a buffer of unknown size; this runs once at start-up on the main thread.
    if (const passwd* entry = getpwuid(getuid());
        entry != nullptr && entry->pw_dir != nullptr && *entry->pw_dir != '\0')
        return entry->pw_dir;
    // No home at all (a stripped-down service account): the working folder is the last resort.
    std::error_code ignored;
    return std::filesystem::current_path(ignored);
}

}  // namespace

std::filesystem::path DataFolder(const std::optional<std::filesystem::path>& overrideDir) {
    std::filesystem::path folder;
    if (overrideDir) {
        if (overrideDir->empty()) throw std::invalid_argument("the data folder override is empty");
        folder = *overrideDir;
    } else if (auto dataHome = AbsoluteFromEnvironment("XDG_DATA_HOME")) {
        folder = *dataHome / APPLICATION_FOLDER;
    } else {
        folder = HomeFolder() / ".local" / "share" / APPLICATION_FOLDER;
    }

    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(folder, error);
    if (!error) folder = absolute.lexically_normal();
    if (!folder.has_filename() && folder.has_relative_path()) folder = folder.parent_path();  // drop a trailing '/'

    error.clear();
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder)) {
        core::Log::Error("Could not create the data folder '{}': {}", folder.string(),
                         error ? error.message() : std::string("a file of that name is in the way"));
    }
    return folder;
}

}  // namespace engine::platform
