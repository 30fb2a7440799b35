/*
 * Tests the loading of the serpent's configuration from JSON. One test loads the shipped asset
 * through SerpentContent and holds the result against the raw JSON of the same file. The others
 * write a small asset, or deliberately broken text, to a temporary file and load it through
 * SerpentAsset, which turns template names into the objects held in `templates`. Tests of bad
 * input compare the complete message, including the file name, so a change to the loader's limits
 * or wording has to be repeated in the tables here.
 */
#include "app/content/SerpentAsset.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/content/AssetsFolder.h"
#include "app/content/ContentError.h"
#include "app/content/SerpentContent.h"
#include "engine/core/World.h"
#include "tarvix/Serpent/Model/HealthCalculatedLinearStrategy.h"
#include "tarvix/Serpent/Model/HealthLinearStrategy.h"
#include "tarvix/Serpent/Model/SegmentDamageReductionStrategy.h"
#include "tarvix/Serpent/Model/SegmentDodgeStrategy.h"
#include "tarvix/Serpent/Model/SegmentRenerationStrategy.h"
#include "tarvix/Serpent/Model/SegmentShieldStrategy.h"
#include "tests/app/content/ScopedAssetsFolder.h"
#include "tests/engine/platform/TempFolder.h"

namespace Tarvix::App::Test {
namespace {

using nlohmann::json;
using namespace Tarvix::Serpent::Model;

// Compares without a tolerance. That holds because the loaded channels and the expected literals
// are rounded to the same values, even for a number such as 0.1 that has no exact binary form.
void ExpectColour(const engine::math::Color& actual, const engine::math::Color& expected, const std::string& what) {
    EXPECT_EQ(actual.r, expected.r) << what;
    EXPECT_EQ(actual.g, expected.g) << what;
    EXPECT_EQ(actual.b, expected.b) << what;
    EXPECT_EQ(actual.a, expected.a) << what;
}

// Gives the kind's defence as the concrete type T, so that a test can read its settings. The
// reference points into an object the kind holds, so the kind must outlive it.
template <typename T>
const T& DefenceOf(const SegmentConfig& kind) {
    // The cast gives null both for a defence of another type and for a kind without one, so both
    // end in the exception below. It throws because a reference has to be returned and there is
    // nothing to refer to; the framework then reports the test as failed.
    const T* defence = dynamic_cast<const T*>(kind.SegmentDamageStrategy().get());
    if (defence == nullptr) throw std::runtime_error(kind.Name() + " has another defence");
    return *defence;
}

class SerpentAssetTest : public testing::Test {
protected:
    // The order of these members matters: the templates are built in `world` and the path from
    // `folder`, and members are initialised from top to bottom.
    engine::core::World world;
    SerpentTemplates templates = SerpentTemplates::Build(world);
    engine::platform::test::TempFolder folder;
    std::filesystem::path file = folder / "serpent.json";

    // Replaces what the file held. The unnamed stream closes at the end of the statement, so a
    // Load that follows reads the full text. Binary mode leaves line ends as written.
    void Write(const std::string& text) const { std::ofstream(file, std::ios::binary) << text; }
    SerpentAsset Load() const { return SerpentAsset::Load(file, templates); }

    // The message loading `file` fails with, or "loaded" when it does not.
    std::string LoadError() const {
        // Returns the message with the file name still in front, so the tests put `file.string() +
        // ": "` before what they expect. An exception of another type is not caught and fails the
        // test.
        try {
            Load();
        } catch (const ContentError& error) {
            return error.what();
        }
        return "loaded";
    }

