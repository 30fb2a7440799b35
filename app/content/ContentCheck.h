#pragma once

#include <filesystem>
#include <vector>

#include "app/content/ContentError.h"

namespace Tarvix::App {

// Every data asset of an assets folder read as the game reads it, each file whatever became of the
// others: the serpent, the combat content (damage types, skill set, skills, in-run attributes, passive
// upgrades), the sound, the palettes, the experience table, the economy, the shell's settings and the
// default player record. Builds its own world for the
// templates the loaders make.
class ContentCheck {
public:
    static constexpr const char* DEFAULT_RECORD_FILE = "player/default-player-data.json";

    // Every problem, in that order of the assets; empty when the folder is fit to play.
    static std::vector<ContentError::Problem> Run(const std::filesystem::path& folder);
    // What a start-up that met `found` reports: every problem of the folder, and those of `found` that
    // the check does not know of (a loader it does not run) after them.
    static std::vector<ContentError::Problem> Around(const ContentError& found, const std::filesystem::path& folder);
};

}  // namespace Tarvix::App
