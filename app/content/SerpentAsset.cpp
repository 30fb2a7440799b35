#include "app/content/SerpentAsset.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>

#include "app/content/AssetFile.h"
#include "app/content/AssetNode.h"
#include "app/content/AssetProblems.h"
#include "kestrune/Utilities/ListExtensions.h"
#include "tarvix/Serpent/Controller/HealthManager.h"
#include "tarvix/Serpent/Model/HealthCalculatedLinearStrategy.h"
#include "tarvix/Serpent/Model/HealthLinearStrategy.h"
#include "tarvix/Serpent/Model/SegmentDamageReductionStrategy.h"
#include "tarvix/Serpent/Model/SegmentDodgeStrategy.h"
#include "tarvix/Serpent/Model/SegmentRenerationStrategy.h"
#include "tarvix/Serpent/Model/SegmentShieldStrategy.h"

namespace Tarvix::App {

using namespace Tarvix::Serpent::Model;

namespace {

constexpr std::int64_t MAX_HEALTH = std::numeric_limits<std::int32_t>::max();

std::string Number(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

std::string Whole(double value) {
    std::ostringstream text;
    text.precision(0);
    text << std::fixed << value;
    return text.str();
}

// The defence of a kind, or null for a kind without one (or with one that is broken).
std::shared_ptr<const SegmentDamageStrategy> ReadDefence(const AssetNode& node) {
    if (node.IsNull()) return nullptr;
    AssetNode kindNode = node.Field("kind");
    const std::string kind = kindNode.String();
    if (kind == "reduction") {
        node.ExpectObject({"kind", "damageReduction"});
        auto defence = std::make_shared<SegmentDamageReductionStrategy>();
        defence->damageReduction = node.Field("damageReduction").Float(0.0, 1.0);
        return defence;
    }
    if (kind == "dodge") {
        node.ExpectObject({"kind", "dodgeChance", "dodgeColor"});
        auto defence = std::make_shared<SegmentDodgeStrategy>();
        defence->dodgeChance = node.Field("dodgeChance").Float(0.0, 1.0);
        defence->dodgeColor = node.Field("dodgeColor").Colour();
        return defence;
    }
    if (kind == "regeneration") {
        node.ExpectObject({"kind", "regenerationChance", "regenerationRate", "regenerationColor"});
        auto defence = std::make_shared<SegmentRenerationStrategy>();
        defence->regenerationChance = node.Field("regenerationChance").Float(0.0, 1.0);
        defence->regenerationRate = node.Field("regenerationRate").Float(0.0, 1.0);
        defence->regenerationColor = node.Field("regenerationColor").Colour();
        return defence;
    }
    if (kind == "shield") {
        node.ExpectObject({"kind", "maxShieldPercentage", "shieldRegenerationRate", "shieldColor"});
        auto defence = std::make_shared<SegmentShieldStrategy>();
        defence->maxShieldPercentage = node.Field("maxShieldPercentage").Float(0.0, SerpentAsset::MAX_SHIELD_PERCENTAGE);
        // A fraction of the segment's health per second: 1 refills the largest shield of 1 in a second.
        defence->shieldRegenerationRate = node.Field("shieldRegenerationRate").Float(0.0, 1.0);
        defence->shieldColor = node.Field("shieldColor").Colour();
        return defence;
    }
    kindNode.Report("unknown defence \"" + kind + "\" (known: reduction, dodge, regeneration, shield)");
    return nullptr;
}

// The serpent's total health per stage; it never falls as the stages go up. Null when broken.
std::shared_ptr<const HealthStrategy> ReadHealthStrategy(const AssetNode& node) {
    AssetNode kindNode = node.Field("kind");
    const std::string kind = kindNode.String();
    if (kind == "linear") {
        node.ExpectObject({"kind", "startValue", "increment"});
        auto strategy = std::make_shared<HealthLinearStrategy>();
        strategy->StartValue = node.Field("startValue").Int(1);
        strategy->Increment = node.Field("increment").Int(0);
        return strategy;
    }
    if (kind == "calculatedLinear") {
        node.ExpectObject({"kind", "initialHealth", "lastLevelHealth", "maxStage"});
        auto strategy = std::make_shared<HealthCalculatedLinearStrategy>();
        AssetNode initial = node.Field("initialHealth");
        strategy->InitialHealth = initial.Float(1.0);
        AssetNode last = node.Field("lastLevelHealth");
        strategy->LastLevelHealth = last.Float(1.0);
        if (!initial.HasProblems() && !last.HasProblems() && strategy->LastLevelHealth < strategy->InitialHealth)
            last.Report("must be at least initialHealth (" + Number(strategy->InitialHealth) + "), not " + last.Text());
        // The line runs from stage 1 to maxStage, so it needs a second stage to run to.
        strategy->MaxStage = node.Field("maxStage").Int(2, SerpentAsset::MAX_STAGE);
        return strategy;
    }
    kindNode.Report("unknown health strategy \"" + kind + "\" (known: linear, calculatedLinear)");
    return nullptr;
}

// The last stage a health line is checked to.
int LastCheckedStage(const HealthStrategy& strategy) {
    if (auto* calculated = dynamic_cast<const HealthCalculatedLinearStrategy*>(&strategy)) return calculated->MaxStage;
    return SerpentAsset::LINEAR_HEALTH_STAGES;
}

// A stage's total on the line without the 32-bit limit of the game's own sum: exact for the linear line,
// in double precision for the calculated one.
double WideTotal(const HealthStrategy& strategy, int stage) {
    if (auto* linear = dynamic_cast<const HealthLinearStrategy*>(&strategy))
        return static_cast<double>(static_cast<std::int64_t>(linear->StartValue) +
                                   static_cast<std::int64_t>(linear->Increment) * (static_cast<std::int64_t>(stage) - 1));
    auto& line = dynamic_cast<const HealthCalculatedLinearStrategy&>(strategy);
    const double slope = (static_cast<double>(line.LastLevelHealth) - line.InitialHealth) / (line.MaxStage - 1);
    return static_cast<double>(line.InitialHealth) + slope * (stage - 1);
}

// The health shares of a stage's segments, as the serpent's spawn splits the total (before the shuffle).
std::vector<float> Shares(const HealthStrategy& strategy, int stage, int segments) {
    std::vector<float> shares;
    Kestrune::Utilities::ListExtensions::Distribute(shares, static_cast<float>(strategy.GetHealthByStage(stage)), segments,
                                                    Serpent::Controller::HealthManager::HEALTH_DISTRIBUTION_BASE);
    return shares;
}

engine::core::GameObject* ReadTemplate(const AssetNode& node, const SerpentTemplates& templates) {
    const std::string name = node.String();
    if (name == SerpentAsset::TEMPLATE_BODY_PART) return templates.bodyPart.get();
    if (name == SerpentAsset::TEMPLATE_HEAD) return templates.head.get();
    if (name == SerpentAsset::TEMPLATE_TAIL) return templates.tail.get();
    node.Report("unknown template \"" + name + "\" (known: bodyPart, head, tail)");
    return nullptr;
}

}  // namespace

// One walk over the asset: the kinds first, then the configuration that names them, then what follows
// from the values together. Every problem is recorded and the walk goes on.
class SerpentAsset::Reader {
public:
    Reader(SerpentAsset& asset, const SerpentTemplates& templates) : asset(asset), templates(templates) {}

