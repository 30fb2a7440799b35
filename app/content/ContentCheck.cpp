/*
 * Reads the data assets of one folder and gathers their problems into a single list. Run calls the
 * loaders in turn, each inside its own Collect, and appends the problems of the default player
 * record last. Around starts from that list and adds what a failed start-up had already found.
 */
#include "app/content/ContentCheck.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "app/content/AssetFile.h"
#include "app/content/AssetProblems.h"
#include "app/content/AudioAsset.h"
#include "app/content/CombatContent.h"
#include "app/content/EconomyAsset.h"
#include "app/content/ExperienceAsset.h"
#include "app/content/PaletteAsset.h"
#include "app/content/SerpentAsset.h"
#include "app/content/SerpentContent.h"
#include "app/content/ShellAsset.h"
#include "app/content/StyleAsset.h"
#include "app/scenes/SerpentTemplates.h"
#include "engine/core/World.h"
#include "kestrune/Utilities/JsonHelper.h"
#include "tarvix/PlayerData/Model/PlayerDataModel.h"

namespace Tarvix::App {

namespace {

// The record a new player starts with: JSON first (a ContentError), then every member the record reads,
// each problem a line of the record's reader naming its member.
std::vector<ContentError::Problem> CheckDefaultRecord(const std::filesystem::path& file) {
    // Comes before the record is read, so that text which is not JSON ends the check here with an
    // exception. The object stays in use below for the file name in each problem.
    AssetFile json(file);
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    PlayerData::Model::PlayerDataModel record;
    std::vector<std::string> found;
    Kestrune::Utilities::JsonHelper::FromJson(text.str(), record, &found);
    std::vector<ContentError::Problem> problems;
    for (const std::string& line : found) problems.push_back({json.Name(), "", line});
    return problems;
}

}  // namespace

std::vector<ContentError::Problem> ContentCheck::Run(const std::filesystem::path& folder) {
    AssetProblems problems;
    engine::core::World world;
    // Both the serpent's templates and the combat content use this one world. It is declared
    // before the templates, so it is destroyed after them.
    SerpentTemplates templates = SerpentTemplates::Build(world);
    problems.Collect([&] { SerpentAsset::Load(folder / SerpentContent::ASSET_FILE, templates); });
    problems.Collect([&] { CombatContent::Load(folder, world); });
    problems.Collect([&] { AudioAsset::Load(folder / AudioAsset::ASSET_FILE); });
    problems.Collect([&] { PaletteAsset::Load(folder / PaletteAsset::ASSET_FILE); });
    problems.Collect([&] { ExperienceAsset::Load(folder / ExperienceAsset::ASSET_FILE); });
    problems.Collect([&] { EconomyAsset::Load(folder / EconomyAsset::ASSET_FILE); });
    problems.Collect([&] { ShellAsset::Load(folder / ShellAsset::ASSET_FILE); });
    problems.Collect([&] { StyleAsset::Load(folder / StyleAsset::ASSET_FILE); });
    // Problems with the record's members come back as a return value, not as an exception, so they
    // are kept apart and joined on at the end. If the check throws instead, this list stays empty.
    std::vector<ContentError::Problem> record;
    problems.Collect([&] { record = CheckDefaultRecord(folder / DEFAULT_RECORD_FILE); });
    std::vector<ContentError::Problem> all = problems.List();
    all.insert(all.end(), record.begin(), record.end());
    return all;
}

std::vector<ContentError::Problem> ContentCheck::Around(const ContentError& found, const std::filesystem::path& folder) {
    std::vector<ContentError::Problem> all;
    try {
        // The assignment happens only when Run returns, so after an exception the list is still
        // empty and the result is built from `found` alone.
        all = Run(folder);
    } catch (const std::exception&) {
        // The start-up's own problems are still reported.
    }
    // Problems are equal when file, field and reason all match. With A and B from the folder and B
    // and C in `found`, the result is A, B, C.
    for (const ContentError::Problem& problem : found.problems())
        if (std::find(all.begin(), all.end(), problem) == all.end()) all.push_back(problem);
    return all;
}

}  // namespace Tarvix::App
