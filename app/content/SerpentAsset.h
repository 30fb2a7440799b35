#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/scenes/SerpentTemplates.h"
#include "tarvix/Serpent/Model/SegmentConfig.h"
#include "tarvix/Serpent/Model/SerpentConfig.h"

namespace Tarvix::App {

class AssetNode;

// The serpent's data asset: a JSON object with every setting of the serpent configuration, its
// segment kinds under "segments" (each with its body-part template named "bodyPart", "head" or
// "tail", and its defence or null) and its health strategy. The configuration names its kinds by
// their "name". Every field must be present, of its type and in its range; anything else throws
// ContentError naming the file, the field and what is wrong.
class SerpentAsset {
public:
    static constexpr const char* TEMPLATE_BODY_PART = "bodyPart";
    static constexpr const char* TEMPLATE_HEAD = "head";
    static constexpr const char* TEMPLATE_TAIL = "tail";

    // Bounds that keep a serpent a game can spawn.
    static constexpr int MAX_SEGMENTS = 10000;
    static constexpr int MAX_BODY_PARTS = 1000;

    // Reads `file`; the kinds copy the body parts of `templates`.
    static SerpentAsset Load(const std::filesystem::path& file, const SerpentTemplates& templates);

    const std::shared_ptr<Serpent::Model::SerpentConfig>& Config() const { return config; }
    // Every kind of the asset, in file order.
    const std::vector<std::shared_ptr<Serpent::Model::SegmentConfig>>& Kinds() const { return kinds; }

private:
    SerpentAsset() = default;

    void ReadKinds(const AssetNode& list, const SerpentTemplates& templates);
    std::shared_ptr<Serpent::Model::SegmentConfig> KindNamed(const AssetNode& reference) const;

    std::shared_ptr<Serpent::Model::SerpentConfig> config;
    std::vector<std::shared_ptr<Serpent::Model::SegmentConfig>> kinds;
};

}  // namespace Tarvix::App