    void Read(const AssetNode& root) {
        root.ExpectObject({"numberOfSegments", "specialSegmentLimitByType", "distanceBetweenBodyParts", "minSpeed",
                           "maxSpeed", "healthStrategy", "headConfig", "tailConfig", "baseSegmentConfig",
                           "segmentConfigsPerStage", "segments"});
        ReadKinds(root.Field("segments"));

        auto config = std::make_shared<SerpentConfig>();
        AssetNode segmentsNode = root.Field("numberOfSegments");
        config->NumberOfSegments = segmentsNode.Int(1, MAX_SEGMENTS);
        config->SpecialSegmentLimitByType = root.Field("specialSegmentLimitByType").Int(0, MAX_SEGMENTS);
        config->DistanceBetweenBodyParts = root.Field("distanceBetweenBodyParts").PositiveFloat(MAX_DISTANCE);
        AssetNode minSpeed = root.Field("minSpeed");
        config->MinSpeed = minSpeed.Float(0.0, MAX_SPEED);
        AssetNode maxSpeed = root.Field("maxSpeed");
        config->MaxSpeed = maxSpeed.Float(0.0, MAX_SPEED);
        // Every destroyed segment speeds the serpent up, never down.
        if (!minSpeed.HasProblems() && !maxSpeed.HasProblems() && config->MaxSpeed < config->MinSpeed)
            maxSpeed.Report("must be at least minSpeed (" + Number(config->MinSpeed) + "), not " + maxSpeed.Text());
        AssetNode healthNode = root.Field("healthStrategy");
        config->HealthStrategy = ReadHealthStrategy(healthNode);
        config->HeadConfig = KindNamed(root.Field("headConfig"));
        config->TailConfig = KindNamed(root.Field("tailConfig"));
        config->BaseSegmentConfig = DestroyableKindNamed(root.Field("baseSegmentConfig"));
        for (const AssetNode& entry : root.Field("segmentConfigsPerStage").Elements()) {
            entry.ExpectObject({"segmentConfig", "stageToUnlock"});
            SegmentConfigPerStage special;
            special.SegmentConfig = DestroyableKindNamed(entry.Field("segmentConfig"));
            special.StageToUnlock = entry.Field("stageToUnlock").Int(1);
            config->SegmentConfigsPerStage.push_back(special);
        }
        if (!segmentsNode.HasProblems()) CheckLength(*config, segmentsNode);
        if (config->HealthStrategy && !healthNode.HasProblems()) CheckHealth(*config, healthNode, !segmentsNode.HasProblems());
        asset.config = std::move(config);
    }

private:
    // What the later checks need to know of a kind's own fields.
    struct KindFacts {
        AssetNode node;
        bool bodyPartsRead;
        bool healthRead;
    };