    // A small asset that loads: a head, a tail, a base kind and one special kind that dodges.
    static json SmallAsset() {
        // Gives all kinds the same numbers; they differ only in name, template and defence. A null
        // defence is written out as null, which means the kind has none, whereas leaving the field
        // out is an error.
        auto kind = [](const char* name, const char* bodyTemplate, json defence) {
            return json{{"name", name},          {"serpentBodyTemplate", bodyTemplate}, {"numberOfBodyParts", 2},
                        {"distanceBetweenBodyParts", 0.75}, {"hasHealth", true},    {"healthMultiplier", 1.5},
                        {"defence", defence}};
        };
        // The tests rely on the positions in "segments": H is 0, T is 1, B is 2 and S is 3, and
        // the paths in the expected messages count the same way. Numbers such as 1.25 and 0.75
        // have exact float forms. json::array is spelled out so that nested braces cannot be taken
        // for an object.
        return json{
            {"numberOfSegments", 3},
            {"specialSegmentLimitByType", 1},
            {"distanceBetweenBodyParts", 1.25},
            {"minSpeed", 1.0},
            {"maxSpeed", 2.0},
            {"healthStrategy", {{"kind", "linear"}, {"startValue", 100}, {"increment", 10}}},
            {"headConfig", "H"},
            {"tailConfig", "T"},
            {"baseSegmentConfig", "B"},
            {"segmentConfigsPerStage", json::array({{{"segmentConfig", "S"}, {"stageToUnlock", 2}}})},
            {"segments", json::array({kind("H", "head", nullptr), kind("T", "tail", nullptr), kind("B", "bodyPart", nullptr),
                                      kind("S", "bodyPart",
                                           {{"kind", "dodge"}, {"dodgeChance", 0.25}, {"dodgeColor", {1.0, 0.0, 0.0, 1.0}}})})},
        };
    }
};

// The shipped asset gives the serpent the game is built on: head, tail, base kind and one special kind per
// defence, in the order the kinds are looked up by, unlocked one stage after another; every setting is the
// file's own (the tuning lives in the file, so the file is what the loaded serpent is held to).
TEST_F(SerpentAssetTest, TheShippedAssetGivesTheGamesSerpent) {
    // Stays in place for the whole test, since Create is given no path of its own.
    ScopedAssetsFolder shipped(AssetsFolder::Default().string());
    SerpentContent::Kinds kinds;
    std::shared_ptr<SerpentConfig> config = SerpentContent::Create(templates, &kinds);
    // The same file read a second time as plain JSON, to compare against. The name hides the
    // fixture's `file`, which is the path of the temporary file.
    const json file = json::parse(std::ifstream(AssetsFolder::Default() / SerpentContent::ASSET_FILE));

    // Here and below, get<float> narrows the JSON number to float before comparing, because the
    // configuration holds floats and the unrounded double could differ from them.
    EXPECT_EQ(config->NumberOfSegments, file["numberOfSegments"].get<int>());
    EXPECT_EQ(config->SpecialSegmentLimitByType, file["specialSegmentLimitByType"].get<int>());
    EXPECT_EQ(config->DistanceBetweenBodyParts, file["distanceBetweenBodyParts"].get<float>());
    EXPECT_EQ(config->MinSpeed, file["minSpeed"].get<float>());
    EXPECT_EQ(config->MaxSpeed, file["maxSpeed"].get<float>());
    // Stricter than the loader, which accepts a maxSpeed equal to minSpeed: the shipped serpent
    // has to have a real range of speeds.
    EXPECT_LT(config->MinSpeed, config->MaxSpeed) << "the serpent speeds up as it loses segments";
    // Stops the test here, since the next check dereferences the strategy.
    ASSERT_NE(config->HealthStrategy, nullptr);
    // Strictly less, so health that stays the same from stage 1 to stage 2 fails.
    EXPECT_LT(config->HealthStrategy->GetHealthByStage(1), config->HealthStrategy->GetHealthByStage(2))
        << "a later stage's serpent is stronger";

    // The file's entry of the kind with that name.
    auto entryOf = [&file](const std::string& name) {
        for (const json& entry : file["segments"])
            if (entry["name"] == name) return entry;
        // Records the failure without stopping. The empty object returned next lets the caller
        // carry on, and its lookups then fall back to their defaults.
        ADD_FAILURE() << "no kind " << name << " in the file";
        return json::object();
    };
    // What the test itself fixes about a kind: its name, template, whether it has health and which
    // defence it has. The numbers are not listed here because they are taken from the file.
    struct ExpectedKind {
        const char* name;
        engine::core::GameObject* bodyTemplate;
        bool hasHealth;
        const char* defence;
    };
    // Checks one loaded kind against both sources: the fixed expectations in `e` and the file's
    // entry of the same name.
    auto expectKind = [&entryOf](const SegmentConfig& kind, const ExpectedKind& e) {
        const json entry = entryOf(e.name);
        EXPECT_EQ(kind.Name(), e.name);
        EXPECT_EQ(kind.SerpentBodyTemplate(), e.bodyTemplate) << e.name;
        // The default of -1 lies outside what the loader accepts for this field, so a member
        // absent from the entry fails the comparison instead of matching by chance. The distance
        // and the health multiplier below use -1 in the same way.
        EXPECT_EQ(kind.NumberOfBodyParts(), entry.value("numberOfBodyParts", -1)) << e.name;
        EXPECT_EQ(kind.DistanceBetweenBodyParts(), entry.value("distanceBetweenBodyParts", -1.0f)) << e.name;
        EXPECT_EQ(kind.HasHealth(), e.hasHealth) << e.name;
        EXPECT_EQ(kind.HealthMultiplier(), entry.value("healthMultiplier", -1.0f)) << e.name;
        EXPECT_EQ(SerpentContent::DefenceName(kind), e.defence) << e.name;
    };
    // Checked with ASSERT because the next lines dereference all three.
    ASSERT_TRUE(config->HeadConfig && config->TailConfig && config->BaseSegmentConfig);
    expectKind(*config->HeadConfig, {"Head", templates.head.get(), false, "none"});
    expectKind(*config->TailConfig, {"Tail", templates.tail.get(), false, "none"});
    expectKind(*config->BaseSegmentConfig, {"Base", templates.bodyPart.get(), true, "none"});

    // The order is part of the test: the loop below matches this list by index with the
    // configuration, and the checks after it expect reduction, dodge, regeneration and shield at 0
    // to 3.
    const ExpectedKind specials[] = {
        {"Armoured", templates.bodyPart.get(), true, "reduction"},
        {"Evasive", templates.bodyPart.get(), true, "dodge"},
        {"Regenerating", templates.bodyPart.get(), true, "regeneration"},
        {"Shielded", templates.bodyPart.get(), true, "shield"},
    };
    // Has to stop the test on a mismatch, because the loop and the checks after it index the
    // configuration by positions in `specials`.
    ASSERT_EQ(config->SegmentConfigsPerStage.size(), std::size(specials));
    // Starting from 1 means the first special kind may unlock at stage 2 at the earliest. Each
    // later one must unlock after the one before: 2, 3, 5 would pass, and 2, 2 would fail.
    int previousUnlock = 1;
    for (std::size_t i = 0; i < std::size(specials); ++i) {
        ASSERT_TRUE(config->SegmentConfigsPerStage[i].SegmentConfig) << i;
        expectKind(*config->SegmentConfigsPerStage[i].SegmentConfig, specials[i]);
        const int unlock = config->SegmentConfigsPerStage[i].StageToUnlock;
        EXPECT_EQ(unlock, file["segmentConfigsPerStage"][i]["stageToUnlock"].get<int>()) << i;
        EXPECT_GT(unlock, previousUnlock) << specials[i].name << " comes a stage after the one before it";
        previousUnlock = unlock;
    }

    // The strengths and chances are compared with the file, so tuning them needs no change here.
    // The three colours are literals in the test, so changing one in the file means changing it
    // here too.
    const json armoured = entryOf("Armoured")["defence"];
    const auto& reduction = DefenceOf<SegmentDamageReductionStrategy>(*config->SegmentConfigsPerStage[0].SegmentConfig);
    EXPECT_EQ(reduction.damageReduction, armoured["damageReduction"].get<float>());
    const json evasive = entryOf("Evasive")["defence"];
    const auto& dodge = DefenceOf<SegmentDodgeStrategy>(*config->SegmentConfigsPerStage[1].SegmentConfig);
    EXPECT_EQ(dodge.dodgeChance, evasive["dodgeChance"].get<float>());
    ExpectColour(dodge.dodgeColor, {0.5f, 0.5f, 0.5f, 1.0f}, "dodgeColor");
    const json regenerating = entryOf("Regenerating")["defence"];
    const auto& regeneration = DefenceOf<SegmentRenerationStrategy>(*config->SegmentConfigsPerStage[2].SegmentConfig);
    EXPECT_EQ(regeneration.regenerationChance, regenerating["regenerationChance"].get<float>());
    EXPECT_EQ(regeneration.regenerationRate, regenerating["regenerationRate"].get<float>());
    ExpectColour(regeneration.regenerationColor, {0.0f, 1.0f, 0.0f, 1.0f}, "regenerationColor");
    const json shielded = entryOf("Shielded")["defence"];
    const auto& shield = DefenceOf<SegmentShieldStrategy>(*config->SegmentConfigsPerStage[3].SegmentConfig);
    EXPECT_EQ(shield.maxShieldPercentage, shielded["maxShieldPercentage"].get<float>());
    EXPECT_EQ(shield.shieldRegenerationRate, shielded["shieldRegenerationRate"].get<float>());
    ExpectColour(shield.shieldColor, {0.0f, 0.0f, 1.0f, 1.0f}, "shieldColor");

    // The kinds handed out are the configuration's own.
    EXPECT_EQ(kinds.head, config->HeadConfig);
    EXPECT_EQ(kinds.tail, config->TailConfig);
    EXPECT_EQ(kinds.base, config->BaseSegmentConfig);
    // These compare pointers, so a separate kind with equal settings would not pass. The indices
    // follow the order of `specials`.
    EXPECT_EQ(kinds.reduction, config->SegmentConfigsPerStage[0].SegmentConfig);
    EXPECT_EQ(kinds.dodge, config->SegmentConfigsPerStage[1].SegmentConfig);
    EXPECT_EQ(kinds.regeneration, config->SegmentConfigsPerStage[2].SegmentConfig);
    EXPECT_EQ(kinds.shield, config->SegmentConfigsPerStage[3].SegmentConfig);
}

TEST_F(SerpentAssetTest, ReadsEverySettingOfASmallAsset) {
    Write(SmallAsset().dump());
    SerpentAsset asset = Load();
    // Refers to a configuration reached through `asset`, which is why the asset has a name and
    // lives to the end of the test.
    const SerpentConfig& config = *asset.Config();
    EXPECT_EQ(config.NumberOfSegments, 3);
    EXPECT_EQ(config.SpecialSegmentLimitByType, 1);
    EXPECT_EQ(config.DistanceBetweenBodyParts, 1.25f);
    EXPECT_EQ(config.MinSpeed, 1.0f);
    EXPECT_EQ(config.MaxSpeed, 2.0f);
    // The asset says "linear", so the strategy must be of exactly this family; the cast gives null
    // for an unrelated type, and the ASSERT stops the test before the fields are read.
    auto* health = dynamic_cast<const HealthLinearStrategy*>(config.HealthStrategy.get());
    ASSERT_NE(health, nullptr);
    EXPECT_EQ(health->StartValue, 100);
    EXPECT_EQ(health->Increment, 10);

    // Kinds keeps the order of the file's "segments", and the names in headConfig, tailConfig,
    // baseSegmentConfig and the stage list must lead to those same objects, not to copies. The
    // size is asserted first because the indices depend on it.
    ASSERT_EQ(asset.Kinds().size(), 4u);
    EXPECT_EQ(config.HeadConfig, asset.Kinds()[0]);
    EXPECT_EQ(config.TailConfig, asset.Kinds()[1]);
    EXPECT_EQ(config.BaseSegmentConfig, asset.Kinds()[2]);
    ASSERT_EQ(config.SegmentConfigsPerStage.size(), 1u);
    EXPECT_EQ(config.SegmentConfigsPerStage[0].SegmentConfig, asset.Kinds()[3]);
    EXPECT_EQ(config.SegmentConfigsPerStage[0].StageToUnlock, 2);
    const SegmentConfig& special = *asset.Kinds()[3];
    EXPECT_EQ(special.Name(), "S");
    // The text "bodyPart" in the asset has become the template object itself.
    EXPECT_EQ(special.SerpentBodyTemplate(), templates.bodyPart.get());
    EXPECT_EQ(special.NumberOfBodyParts(), 2);
    EXPECT_EQ(special.DistanceBetweenBodyParts(), 0.75f);
    EXPECT_TRUE(special.HasHealth());
    EXPECT_EQ(special.HealthMultiplier(), 1.5f);
    EXPECT_EQ(DefenceOf<SegmentDodgeStrategy>(special).dodgeChance, 0.25f);
    ExpectColour(DefenceOf<SegmentDodgeStrategy>(special).dodgeColor, {1.0f, 0.0f, 0.0f, 1.0f}, "dodgeColor");
    // Kind 2 is the base kind, written with a null defence, so it must end up without a strategy.
    EXPECT_FALSE(asset.Kinds()[2]->HasSegmentDamageStrategy());
}

// Every defence setting is read from the asset, not left at its construction default.
TEST_F(SerpentAssetTest, ReadsEveryDefenceSetting) {
    // Pairs a defence as JSON with a check of the kind loaded from it.
    struct Case {
        json defence;
        std::function<void(const SegmentConfig&)> check;
    };
    // The values also show what the loader lets through: a maxShieldPercentage of 2.5, so that
    // setting may exceed 1, a shieldRegenerationRate of exactly 0, and colour channels written as
    // whole numbers such as 1.
    const Case cases[] = {
        {{{"kind", "reduction"}, {"damageReduction", 0.2}},
         [](const SegmentConfig& k) { EXPECT_EQ(DefenceOf<SegmentDamageReductionStrategy>(k).damageReduction, 0.2f); }},
        {{{"kind", "dodge"}, {"dodgeChance", 0.75}, {"dodgeColor", {0.1, 0.2, 0.3, 0.4}}},
         [](const SegmentConfig& k) {
             EXPECT_EQ(DefenceOf<SegmentDodgeStrategy>(k).dodgeChance, 0.75f);
             ExpectColour(DefenceOf<SegmentDodgeStrategy>(k).dodgeColor, {0.1f, 0.2f, 0.3f, 0.4f}, "dodgeColor");
         }},
        {{{"kind", "regeneration"}, {"regenerationChance", 0.6}, {"regenerationRate", 0.2}, {"regenerationColor", {1, 1, 0, 0.5}}},
         [](const SegmentConfig& k) {
             const auto& d = DefenceOf<SegmentRenerationStrategy>(k);
             EXPECT_EQ(d.regenerationChance, 0.6f);
             EXPECT_EQ(d.regenerationRate, 0.2f);
             ExpectColour(d.regenerationColor, {1.0f, 1.0f, 0.0f, 0.5f}, "regenerationColor");
         }},
        {{{"kind", "shield"}, {"maxShieldPercentage", 2.5}, {"shieldRegenerationRate", 0.0}, {"shieldColor", {0, 0.5, 0.5, 1}}},
         [](const SegmentConfig& k) {
             const auto& d = DefenceOf<SegmentShieldStrategy>(k);
             EXPECT_EQ(d.maxShieldPercentage, 2.5f);
             EXPECT_EQ(d.shieldRegenerationRate, 0.0f);
             ExpectColour(d.shieldColor, {0.0f, 0.5f, 0.5f, 1.0f}, "shieldColor");
         }},
    };
    for (const Case& c : cases) {
        // Adds the defence's JSON to failures inside this pass of the loop, which otherwise would
        // not show which case they belong to.
        SCOPED_TRACE(c.defence.dump());
        json asset = SmallAsset();
        // Puts the defence on S, the special kind. The whole object is replaced, since fields left
        // over from the dodge would be refused as unknown.
        asset["segments"][3]["defence"] = c.defence;
        Write(asset.dump());
        // The loaded asset is a temporary that lives until the end of this statement, so the kind
        // is still valid while the check runs.
        c.check(*Load().Kinds()[3]);
    }
}

TEST_F(SerpentAssetTest, ReadsTheCalculatedHealthLine) {
    json asset = SmallAsset();
    // Replaces the whole strategy, because startValue and increment belong to the linear one and
    // unknown fields are errors. The 500.5 shows that a fraction is kept, and 2000 that a whole
    // number is accepted where a float is stored.
    asset["healthStrategy"] = {{"kind", "calculatedLinear"}, {"initialHealth", 500.5}, {"lastLevelHealth", 2000}, {"maxStage", 50}};
    Write(asset.dump());
    SerpentAsset loaded = Load();
    auto* health = dynamic_cast<const HealthCalculatedLinearStrategy*>(loaded.Config()->HealthStrategy.get());
    ASSERT_NE(health, nullptr);
    EXPECT_EQ(health->InitialHealth, 500.5f);
    EXPECT_EQ(health->LastLevelHealth, 2000.0f);
    EXPECT_EQ(health->MaxStage, 50);
}

// Each broken field stops the load with the file, the field's path and what is wrong.
TEST_F(SerpentAssetTest, ABrokenFieldIsNamedWithWhatIsWrong) {
    // One edit that breaks the small asset, with the message it must lead to.
    struct Case {
        std::function<void(json&)> edit;
        std::string message;  // after "<file>: "
    };
    // A valid strategy of the other kind. Three cases copy it into the asset and then break one of
    // its fields; they capture it by reference, which is fine because it lives as long as the
    // table.
    const json calculated = {{"kind", "calculatedLinear"}, {"initialHealth", 1000}, {"lastLevelHealth", 5000}, {"maxStage", 10}};
    // Several cases sit right at a limit: 0 and 501 are the nearest whole numbers outside 1 to
    // 500. The value 18446744073709551615 is the largest unsigned 64-bit number and must be
    // reported as itself, not wrapped to -1. The distance 1e39 is too large for a float, so the
    // message shows it was judged before being narrowed. A misspelt field is added beside the
    // correct one, so only "unknown field" is expected. In the last case the root itself is wrong,
    // so the message has no field path.
    const Case cases[] = {
        {[](json& a) { a.erase("numberOfSegments"); }, "numberOfSegments: is missing"},
        {[](json& a) { a["numberOfSegments"] = 0; }, "numberOfSegments: must be from 1 to 500, not 0"},
        {[](json& a) { a["numberOfSegments"] = 501; }, "numberOfSegments: must be from 1 to 500, not 501"},
        {[](json& a) { a["numberOfSegments"] = "3"; }, "numberOfSegments: must be a whole number, not a string"},
        {[](json& a) { a["numberOfSegments"] = 2.5; }, "numberOfSegments: must be a whole number, not 2.5"},
        {[](json& a) { a["numberOfSegments"] = 18446744073709551615u; },
         "numberOfSegments: must be from 1 to 500, not 18446744073709551615"},
        {[](json& a) { a["numberOfSegmnts"] = 3; }, "numberOfSegmnts: unknown field"},
        {[](json& a) { a["specialSegmentLimitByType"] = -1; }, "specialSegmentLimitByType: must be from 0 to 500, not -1"},
        {[](json& a) { a["distanceBetweenBodyParts"] = 0; }, "distanceBetweenBodyParts: must be greater than 0, not 0"},
        {[](json& a) { a["distanceBetweenBodyParts"] = 1e39; }, "distanceBetweenBodyParts: must be at most 100, not 1e+39"},
        {[](json& a) { a["distanceBetweenBodyParts"] = 100.5; }, "distanceBetweenBodyParts: must be at most 100, not 100.5"},
        {[](json& a) { a["minSpeed"] = -0.5; }, "minSpeed: must be from 0 to 100, not -0.5"},
        {[](json& a) { a["maxSpeed"] = 101; }, "maxSpeed: must be from 0 to 100, not 101"},
        {[](json& a) { a["maxSpeed"] = 0.5; }, "maxSpeed: must be at least minSpeed (1), not 0.5"},
        {[](json& a) { a["maxSpeed"] = nullptr; }, "maxSpeed: must be a number, not null"},
        {[](json& a) { a["healthStrategy"] = nullptr; }, "healthStrategy: must be an object, not null"},
        {[](json& a) { a["healthStrategy"]["kind"] = "quadratic"; },
         "healthStrategy.kind: unknown health strategy \"quadratic\" (known: linear, calculatedLinear)"},
        {[](json& a) { a["healthStrategy"].erase("increment"); }, "healthStrategy.increment: is missing"},
        {[](json& a) { a["healthStrategy"]["startValue"] = 0; }, "healthStrategy.startValue: must be at least 1, not 0"},
        {[](json& a) { a["healthStrategy"]["increment"] = -5; }, "healthStrategy.increment: must be at least 0, not -5"},
        {[](json& a) { a["healthStrategy"]["maxStage"] = 10; }, "healthStrategy.maxStage: unknown field"},
        {[&](json& a) { a["healthStrategy"] = calculated; a["healthStrategy"]["initialHealth"] = 0.5; },
         "healthStrategy.initialHealth: must be at least 1, not 0.5"},
        {[&](json& a) { a["healthStrategy"] = calculated; a["healthStrategy"]["lastLevelHealth"] = 500; },
         "healthStrategy.lastLevelHealth: must be at least initialHealth (1000), not 500"},
        {[&](json& a) { a["healthStrategy"] = calculated; a["healthStrategy"]["maxStage"] = 1; },
         "healthStrategy.maxStage: must be from 2 to 100000, not 1"},
        {[](json& a) { a["headConfig"] = "Hed"; }, "headConfig: no segment kind is named \"Hed\""},
        {[](json& a) { a["baseSegmentConfig"] = 2; }, "baseSegmentConfig: must be a string, not a number"},
        {[](json& a) { a["segmentConfigsPerStage"] = json::object(); }, "segmentConfigsPerStage: must be an array, not an object"},
        {[](json& a) { a["segmentConfigsPerStage"][0]["stageToUnlock"] = 0; },
         "segmentConfigsPerStage[0].stageToUnlock: must be at least 1, not 0"},
        {[](json& a) { a["segmentConfigsPerStage"][0]["segmentConfig"] = "X"; },
         "segmentConfigsPerStage[0].segmentConfig: no segment kind is named \"X\""},
        {[](json& a) { a["segments"][3]["name"] = "B"; }, "segments[3].name: \"B\" is already the name of segments[2]"},
        {[](json& a) { a["segments"][2]["name"] = ""; }, "segments[2].name: must not be empty"},
        {[](json& a) { a["segments"][2]["serpentBodyTemplate"] = "bodyPrt"; },
         "segments[2].serpentBodyTemplate: unknown template \"bodyPrt\" (known: bodyPart, head, tail)"},
        {[](json& a) { a["segments"][2]["numberOfBodyParts"] = 0; }, "segments[2].numberOfBodyParts: must be from 1 to 100, not 0"},
        {[](json& a) { a["segments"][2]["distanceBetweenBodyParts"] = -1; },
         "segments[2].distanceBetweenBodyParts: must be greater than 0, not -1"},
        {[](json& a) { a["segments"][2]["hasHealth"] = 1; }, "segments[2].hasHealth: must be true or false, not a number"},
        {[](json& a) { a["segments"][2]["healthMultiplier"] = 0; }, "segments[2].healthMultiplier: must be greater than 0, not 0"},
        {[](json& a) { a["segments"][2].erase("defence"); }, "segments[2].defence: is missing"},
        {[](json& a) { a["segments"][3]["defence"] = 5; }, "segments[3].defence: must be an object, not a number"},
        {[](json& a) { a["segments"][3]["defence"]["kind"] = "armour"; },
         "segments[3].defence.kind: unknown defence \"armour\" (known: reduction, dodge, regeneration, shield)"},
        {[](json& a) { a["segments"][3]["defence"]["dodgeChance"] = 1.5; },
         "segments[3].defence.dodgeChance: must be from 0 to 1, not 1.5"},
        {[](json& a) { a["segments"][3]["defence"]["dodgeColor"] = {1, 0, 0}; },
         "segments[3].defence.dodgeColor: must be [red, green, blue, alpha], each from 0 to 1"},
        {[](json& a) { a["segments"][3]["defence"]["dodgeColor"][1] = 2; },
         "segments[3].defence.dodgeColor[1]: must be from 0 to 1, not 2"},
        {[](json& a) { a["segments"][3]["defence"]["damageReduction"] = 0.5; }, "segments[3].defence.damageReduction: unknown field"},
        {[](json& a) { a["segments"][3]["defence"] = {{"kind", "reduction"}, {"damageReduction", 1.5}}; },
         "segments[3].defence.damageReduction: must be from 0 to 1, not 1.5"},
        {[](json& a) {
             // The complete defence is swapped so that -0.1 is its only fault; changing just the
             // kind would leave the dodge's fields behind and the new ones absent.
             a["segments"][3]["defence"] = {{"kind", "regeneration"}, {"regenerationChance", 0.5}, {"regenerationRate", -0.1},
                                            {"regenerationColor", {0, 1, 0, 1}}};
         },
         "segments[3].defence.regenerationRate: must be from 0 to 1, not -0.1"},
        {[](json& a) {
             // Again a full defence with one bad value, the rate of -1; the next case leaves out
             // the colour instead.
             a["segments"][3]["defence"] = {{"kind", "shield"}, {"maxShieldPercentage", 0.5}, {"shieldRegenerationRate", -1},
                                            {"shieldColor", {0, 0, 1, 1}}};
         },
         "segments[3].defence.shieldRegenerationRate: must be from 0 to 1, not -1"},
        {[](json& a) { a["segments"][3]["defence"] = {{"kind", "shield"}, {"maxShieldPercentage", 0.5}, {"shieldRegenerationRate", 0.1}}; },
         "segments[3].defence.shieldColor: is missing"},
        {[](json& a) { a = json::array(); }, "must be an object, not an array"},
    };
    for (const Case& c : cases) {
        // Starts from a fresh valid asset each time, so edits do not add up.
        json asset = SmallAsset();
        c.edit(asset);
        Write(asset.dump(2));
        // Full equality also means that nothing more is reported. Renaming segments[3] to "B"
        // leaves the stage list pointing at "S", which no longer exists, yet only the repeated
        // name may be named.
        EXPECT_EQ(LoadError(), file.string() + ": " + c.message);
    }
}

// A file that is not there, not a file or not JSON stops the load with the file and the reason.
TEST_F(SerpentAssetTest, AFileThatIsNotJsonIsNamed) {
    struct Case {
        std::string text;
        std::string message;  // after "<file>: "
    };
    const Case cases[] = {
        {"", "malformed JSON at line 1, column 1"},
        {"{\n  \"numberOfSegments\": 3,\n}", "malformed JSON at line 3, column 1"},
        {"{\"numberOfSegments\": 3", "malformed JSON at line 1, column 23"},
        {"{\"minSpeed\": 1e999}", "malformed JSON: number overflow parsing '1e999'"},
    };
    for (const Case& c : cases) {
        Write(c.text);
        EXPECT_EQ(LoadError(), file.string() + ": " + c.message) << c.text;
    }

    // Parsers keep the last of two same-named members; a designer's copy slip must not pass. Each one
    // is named, and what the kept member leads to says nothing more.
    std::string twice = SmallAsset().dump();
    // Inserts text behind the first place where `anchor` occurs. The ASSERT leaves only this
    // lambda, not the test, when the anchor is not found, and it must come first because the
    // insertion uses the position.
    auto insertAfter = [&twice](const std::string& anchor, const std::string& text) {
        ASSERT_NE(twice.find(anchor), std::string::npos) << anchor;
        twice.insert(twice.find(anchor) + anchor.size(), text);
    };
    // The anchor has no spaces because dump() without an indent writes none. A parser that keeps
    // the last member would name this kind "C", leaving baseSegmentConfig "B" without a match, and
    // that must not be reported as well.
    insertAfter("\"name\":\"B\"", ",\"name\":\"C\"");
    // The first brace opens the root object, so this minSpeed comes first and the asset's own
    // becomes the repeat.
    insertAfter("{", "\"minSpeed\":1.0,");
    Write(twice);
    // Both repeats are reported in one message, each on its own line with the file name in front.
    // They follow the order of the text: the JSON library writes keys sorted, so minSpeed comes
    // before segments.
    EXPECT_EQ(LoadError(), file.string() + ": minSpeed: is given twice\n" + file.string() + ": segments[2].name: is given twice");

    // The same path is used first with nothing there and then as a folder. The file has to go
    // first, since a folder cannot be created where a file exists.
    std::filesystem::remove(file);
    EXPECT_EQ(LoadError(), file.string() + ": no such file");
    std::filesystem::create_directory(file);
    EXPECT_EQ(LoadError(), file.string() + ": is a folder, not a file");
}

// The other tests compare the joined text; here the file, the field path and the reason must also
// be available one by one, without the ": " that joins them.
TEST_F(SerpentAssetTest, TheErrorKeepsItsPartsApart) {
    json asset = SmallAsset();
    // Index 1 is the tail kind, so the field path has to contain both the array index and the
    // member's name.
    asset["segments"][1]["numberOfBodyParts"] = -2;
    Write(asset.dump());
    try {
        Load();
        // Reached only when loading succeeds, which would otherwise let the test pass without
        // checking anything.
        FAIL() << "loaded";
    } catch (const ContentError& error) {
        EXPECT_EQ(error.file(), file.string());
        EXPECT_EQ(error.field(), "segments[1].numberOfBodyParts");
        EXPECT_EQ(error.reason(), "must be from 1 to 100, not -2");
    }
}

}  // namespace
}  // namespace Tarvix::App::Test
