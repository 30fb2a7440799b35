/*
 * Chooses the folder for stored data and checks that a folder can be used. DataFolder resolves the
 * override, then the environment, then the home folder, makes the path absolute and creates it;
 * creation errors are logged and the path still returned. PrepareDataFolder is the stricter route:
 * it returns a reason as text and proves write access with a temporary file.
 */
#include "engine/platform/DataFolder.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>

#include <cerrno>

#include <pwd.h>
#include <unistd.h>

#include "engine/core/Log.h"

namespace engine::platform {

namespace {

constexpr const char* APPLICATION_FOLDER = "tarvix";

// Unset, empty and relative values all count as absent, so callers simply move on to their next
// choice.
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

std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

}  // namespace

std::optional<std::string> PrepareDataFolder(const std::filesystem::path& folder) {
    if (folder.empty()) return "the folder name is empty";
    std::error_code error;
    std::filesystem::file_status status = std::filesystem::status(folder, error);
    // Checked before creating anything, so that an existing file gets a precise message instead of
    // a general creation error.
    if (std::filesystem::exists(status) && !std::filesystem::is_directory(status))
        return Quoted(folder) + (std::filesystem::is_regular_file(status) ? " is a file, not a folder" : " is not a folder");
    error.clear();
    std::filesystem::create_directories(folder, error);
    if (error) return "cannot create " + Quoted(folder) + " (" + error.message() + ")";
    if (!std::filesystem::is_directory(folder)) return Quoted(folder) + " is not a folder";
    // Permission bits do not tell the whole story (read-only mounts, access lists, root): try a file.
    std::string probe = (folder / ".tarvix-write-check-XXXXXX").string();
    // mkstemp replaces the X's in place with a unique name, so the probe cannot overwrite an
    // existing file, and probe.c_str() then names the file to remove.
    int fd = mkstemp(probe.data());
    if (fd < 0) return "cannot write in " + Quoted(folder) + " (" + std::error_code(errno, std::generic_category()).message() + ")";
    close(fd);
    unlink(probe.c_str());
    return std::nullopt;
}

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
    // If no absolute path can be formed, the folder stays as it was given.
    if (!error) folder = absolute.lexically_normal();
    // "/data/x/" has an empty filename and becomes "/data/x"; the second condition leaves a bare
    // "/" alone.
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