    void ReadKinds(const AssetNode& list) {
        std::vector<AssetNode> entries = list.Elements();
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const AssetNode& entry = entries[i];
            entry.ExpectObject({"name", "serpentBodyTemplate", "numberOfBodyParts", "distanceBetweenBodyParts",
                                "hasHealth", "healthMultiplier", "defence"});
            AssetNode nameNode = entry.Field("name");
            std::string name = nameNode.Name();
            for (std::size_t earlier = 0; earlier < asset.kinds.size(); ++earlier)
                if (!nameNode.HasProblems() && asset.kinds[earlier]->Name() == name)
                    nameNode.Report("\"" + name + "\" is already the name of " + entries[earlier].Path());
            everyKindNamed = everyKindNamed && !nameNode.HasProblems();
            AssetNode bodyParts = entry.Field("numberOfBodyParts");
            AssetNode hasHealth = entry.Field("hasHealth");
            AssetNode multiplier = entry.Field("healthMultiplier");
            auto kind = std::make_shared<SegmentConfig>();
            kind->SetName(name)
                .SetSerpentBodyTemplate(ReadTemplate(entry.Field("serpentBodyTemplate"), templates))
                .SetNumberOfBodyParts(bodyParts.Int(1, MAX_BODY_PARTS))
                .SetDistanceBetweenBodyParts(entry.Field("distanceBetweenBodyParts").PositiveFloat(MAX_DISTANCE))
                .SetHasHealth(hasHealth.Bool())
                .SetHealthMultiplier(multiplier.PositiveFloat(MAX_HEALTH_MULTIPLIER))
                .SetSegmentDamageStrategy(ReadDefence(entry.Field("defence")));
            facts.push_back({entry, !bodyParts.HasProblems(), !hasHealth.HasProblems() && !multiplier.HasProblems()});
            asset.kinds.push_back(std::move(kind));
        }
    }

    std::shared_ptr<SegmentConfig> KindNamed(const AssetNode& reference) const {
        const std::string name = reference.String();
        for (const auto& kind : asset.kinds)
            if (kind->Name() == name) return kind;
        // A kind without a usable name may be the one meant, and is reported itself.
        if (everyKindNamed) reference.Report("no segment kind is named \"" + name + "\"");
        return nullptr;
    }

    std::shared_ptr<SegmentConfig> DestroyableKindNamed(const AssetNode& reference) {
        std::shared_ptr<SegmentConfig> kind = KindNamed(reference);
        if (kind == nullptr) return nullptr;
        const KindFacts& known = FactsOf(*kind);
        // Only a segment with health can be destroyed, and the stage is won when all of them are.
        if (known.healthRead && !kind->HasHealth())
            reference.Report("\"" + kind->Name() + "\" has no health, so its segments could never be destroyed and the stage never won");
        destroyable.push_back(kind);
        return kind;
    }

    const KindFacts& FactsOf(const SegmentConfig& kind) const {
        for (std::size_t i = 0; i < asset.kinds.size(); ++i)
            if (asset.kinds[i].get() == &kind) return facts[i];
        return facts.front();  // every kind handed out is one of the asset's
    }

