/*
 * Damages temporary copies of the shipped assets and checks which problems the content code
 * reports. A BrokenCase carries edits and the lines they must lead to; BrokenAssets copies the
 * assets and applies the edits in SetUp, and its one test then compares the messages of
 * ContentCheck::Run with the expected lines, order included. The plain tests cover the unedited
 * assets, files that cannot be parsed, a sweep of odd values through single loaders, and the
 * refusal at game start. The shipped folder itself is only read.
 */
#include "app/content/ContentCheck.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/content/AssetsFolder.h"
#include "app/content/AttributesAsset.h"
#include "app/content/DamageTypesAsset.h"
#include "app/content/PaletteAsset.h"
#include "app/content/SerpentAsset.h"
#include "app/content/SkillAsset.h"
#include "app/content/UpgradesAsset.h"
#include "app/scenes/SerpentTemplates.h"
#include "app/game/GameApp.h"
#include "engine/core/World.h"
#include "tests/app/content/ScopedAssetsFolder.h"
#include "tests/engine/platform/TempFolder.h"

namespace Tarvix::App::Test {
namespace {

using nlohmann::json;

// Paths relative to an assets folder, so the same name serves for the shipped folder and for a
// copy. The expected lines below spell these paths out again, so a renamed file has to be changed
// in both places.
constexpr const char* SERPENT = "serpent/serpent.json";
constexpr const char* SLING = "skills/sling_stones.json";
constexpr const char* STRIKE = "skills/lightning_strike.json";
constexpr const char* SKILL_SET = "skills/skill_set.json";
constexpr const char* UPGRADES = "upgrades/upgrades.json";
constexpr const char* ATTRIBUTES = "attributes/attributes.json";
constexpr const char* AUDIO = "audio/audio.json";

// One change to one file of the copy.
struct Edit {
    const char* file;
    // Gets the parsed document and alters it in place. It works on values and not on text, so it
    // cannot produce malformed JSON or a field given twice; those need raw text, as in
    // FilesThatCannotBeReadAreNamedBesideTheOthers.
    std::function<void(json&)> change;
};

// A calculated health line from stage 1 to stage 999, which the health cases put in place of the shipped one.
json CalculatedHealth(double initialHealth, double lastLevelHealth) {
    // The stages between lie on a straight line. From 1000 to 3000000000, stage 715 gets 1000 +
    // 714/998 * 2999999000, about 2146292870, which still fits a signed 32-bit number; stage 716
    // gets 2149298881, the first above 2147483647 and so the one the overflow case names.
    return {{"kind", "calculatedLinear"}, {"initialHealth", initialHealth}, {"lastLevelHealth", lastLevelHealth}, {"maxStage", 999}};
}

// Lines are "<file>: ..." with the file relative to the copied folder.
struct BrokenCase {
    // Becomes the last part of the test's name, so it must be unique in CASES and hold nothing but
    // letters, digits and underscores, or GoogleTest rejects it.
    const char* name;
    std::vector<Edit> edits;
    // The complete list in the order the check reports it, not a sample. An empty list, as in
    // LongestSerpentAFramePlaces, means the edited assets must pass.
    std::vector<std::string> lines;
};
// GoogleTest finds this by argument-dependent lookup when it prints a parameter. Without it a
// failing case would be shown as a dump of the struct's bytes.
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

// A copy of the shipped assets in a temporary folder, edited case by case.
class BrokenAssets : public testing::TestWithParam<BrokenCase> {
protected:
    engine::platform::test::TempFolder folder;

    // Runs before the test body, so the check sees a finished copy. An edit reads its file anew,
    // so a second edit of the same file would build on the first.
    void SetUp() override {
        std::filesystem::copy(AssetsFolder::Default(), folder.path(), std::filesystem::copy_options::recursive);
        for (const Edit& edit : GetParam().edits) {
            json value = json::parse(std::ifstream(folder / edit.file));
            edit.change(value);
            // The temporary stream is destroyed at the end of this statement, which flushes and
            // closes the file before anything reads it back. Opening it for output discards the
            // old text, so a shorter document leaves no tail behind.
            std::ofstream(folder / edit.file) << value.dump(2);
        }
    }

