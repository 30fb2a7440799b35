#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/scenes/SerpentTemplates.h"
#include "tarvix/Serpent/Model/SegmentConfig.h"
#include "tarvix/Serpent/Model/SerpentConfig.h"

namespace Tarvix::App {

// The serpent's data asset: a JSON object with every setting of the serpent configuration, its
// segment kinds under "segments" (each with its body-part template named "bodyPart", "head" or
// "tail", and its defence or null) and its health strategy. The configuration names its kinds by
// their "name". Every field must be present, of its type and in its range, and what follows from the
// values must hold too: the serpent fits a frame, its base and special kinds can be destroyed, and
// its health line gives every stage a total that a 32-bit health holds and that leaves every segment
// at least 1 health. Loading checks everything and throws one ContentError listing every problem,
// each naming the file, the field and what is wrong.
class SerpentAsset {
public:
    static constexpr const char* TEMPLATE_BODY_PART = "bodyPart";
    static constexpr const char* TEMPLATE_HEAD = "head";
    static constexpr const char* TEMPLATE_TAIL = "tail";

    // Bounds that keep a serpent a game can spawn and move. Every frame places every body part along
    // the road, about half a microsecond each in a release build (bench_SerpentEntry: 0.22 ms a frame
    // for 402 body parts, 3.4 ms for 4002), so the longest serpent (head, tail and numberOfSegments of
    // the largest base or special kind) has at most MAX_SERPENT_BODY_PARTS of them, a quarter of a
    // millisecond a frame.
    static constexpr int MAX_SEGMENTS = 500;
    static constexpr int MAX_BODY_PARTS = 100;
    static constexpr int MAX_SERPENT_BODY_PARTS = 500;
    // Road units per second; the whole road is a few dozen units long.
    static constexpr double MAX_SPEED = 100.0;
    // Road units between body parts.
    static constexpr double MAX_DISTANCE = 100.0;
    static constexpr double MAX_HEALTH_MULTIPLIER = 1000.0;
    static constexpr double MAX_SHIELD_PERCENTAGE = 10.0;
    // The highest maxStage of a calculated health line.
    static constexpr int MAX_STAGE = 100000;
    // A linear health line has no last stage of its own; it is checked over the stages a calculated
    // line runs through by default.
    static constexpr int LINEAR_HEALTH_STAGES = 999;

    // Reads `file`; the kinds copy the body parts of `templates`.
    static SerpentAsset Load(const std::filesystem::path& file, const SerpentTemplates& templates);

    const std::shared_ptr<Serpent::Model::SerpentConfig>& Config() const { return config; }
    // Every kind of the asset, in file order.
    const std::vector<std::shared_ptr<Serpent::Model::SegmentConfig>>& Kinds() const { return kinds; }

private:
    class Reader;
    SerpentAsset() = default;

    std::shared_ptr<Serpent::Model::SerpentConfig> config;
    std::vector<std::shared_ptr<Serpent::Model::SegmentConfig>> kinds;
};

}  // namespace Tarvix::App
