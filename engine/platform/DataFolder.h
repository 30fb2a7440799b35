#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine::platform {

// The folder that holds the stored settings file and the embedded cloud store: `overrideDir` when given
// (the `--data-dir` option), else $XDG_DATA_HOME/tarvix, else ~/.local/share/tarvix. Created when missing.
// A relative or empty XDG_DATA_HOME is ignored, as the XDG base directory rules ask; without HOME the
// account's home from the user database is used. If the folder cannot be created the failure is logged as an
// error and the path is still returned: the stores then report their own fallback, the game carries on.
// Throws std::invalid_argument("the data folder override is empty") for an empty override.
std::filesystem::path DataFolder(const std::optional<std::filesystem::path>& overrideDir = std::nullopt);

// Makes `folder` ready to hold the stores: creates it (with any missing parents) when it does not exist, then
// checks that a file can be created in it. Nothing when it is usable, else why not, for example
// "the folder name is empty", "'/x/y' is a file, not a folder" or "cannot write in '/x' (Permission denied)".
// For a folder the player names, where carrying on in memory would lose the run's data unnoticed.
std::optional<std::string> PrepareDataFolder(const std::filesystem::path& folder);

}  // namespace engine::platform