    std::vector<std::string> Expected() const {
        std::vector<std::string> lines;
        // The whole line is joined as if it were a path: only the folder and a separator go in
        // front, and the text after the file name stays as it is.
        for (const std::string& line : GetParam().lines) lines.push_back((folder / line).string());
        return lines;
    }
};

TEST_P(BrokenAssets, EveryProblemIsNamedExactly) {
    std::vector<std::string> found;
    for (const ContentError::Problem& problem : ContentCheck::Run(folder.path())) found.push_back(problem.Message());
    // Comparing whole vectors makes a missing line, an extra one and a changed order fail alike.
    // That is how a case proves that one slip is not reported a second time under another field.
    EXPECT_EQ(found, Expected());
}

// Paths in the messages count from 0 while cards are also named by id: the edit of cards[20] is
// reported as card 22. The limits are crossed by plain arithmetic: 10 targets times 10 instances
// are 100 effects a use, two counts of 40 add up to 80, and 60 effects a use lasting 3 s with a
// cooldown of 0.05 s make 60 * 60 = 3600 alive. A serpent of 125 segments would have 125 * 4 + 2 =
// 502 body parts, so 124 is the last length that fits in 500.
const BrokenCase CASES[] = {
    {"MissingField", {{SERPENT, [](json& j) { j.erase("maxSpeed"); }}}, {"serpent/serpent.json: maxSpeed: is missing"}},
    {"WrongType",
     {{SLING, [](json& j) { j["baseDamage"] = "30"; }}},
     {"skills/sling_stones.json: baseDamage: must be a whole number, not a string"}},
    {"NegativeCount",
     {{SERPENT, [](json& j) { j["segments"][2]["numberOfBodyParts"] = -4; }}},
     {"serpent/serpent.json: segments[2].numberOfBodyParts: must be from 1 to 100, not -4"}},
    {"UnknownSkill",
     {{SKILL_SET, [](json& j) { j["skillsPerStage"][2]["skill"] = "Thunder"; }}},
     {"skills/skill_set.json: skillsPerStage[2].skill: no listed skill is named \"Thunder\""}},
    {"UnknownDamageType",
     {{STRIKE, [](json& j) { j["damageType"] = "acid"; }}},
     {"skills/lightning_strike.json: damageType: unknown damage type \"acid\" (known: attack, fairy, fire, ice, lightning, "
      "poison, wind)"}},
    {"UnknownSegmentKind",
     {{SERPENT, [](json& j) { j["segmentConfigsPerStage"][1]["segmentConfig"] = "Evasiv"; }}},
     {"serpent/serpent.json: segmentConfigsPerStage[1].segmentConfig: no segment kind is named \"Evasiv\""}},
    {"SpecialKindWithoutHealth",
     {{SERPENT, [](json& j) { j["segmentConfigsPerStage"][0]["segmentConfig"] = "Tail"; }}},
     {"serpent/serpent.json: segmentConfigsPerStage[0].segmentConfig: \"Tail\" has no health, so its segments could never be "
      "destroyed and the stage never won"}},
    // The card that lost its id is in no group and its group names an id nobody has; both follow from
    // the one slip and are not reported again.
    {"DuplicateCardId",
     {{UPGRADES, [](json& j) { j["cards"][4]["cardId"] = 3; }}},
     {"upgrades/upgrades.json: cards[4].cardId: card id 3 is already the id of cards[2]"}},
    {"LevelNoCardCovers",
     {{UPGRADES, [](json& j) { j["cards"][0]["levelSpawns"] = {1, 2, 3, 4}; }}},
     {"upgrades/upgrades.json: groups[0].cards: no card of the group is current at position 5 of 10"}},
    {"CardNeverCurrent",
     {{UPGRADES, [](json& j) { j["cards"][20]["levelSpawns"] = json::array(); }}},
     {"upgrades/upgrades.json: groups[11].cards[1]: card 22 is never its group's current card: every position it takes is "
      "already taken by a card before it, such as card 21"}},
    {"PositionListedTwice",
     {{UPGRADES, [](json& j) { j["cards"][1]["levelSpawns"] = {6, 7, 8, 9, 9, 10}; }}},
     {"upgrades/upgrades.json: cards[1].levelSpawns[4]: position 9 is listed twice"}},
    {"AttributeNoCardFeeds",
     {{UPGRADES, [](json& j) { j["cards"][5]["attribute"] = "criticalDamage"; }}},
     {"upgrades/upgrades.json: cards: no card feeds criticalRate; every attribute needs one"}},
    // The card meant for fire damage may be the one written as ice damage: that attribute is not
    // reported as unfed as well.
    {"AttributeFedTwice",
     {{UPGRADES, [](json& j) { j["cards"][10]["attribute"] = "iceDamage"; }}},
     {"upgrades/upgrades.json: cards[12].attribute: \"iceDamage\" is already fed by card 11"}},
    {"LinearHealthOverflows",
     {{SERPENT, [](json& j) { j["healthStrategy"] = {{"kind", "linear"}, {"startValue", 2000000000}, {"increment", 1000000000}}; }}},
     {"serpent/serpent.json: healthStrategy: stage 2 would have a total health of 3000000000; every stage from 1 to 999 needs "
      "one from 1 to 2147483647"}},
    {"CalculatedHealthOverflows",
     {{SERPENT, [](json& j) { j["healthStrategy"] = CalculatedHealth(1000.0, 3000000000.0); }}},
     {"serpent/serpent.json: healthStrategy: stage 716 would have a total health of 2149298881; every stage from 1 to 999 "
      "needs one from 1 to 2147483647"}},
    {"HealthBelowOnePerSegment",
     {{SERPENT, [](json& j) { j["numberOfSegments"] = 10; j["healthStrategy"] = CalculatedHealth(8.0, 100000.0); }}},
     {"serpent/serpent.json: healthStrategy: stage 1's total health of 8 leaves the weakest of the 10 segments less than 1 "
      "health; it needs a total of at least 11"}},
    {"SegmentHealthOverflows",
     {{SERPENT,
       [](json& j) {
           // Set here so that the expected health below does not depend on the shipped number of
           // segments, which decides how the total is shared out.
           j["numberOfSegments"] = 10;
           // The last stage's total of 2000000000 stays below 2147483647, so the check of stage
           // totals passes and only the health of a single segment can overflow.
           j["healthStrategy"] = CalculatedHealth(1000.0, 2000000000.0);
           // The multiplier lifts this kind's strongest segment to 2182872960, which is more than
           // the stage's whole total. A total within the limit therefore does not prove that its
           // segments are, and the two need separate checks.
           j["segments"][3]["healthMultiplier"] = 10;
       }}},
     {"serpent/serpent.json: segments[3].healthMultiplier: gives the strongest segment of stage 999 2182872960 health, more than "
      "2147483647"}},
    {"SerpentTooLongForAFrame",
     {{SERPENT, [](json& j) { j["numberOfSegments"] = 400; }}},
     {"serpent/serpent.json: numberOfSegments: makes a serpent of up to 1602 body parts (head 1, tail 1, 400 segments of up "
      "to 4); a frame places at most 500"}},
    // 124 segments of 4 with a head and a tail of 1: 498 body parts.
    {"LongestSerpentAFramePlaces", {{SERPENT, [](json& j) { j["numberOfSegments"] = 124; }}}, {}},
    {"TooManyEffectsAUse",
     {{STRIKE, [](json& j) { j["levels"][4] = {{{"type", "target"}, {"value", 10}}, {{"type", "numberOfInstances"}, {"value", 10}}}; }}},
     {"skills/lightning_strike.json: levels[4]: places 100 effects a use; at most 64"}},
    {"CountSummedOverALevel",
     {{SLING, [](json& j) { j["levels"][0] = {{{"type", "numberOfInstances"}, {"value", 40}}, {{"type", "numberOfInstances"}, {"value", 40}}}; }}},
     {"skills/sling_stones.json: levels[0]: gives 80 instances in all; at most 64"}},
    {"TooManyEffectsAlive",
     {{SLING, [](json& j) { j["cooldown"] = 0.05; j["levels"][4][0]["value"] = 60; }}},
     {"skills/sling_stones.json: cooldown: keeps up to 3600 effects alive at once (60 a use, each lasting 3 s); a skill may "
      "keep at most 256"}},
    {"HitBeyond32Bits",
     {{"skills/fire_ring.json", [](json& j) { j["baseDamage"] = 1000000000; }}},
     {"skills/fire_ring.json: levels[4]: hits for 2200000047 with the base damage of 1000000000 before any attribute; a hit is "
      "at most 2147483647"}},
    {"TwoProblemsInOneFile",
     {{SERPENT, [](json& j) { j["minSpeed"] = -1; j["segments"][3]["defence"]["damageReduction"] = 2; }}},
     {"serpent/serpent.json: segments[3].defence.damageReduction: must be from 0 to 1, not 2",
      "serpent/serpent.json: minSpeed: must be from 0 to 100, not -1"}},
    {"ProblemsInTwoFiles",
     {{ATTRIBUTES, [](json& j) { j["criticalRate"]["attributeValues"][1] = -0.1; }}, {AUDIO, [](json& j) { j["sampleRate"] = 100; }}},
     {"attributes/attributes.json: criticalRate.attributeValues[1]: must be from 0 to 100, not -0.1",
      "audio/audio.json: sampleRate: must be from 8000 to 48000, not 100"}},
    {"ABrokenSkillFileIsNotReportedAgainWhereItIsNamed",
     {{SLING, [](json& j) { j["effect"]["template"] = "laser"; }}},
     {"skills/sling_stones.json: effect.template: a projectile skill places no \"laser\" effect (it places: projectile)"}},
    {"DefaultRecordMember",
     {{"player/default-player-data.json", [](json& j) { j["EnergyCount"] = "lots"; }}},
     {"player/default-player-data.json: Error serializing property EnergyCount: expected a whole number, got a text"}},
    {"AFileThatIsNotAnObject",
     {{SKILL_SET, [](json& j) { j = json::array(); }}},
     {"skills/skill_set.json: must be an object, not an array"}},
};

// Names the tests after their cases instead of by index, so a case can be picked with a filter and
// keeps its name when others are inserted before it.
INSTANTIATE_TEST_SUITE_P(Cases, BrokenAssets, testing::ValuesIn(CASES),
                         [](const testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });

// The baseline for the broken cases: they expect exact lists, so a problem in the shipped assets
// would turn up in their results too.
TEST(ContentCheck, TheShippedAssetsHaveNoProblem) { EXPECT_EQ(ContentCheck::Run(AssetsFolder::Default()), std::vector<ContentError::Problem>{}); }

// A missing file, text that is not JSON and a field named twice, each in its own file, all in one run.
TEST(ContentCheck, FilesThatCannotBeReadAreNamedBesideTheOthers) {
    engine::platform::test::TempFolder folder;
    std::filesystem::copy(AssetsFolder::Default(), folder.path(), std::filesystem::copy_options::recursive);
    std::filesystem::remove(folder / "skills/poison_pool.json");
    // The text stops where a value should follow. It is 12 characters long, so the parser meets
    // the end of the input at column 13, the position the expected message gives.
    std::ofstream(folder / "ui/palettes.json") << "{\"default\": ";
    std::ofstream(folder / ATTRIBUTES, std::ios::app) << " ";
    {
        // Read from the shipped folder, so the text to double is the intact one whatever was done
        // to the copy.
        std::ifstream in(AssetsFolder::Default() / ATTRIBUTES);
        std::stringstream text;
        text << in.rdbuf();
        std::string doubled = text.str();
        // Done on the text because a json object holds a key only once, and a parsed document
        // could not carry the repetition. The extra member goes right behind the first brace, so
        // the shipped criticalRate is the second one the parser meets.
        doubled.insert(doubled.find('{') + 1, "\"criticalRate\": {},");
        std::ofstream(folder / ATTRIBUTES) << doubled;
    }
    std::vector<std::string> found;
    for (const ContentError::Problem& problem : ContentCheck::Run(folder.path())) found.push_back(problem.Message());
    // The order is that of the check's own walk through the assets, not the order in which the
    // files were damaged above: the palettes were broken before the attributes but come last.
    EXPECT_EQ(found, (std::vector<std::string>{(folder / "skills/poison_pool.json").string() + ": no such file",
                                               (folder / ATTRIBUTES).string() + ": criticalRate: is given twice",
                                               (folder / "ui/palettes.json").string() + ": malformed JSON at line 1, column 13"}));
}

// Every member and every leading element of the assets, in turn, replaced by a value of each kind:
// whatever the loader makes of it, it either loads or throws ContentError naming its file, never
// anything else (the sanitizers watch the placeholders the walk goes on with).
TEST(ContentCheck, NoValueInAnyPlaceBreaksTheLoaders) {
    // Declared ahead of the loaders, whose lambdas hold world, templates and damageTypes by
    // reference and use them until the last load.
    engine::core::World world;
    SerpentTemplates templates = SerpentTemplates::Build(world);
    // Comes from the shipped file even while another asset is being broken, so a skill that fails
    // to load fails because of its own file.
    const DamageTypesAsset damageTypes = DamageTypesAsset::Load(AssetsFolder::Default() / "skills/damage_types.json");
    struct Loader {
        const char* file;
        std::function<void(const std::filesystem::path&)> load;
        // The palettes repeat one shape of entry many times over: their first places stand for the rest.
        std::size_t mostPlaces = 1000;
    };
    // With five values per place, an ordinary file is loaded at most 1000 * 5 = 5000 times, and
    // the palettes, cut to 40 places, at most 200 times.
    const Loader loaders[] = {
        {SERPENT, [&](const std::filesystem::path& f) { SerpentAsset::Load(f, templates); }},
        {STRIKE, [&](const std::filesystem::path& f) { SkillAsset::Load(f, world, damageTypes); }},
        {"skills/damage_types.json", [](const std::filesystem::path& f) { DamageTypesAsset::Load(f); }},
        {ATTRIBUTES, [](const std::filesystem::path& f) { AttributesAsset::Load(f); }},
        {UPGRADES, [](const std::filesystem::path& f) { UpgradesAsset::Load(f); }},
        {"ui/palettes.json", [](const std::filesystem::path& f) { PaletteAsset::Load(f); }, 40},
    };
    // Null, a text, a negative number, a number far too large for an integer type, and an object
    // without members. A place that accepts one of them is no failure; the load then simply
    // succeeds.
    const json values[] = {nullptr, "x", -1, 1e30, json::object()};
    engine::platform::test::TempFolder folder;
    // One path is overwritten for each try. Its name matches none of the shipped files, so a
    // loader can only report it correctly by using the path it was given.
    const std::filesystem::path file = folder / "asset.json";
    for (const Loader& loader : loaders) {
        const json shipped = json::parse(std::ifstream(AssetsFolder::Default() / loader.file));
        // The places: every member, and the first two elements of every array.
        std::vector<json::json_pointer> places;
        // A std::function, since a lambda needs a name to call itself; it captures that name by
        // reference. A member is recorded before its own contents, so whole subtrees get replaced
        // as well as single values.
        std::function<void(const json&, const json::json_pointer&)> walk = [&](const json& value, const json::json_pointer& at) {
            if (value.is_object())
                for (const auto& [key, member] : value.items()) places.push_back(at / key), walk(member, at / key);
            if (value.is_array())
                for (std::size_t i = 0; i < value.size() && i < 2; ++i) places.push_back(at / i), walk(value[i], at / i);
        };
        // The root is walked but not recorded, so the document as a whole is not replaced here;
        // AFileThatIsNotAnObject does that for one file.
        walk(shipped, json::json_pointer());
        // The minimum keeps resize from growing the list. Growing would add empty pointers, and an
        // empty pointer means the whole document.
        places.resize(std::min(places.size(), loader.mostPlaces));
        for (const json::json_pointer& place : places) {
            for (const json& value : values) {
                // Starts from the shipped document again, so exactly one place is wrong in each
                // try and no earlier change can hide the effect of this one.
                json edited = shipped;
                edited[place] = value;
                std::ofstream(file) << edited.dump();
                // Only ContentError is caught. Another exception leaves the test body and
                // GoogleTest reports it as a failure, which is the point of the sweep.
                try {
                    loader.load(file);
                } catch (const ContentError& error) {
                    for (const ContentError::Problem& problem : error.problems())
                        EXPECT_EQ(problem.file, file.string()) << loader.file << " " << place.to_string() << " = " << value;
                }
            }
        }
    }
}

// The start-up refuses the content with every problem, one line each, and exit code 1.
TEST(ContentCheck, TheGameStartListsEveryProblem) {
    engine::platform::test::TempFolder folder;
    std::filesystem::copy(AssetsFolder::Default(), folder.path(), std::filesystem::copy_options::recursive);
    auto edit = [&folder](const char* file, const std::function<void(json&)>& change) {
        json value = json::parse(std::ifstream(folder / file));
        change(value);
        std::ofstream(folder / file) << value.dump(2);
    };
    // A minSpeed of 1 lies within its own range of 0 to 100. What is refused is the relation of
    // the two fields, and it is reported at maxSpeed.
    edit(SERPENT, [](json& j) {
        j["minSpeed"] = 1.0;
        j["maxSpeed"] = 0.5;
    });
    edit(UPGRADES, [](json& j) { j["groups"][2]["purchaseBaseValue"] = -150; });
    // The options name no assets folder, so the edited copy is selected here, before the game
    // runs. The paths in the expected output show that this copy was read.
    ScopedAssetsFolder chosen(folder.path().string());
    GameOptions options;
    options.headless = true;
    std::ostringstream out, err;
    EXPECT_EQ(GameApp(options).Run(out, err), 1);
    EXPECT_EQ(out.str(), "");
    // Two broken files in a single run show that the start does not stop at the first. The whole
    // text is compared, so nothing else may be written to the error stream.
    EXPECT_EQ(err.str(), "tarvix: " + (folder / SERPENT).string() + ": maxSpeed: must be at least minSpeed (1), not 0.5\n" +
                             "tarvix: " + (folder / UPGRADES).string() +
                             ": groups[2].purchaseBaseValue: must be from 0 to 100000000, not -150\n");
}

}  // namespace
}  // namespace Tarvix::App::Test
