/*
 * Builds the three attribute objects from one JSON file. Load checks the whole file under one
 * collector, with ReadAttribute handling each card, and throws the gathered problems before
 * anything is returned.
 */
#include "app/content/AttributesAsset.h"

#include "app/content/AssetFile.h"
#include "app/content/AssetNode.h"
#include "app/content/AssetProblems.h"
#include "app/content/AssetsFolder.h"

namespace Tarvix::App {

std::shared_ptr<Player::Attributes::Model::AttributeBase> AttributesAsset::ReadAttribute(const AssetNode& node) {
    node.ExpectObject({"attributeName", "description", "sprite", "baseValue", "attributeValues"});
    auto attribute = std::make_shared<Player::Attributes::Model::AttributeBase>();
    attribute->attributeName = node.Field("attributeName").Name();
    attribute->description = node.Field("description").String();
    attribute->sprite.name = node.Field("sprite").String();
    attribute->baseValue = node.Field("baseValue").Float(0.0, 100.0);
    AssetNode values = node.Field("attributeValues");
    std::vector<AssetNode> levels = values.Elements();
    // The list is not cut here: 101 levels are all still read, and it is ThrowIfAny in Load that
    // then refuses the file.
    if (levels.size() > static_cast<std::size_t>(MAX_LEVELS)) values.Report("must list at most " + std::to_string(MAX_LEVELS) + " levels");
    for (const AssetNode& level : levels) attribute->attributeValues.push_back(level.Float(0.0, 100.0));
    return attribute;
}

AttributesAsset AttributesAsset::Load(const std::filesystem::path& file) {
    AssetProblems problems;
    AttributesAsset loaded;
    // An unreadable or malformed file throws from the AssetFile constructor; Collect turns that
    // into a recorded problem, so it leaves through ThrowIfAny like the others.
    problems.Collect([&] {
        AssetFile asset(file, problems);
        AssetNode root = asset.Root();
        root.ExpectObject({"attackSpeed", "criticalRate", "criticalDamage"});
        loaded.attackSpeed = ReadAttribute(root.Field("attackSpeed"));
        loaded.criticalRate = ReadAttribute(root.Field("criticalRate"));
        loaded.criticalDamage = ReadAttribute(root.Field("criticalDamage"));
    });
    problems.ThrowIfAny();
    return loaded;
}

AttributesAsset AttributesAsset::Create() { return Load(AssetsFolder::File(ASSET_FILE)); }

}  // namespace Tarvix::App