    // Every frame places every body part, so the longest serpent the stages can spawn must fit.
    void CheckLength(const SerpentConfig& config, const AssetNode& segmentsNode) const {
        if (!config.HeadConfig || !config.TailConfig || !FactsOf(*config.HeadConfig).bodyPartsRead ||
            !FactsOf(*config.TailConfig).bodyPartsRead)
            return;
        int largest = 0;
        for (const auto& kind : destroyable) {
            if (!FactsOf(*kind).bodyPartsRead) return;
            largest = std::max(largest, kind->NumberOfBodyParts());
        }
        if (largest == 0) return;
        const std::int64_t total = static_cast<std::int64_t>(config.HeadConfig->NumberOfBodyParts()) +
                                   config.TailConfig->NumberOfBodyParts() +
                                   static_cast<std::int64_t>(config.NumberOfSegments) * largest;
        if (total > MAX_SERPENT_BODY_PARTS)
            segmentsNode.Report("makes a serpent of up to " + std::to_string(total) + " body parts (head " +
                                std::to_string(config.HeadConfig->NumberOfBodyParts()) + ", tail " +
                                std::to_string(config.TailConfig->NumberOfBodyParts()) + ", " +
                                std::to_string(config.NumberOfSegments) + " segments of up to " + std::to_string(largest) +
                                "); a frame places at most " + std::to_string(MAX_SERPENT_BODY_PARTS));
    }

    // The totals of every stage the line is checked to, then (when the number of segments is known) the
    // segments' shares of them: the weakest at stage 1, where the total is smallest, and the strongest at
    // the last stage, where it is largest.
    void CheckHealth(const SerpentConfig& config, const AssetNode& healthNode, bool segmentsRead) const {
        const HealthStrategy& line = *config.HealthStrategy;
        const int last = LastCheckedStage(line);
        for (int stage = 1; stage <= last; ++stage) {
            const double total = WideTotal(line, stage);
            if (total < 1.0 || total >= static_cast<double>(MAX_HEALTH) + 1.0) {
                healthNode.Report("stage " + std::to_string(stage) + " would have a total health of " + Whole(total) +
                                  "; every stage from 1 to " + std::to_string(last) + " needs one from 1 to " +
                                  std::to_string(MAX_HEALTH));
                return;
            }
        }
        if (!segmentsRead) return;
        const int segments = config.NumberOfSegments;
        const std::vector<float> first = Shares(line, 1, segments);
        if (!first.empty() && static_cast<std::int64_t>(*std::min_element(first.begin(), first.end())) < 1) {
            // The weakest share is the total over the sum of the weights: start from that sum and step to
            // the first total whose share, in the spawn's own arithmetic, reaches 1.
            const float weakestPerHealth = Shares(HealthLinearStrategy(1, 0), 1, segments).front();
            int needed = std::max(1, static_cast<int>(1.0f / weakestPerHealth) - 1);
            while (static_cast<std::int64_t>(Shares(HealthLinearStrategy(needed, 0), 1, segments).front()) < 1) ++needed;
            healthNode.Report("stage 1's total health of " + std::to_string(line.GetHealthByStage(1)) + " leaves the weakest of the " +
                              std::to_string(segments) + " segments less than 1 health; it needs a total of at least " +
                              std::to_string(needed));
        }
        const std::vector<float> lastShares = Shares(line, last, segments);
        if (lastShares.empty()) return;
        const double strongest = *std::max_element(lastShares.begin(), lastShares.end());
        for (std::size_t i = 0; i < asset.kinds.size(); ++i) {
            const SegmentConfig& kind = *asset.kinds[i];
            if (!facts[i].healthRead || !kind.HasHealth()) continue;
            const double health = std::trunc(static_cast<double>(kind.HealthMultiplier()) * strongest);
            if (health > static_cast<double>(MAX_HEALTH))
                facts[i].node.Field("healthMultiplier")
                    .Report("gives the strongest segment of stage " + std::to_string(last) + " " + Whole(health) +
                            " health, more than " + std::to_string(MAX_HEALTH));
        }
    }

    SerpentAsset& asset;
    const SerpentTemplates& templates;
    std::vector<KindFacts> facts;
    bool everyKindNamed = true;
    // The base kind and the special kinds, as referenced.
    std::vector<std::shared_ptr<SegmentConfig>> destroyable;
};

SerpentAsset SerpentAsset::Load(const std::filesystem::path& file, const SerpentTemplates& templates) {
    AssetProblems problems;
    SerpentAsset loaded;
    problems.Collect([&] {
        AssetFile asset(file, problems);
        Reader(loaded, templates).Read(asset.Root());
    });
    problems.ThrowIfAny();
    return loaded;
}

}  // namespace Tarvix::App
