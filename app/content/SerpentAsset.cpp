#include "app/content/SerpentAsset.h"

#include <sstream>

#include "app/content/AssetFile.h"
#include "app/content/AssetNode.h"
#include "tarvix/Serpent/Model/HealthCalculatedLinearStrategy.h"
#include "tarvix/Serpent/Model/HealthLinearStrategy.h"
#include "tarvix/Serpent/Model/SegmentDamageReductionStrategy.h"
#include "tarvix/Serpent/Model/SegmentDodgeStrategy.h"
#include "tarvix/Serpent/Model/SegmentRenerationStrategy.h"
#include "tarvix/Serpent/Model/SegmentShieldStrategy.h"

namespace Tarvix::App {

using namespace Tarvix::Serpent::Model;

namespace {

std::string Number(float value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// The defence of a kind, or null for a kind without one.
std::shared_ptr<const SegmentDamageStrategy> ReadDefence(const AssetNode& node) {
    if (node.IsNull()) return nullptr;
    const std::string kind = node.Field("kind").String();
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
        defence->maxShieldPercentage = node.Field("maxShieldPercentage").Float(0.0);
        defence->shieldRegenerationRate = node.Field("shieldRegenerationRate").Float(0.0);
        defence->shieldColor = node.Field("shieldColor").Colour();
        return defence;
    }
    node.Field("kind").Fail("unknown defence \"" + kind + "\" (known: reduction, dodge, regeneration, shield)");
}

// The serpent's total health per stage; it never falls as the stages go up.
std::shared_ptr<const HealthStrategy> ReadHealthStrategy(const AssetNode& node) {
    const std::string kind = node.Field("kind").String();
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
        strategy->InitialHealth = node.Field("initialHealth").Float(1.0);
        AssetNode last = node.Field("lastLevelHealth");
        strategy->LastLevelHealth = last.Float(1.0);
        if (strategy->LastLevelHealth < strategy->InitialHealth)
            last.Fail("must be at least initialHealth (" + Number(strategy->InitialHealth) + "), not " + last.Text());
        // The line runs from stage 1 to maxStage, so it needs a second stage to run to.
        strategy->MaxStage = node.Field("maxStage").Int(2);
        return strategy;
    }
    node.Field("kind").Fail("unknown health strategy \"" + kind + "\" (known: linear, calculatedLinear)");
}

engine::core::GameObject* ReadTemplate(const AssetNode& node, const SerpentTemplates& templates) {
    const std::string name = node.String();
    if (name == SerpentAsset::TEMPLATE_BODY_PART) return templates.bodyPart.get();
    if (name == SerpentAsset::TEMPLATE_HEAD) return templates.head.get();
    if (name == SerpentAsset::TEMPLATE_TAIL) return templates.tail.get();
    node.Fail("unknown template \"" + name + "\" (known: bodyPart, head, tail)");
}

}  // namespace

void SerpentAsset::ReadKinds(const AssetNode& list, const SerpentTemplates& templates) {
    std::vector<AssetNode> entries = list.Elements();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const AssetNode& entry = entries[i];
        entry.ExpectObject({"name", "serpentBodyTemplate", "numberOfBodyParts", "distanceBetweenBodyParts", "hasHealth",
                            "healthMultiplier", "defence"});
        AssetNode nameNode = entry.Field("name");
        std::string name = nameNode.Name();
        for (std::size_t earlier = 0; earlier < kinds.size(); ++earlier)
            if (kinds[earlier]->Name() == name)
                nameNode.Fail("\"" + name + "\" is already the name of " + entries[earlier].Path());
        auto kind = std::make_shared<SegmentConfig>();
        kind->SetName(name)
            .SetSerpentBodyTemplate(ReadTemplate(entry.Field("serpentBodyTemplate"), templates))
            .SetNumberOfBodyParts(entry.Field("numberOfBodyParts").Int(1, MAX_BODY_PARTS))
            .SetDistanceBetweenBodyParts(entry.Field("distanceBetweenBodyParts").PositiveFloat())
            .SetHasHealth(entry.Field("hasHealth").Bool())
            .SetHealthMultiplier(entry.Field("healthMultiplier").PositiveFloat())
            .SetSegmentDamageStrategy(ReadDefence(entry.Field("defence")));
        kinds.push_back(std::move(kind));
    }
}

std::shared_ptr<SegmentConfig> SerpentAsset::KindNamed(const AssetNode& reference) const {
    const std::string name = reference.String();
    for (const auto& kind : kinds)
        if (kind->Name() == name) return kind;
    reference.Fail("no segment kind is named \"" + name + "\"");
}

SerpentAsset SerpentAsset::Load(const std::filesystem::path& file, const SerpentTemplates& templates) {
    AssetFile asset(file);
    AssetNode root = asset.Root();
    root.ExpectObject({"numberOfSegments", "specialSegmentLimitByType", "distanceBetweenBodyParts", "minSpeed",
                       "maxSpeed", "healthStrategy", "headConfig", "tailConfig", "baseSegmentConfig",
                       "segmentConfigsPerStage", "segments"});

    SerpentAsset loaded;
    loaded.ReadKinds(root.Field("segments"), templates);

    auto config = std::make_shared<SerpentConfig>();
    config->NumberOfSegments = root.Field("numberOfSegments").Int(1, MAX_SEGMENTS);
    config->SpecialSegmentLimitByType = root.Field("specialSegmentLimitByType").Int(0, MAX_SEGMENTS);
    config->DistanceBetweenBodyParts = root.Field("distanceBetweenBodyParts").PositiveFloat();
    config->MinSpeed = root.Field("minSpeed").Float(0.0);
    AssetNode maxSpeed = root.Field("maxSpeed");
    config->MaxSpeed = maxSpeed.Float(0.0);
    // Every destroyed segment speeds the serpent up, never down.
    if (config->MaxSpeed < config->MinSpeed)
        maxSpeed.Fail("must be at least minSpeed (" + Number(config->MinSpeed) + "), not " + maxSpeed.Text());
    config->HealthStrategy = ReadHealthStrategy(root.Field("healthStrategy"));
    config->HeadConfig = loaded.KindNamed(root.Field("headConfig"));
    config->TailConfig = loaded.KindNamed(root.Field("tailConfig"));
    config->BaseSegmentConfig = loaded.KindNamed(root.Field("baseSegmentConfig"));
    for (const AssetNode& entry : root.Field("segmentConfigsPerStage").Elements()) {
        entry.ExpectObject({"segmentConfig", "stageToUnlock"});
        SegmentConfigPerStage special;
        special.SegmentConfig = loaded.KindNamed(entry.Field("segmentConfig"));
        special.StageToUnlock = entry.Field("stageToUnlock").Int(1);
        config->SegmentConfigsPerStage.push_back(special);
    }
    loaded.config = std::move(config);
    return loaded;
}

}  // namespace Tarvix::App
