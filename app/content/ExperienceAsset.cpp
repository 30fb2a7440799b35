/*
 * Turns the experience file into the strategy object the asset holds. Load walks the ranges in
 * file order and carries along the level each one must start at, so a list that passes covers
 * level 1 to its last toLevel with each level in exactly one range.
 */
#include "app/content/ExperienceAsset.h"

#include "app/content/AssetFile.h"
#include "app/content/AssetNode.h"
#include "app/content/AssetsFolder.h"

namespace Tarvix::App {

ExperienceAsset ExperienceAsset::Load(const std::filesystem::path& file) {
    AssetFile asset(file);
    AssetNode root = asset.Root();
    root.ExpectObject({"maxLevel", "experienceRanges"});
    ExperienceAsset loaded;
    loaded.strategy = std::make_shared<Experience::Model::ExperienceStrategy>();
    loaded.strategy->maxLevel = root.Field("maxLevel").Int(0, MAX_LEVEL);
    AssetNode list = root.Field("experienceRanges");
    std::vector<AssetNode> ranges = list.Elements();
    if (ranges.empty()) list.Fail("must list at least one range");
    int nextLevel = 1;
    for (const AssetNode& node : ranges) {
        node.ExpectObject({"fromLevel", "toLevel", "xpRequired"});
        Experience::Model::ExperienceRange range;
        AssetNode from = node.Field("fromLevel");
        range.fromLevel = from.Int(1, MAX_LEVEL);
        // A gap would give its levels the last range's need, an overlap would hide a range's later levels.
        if (range.fromLevel != nextLevel)
            from.Fail("must be " + std::to_string(nextLevel) + ", the level after the previous range, not " + from.Text());
        range.toLevel = node.Field("toLevel").Int(range.fromLevel, MAX_LEVEL);
        range.xpRequired = node.Field("xpRequired").Int(1, 1000000);
        loaded.strategy->experienceRanges.push_back(range);
        // After a range of levels 1 to 4 the next must start at 5. As toLevel is at least
        // fromLevel, this number only grows, and after a range ending at MAX_LEVEL no further
        // range can pass.
        nextLevel = range.toLevel + 1;
    }
    return loaded;
}

ExperienceAsset ExperienceAsset::Create() { return Load(AssetsFolder::File(ASSET_FILE)); }

}  // namespace Tarvix::App
