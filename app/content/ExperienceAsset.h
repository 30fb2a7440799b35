#pragma once

#include <filesystem>
#include <memory>

#include "tarvix/Experience/Model/ExperienceStrategy.h"

namespace Tarvix::App {

// The in-run experience table (progression/experience.json): "experienceRanges", each levels "fromLevel" to
// "toLevel" needing "xpRequired" experience, and "maxLevel" (0: no cap). The ranges run on from level 1 without
// gaps or overlaps, and every level needs at least 1 (a level needing nothing would level up without end). A
// broken one throws ContentError naming the file, the field and what is wrong.
class ExperienceAsset {
public:
    static constexpr const char* ASSET_FILE = "progression/experience.json";
    static constexpr int MAX_LEVEL = 100000;

    std::shared_ptr<Experience::Model::ExperienceStrategy> strategy;

    static ExperienceAsset Load(const std::filesystem::path& file);
    // From the assets folder.
    static ExperienceAsset Create();
};

}  // namespace Tarvix::App
