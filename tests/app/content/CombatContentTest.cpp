/*
 * Checks the skills, attributes and upgrades that are loaded together as the combat content. The
 * first test loads the shipped files and collects what they use, to see that no kind of skill,
 * effect or damage type is left without an example. The rest work on a temporary copy: a file is
 * restored, one field is edited, the content is created, and the error must name the file, the
 * field and the fault. The last test runs the whole headless game on such a copy and expects it to
 * stop before it prints anything.
 */
#include "app/content/CombatContent.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>

#include "app/content/AssetsFolder.h"
#include "app/content/ContentError.h"
#include "app/game/GameApp.h"
#include "engine/core/World.h"
#include "tarvix/Effects/Controller/DamageAreaController.h"
#include "tarvix/Effects/Controller/DamageOnTargetController.h"
#include "tarvix/Effects/Controller/DamagePathFollower.h"
#include "tarvix/Effects/Controller/DamageProjectile.h"
#include "tarvix/Player/Skill/Model/SkillAtPlayerLocation.h"
#include "tarvix/Player/Skill/Model/SkillAtRandomPathPosition.h"
#include "tarvix/Player/Skill/Model/SkillProjectile.h"
#include "tarvix/Player/Skill/Model/SkillTarget.h"
#include "tests/app/content/AssetsCopy.h"
#include "tests/app/content/ScopedAssetsFolder.h"
#include "tests/engine/platform/TempFolder.h"

namespace Tarvix::App::Test {
namespace {

using nlohmann::json;

// The names are the ones the asset's "kind" field uses, found from the object's real type. A type
// that is not listed gives "?", which makes the comparison of sets fail and so points to this
// list.
std::string KindOf(const Player::Skill::Model::SkillBase& skill) {
    if (dynamic_cast<const SkillAtPlayerLocation*>(&skill)) return "atPlayerLocation";
    if (dynamic_cast<const Player::Skill::Model::SkillAtRandomPathPosition*>(&skill)) return "atRandomPathPosition";
    if (dynamic_cast<const SkillTarget*>(&skill)) return "target";
    if (dynamic_cast<const Player::Skill::Model::SkillProjectile*>(&skill)) return "projectile";
    return "?";
}

// Looks for the controller on the effect object itself. The first match wins, so an effect with
// two of these controllers would be counted under the earlier one.
std::string EffectOf(const engine::core::GameObject& effect) {
    if (effect.GetComponent<Effects::Controller::DamageAreaController>()) return "area";
    if (effect.GetComponent<Effects::Controller::DamageOnTargetController>()) return "strike";
    if (effect.GetComponent<Effects::Controller::DamagePathFollower>()) return "follower";
    if (effect.GetComponent<Effects::Controller::DamageProjectile>()) return "projectile";
    return "?";
}

TEST(CombatContent, TheShippedContentUsesEveryMechanism) {
    ScopedAssetsFolder shipped(AssetsFolder::Default().string());
    engine::core::World world;
    CombatContent content = CombatContent::Create(world);
    // Sets, since it does not matter how many skills share a mechanism: each one must occur at
    // least once, and a "?" among them breaks the equality.
    std::set<std::string> kinds, effects, types;
    for (const auto& skill : content.skills.skills) {
        kinds.insert(KindOf(*skill));
        // Fatal, because the template is dereferenced on the next line.
        ASSERT_TRUE(skill->skillTemplate) << skill->skillName;
        effects.insert(EffectOf(*skill->skillTemplate));
        types.insert(content.skills.damageTypes.NameOf(skill->damageTypeStrategy.get()));
        EXPECT_GE(skill->levelModifiers.size(), 3u) << skill->skillName << " levels up";
    }
    EXPECT_EQ(kinds, (std::set<std::string>{"atPlayerLocation", "atRandomPathPosition", "target", "projectile"}));
    EXPECT_EQ(effects, (std::set<std::string>{"area", "strike", "follower", "projectile"}));
    // The seven are those listed by the message for an unknown damage type further down: attack,
    // fairy, fire, ice, lightning, poison and wind.
    EXPECT_EQ(types.size(), 7u);
    // The player aims the initial skill.
    EXPECT_EQ(KindOf(*content.skills.config->initialSkill), "projectile");
    EXPECT_FALSE(content.skills.config->GetUnlockedSkills(1).empty()) << "the first stage offers more than the initial skill";

    for (const auto& attribute : {content.attributes.attackSpeed, content.attributes.criticalRate, content.attributes.criticalDamage})
        EXPECT_FALSE(attribute->IsMaxLevel()) << attribute->attributeName;

    // Gold and ad groups, and every attribute fed by some card.
    const auto& upgrades = content.upgrades;
    bool gold = false, ad = false;
    // The conditional picks which of the two flags is set: a group with a price above 0 counts as
    // gold, one without as ad. Both must have turned up after the loop.
    for (const auto& group : upgrades.groups) (group->purchaseBaseValue > 0 ? gold : ad) = true;
    EXPECT_TRUE(gold);
    EXPECT_TRUE(ad);
    std::set<std::string> fed(upgrades.attributes.begin(), upgrades.attributes.end());
    // Duplicates collapse in the set, so equal sizes mean that as many different attributes are
    // fed as there are names.
    EXPECT_EQ(fed.size(), UpgradesAsset::AttributeNames().size());
    // The model was made before the cards are raised to level 1, so the totals above 0 show that
    // it follows the cards' present levels.
    for (const auto& card : upgrades.cards) card->cardLevel = 1;
    EXPECT_GT(upgrades.upgradeModel->Attack(), 0);
    EXPECT_GT(upgrades.upgradeModel->AttackSpeedPercentage(), 0.0f);
}

class BrokenCombatContent : public AssetsCopy {
protected:
    // The message the content fails with, or "loaded".
    std::string Error() const {
        // The world is new for each call, so nothing that a failed creation left behind reaches
        // the next case. The files come from the copy, which the base fixture has set as the
        // assets folder.
        try {
            engine::core::World world;
            CombatContent::Create(world);
        } catch (const ContentError& error) {
            return error.what();
        }
        return "loaded";
    }
};

TEST_F(BrokenCombatContent, ABrokenSkillNamesTheFileTheFieldAndWhatIsWrong) {
    const std::string sling = "skills/sling_stones.json";
    const std::string strike = "skills/lightning_strike.json";
    struct Case {
        std::string file;
        std::function<void(json&)> change;
        std::string message;
    };
    // What is allowed depends on the skill's kind. Sling is a projectile skill, so it may place
    // only a projectile effect, reads only numberOfInstances, and has "targeting" refused as
    // unknown. Strike needs that same field and fails without it.
    const Case cases[] = {
        {sling, [](json& j) { j["kind"] = "laser"; },
         "kind: unknown skill kind \"laser\" (known: atPlayerLocation, atRandomPathPosition, target, projectile)"},
        {sling, [](json& j) { j["damageType"] = "acid"; },
         "damageType: unknown damage type \"acid\" (known: attack, fairy, fire, ice, lightning, poison, wind)"},
        {sling, [](json& j) { j["effect"]["template"] = "area"; },
         "effect.template: a projectile skill places no \"area\" effect (it places: projectile)"},
        {sling, [](json& j) { j["levels"][1][0]["type"] = "damage"; },
         "levels[1][0].type: a projectile skill reads no \"damage\" modifier (it reads: numberOfInstances)"},
        {sling, [](json& j) { j["levels"][2][0]["value"] = 0; }, "levels[2][0].value: must be from 1 to 64, not 0"},
        {sling, [](json& j) { j["levels"] = json::array(); }, "levels: must list at least one level"},
        {sling, [](json& j) { j.erase("cooldown"); }, "cooldown: is missing"},
        {sling, [](json& j) { j["cooldown"] = 0; }, "cooldown: must be from 0.05 to 3600, not 0"},
        {sling, [](json& j) { j["targeting"] = {{"type", "closest"}, {"sameSegment", false}}; }, "targeting: unknown field"},
        {sling, [](json& j) { j["effect"]["radius"] = "big"; }, "effect.radius: must be a number, not a string"},
        {strike, [](json& j) { j["targeting"]["type"] = "nearest"; },
         "targeting.type: unknown target type \"nearest\" (known: random, closest, furthest)"},
        {strike, [](json& j) { j.erase("targeting"); }, "targeting: is missing"},
        {strike, [](json& j) { j["effect"]["vfxOffset"] = {0, 1}; }, "effect.vfxOffset: must be [x, y, z]"},
    };
    for (const Case& c : cases) {
        // Without this the previous case's damage would still be in the copy and could be reported
        // in place of the new one. It puts back every shipped file, so a case may edit whichever
        // it likes.
        Restore();
        Edit(c.file, c.change);
        EXPECT_EQ(Error(), Path(c.file) + ": " + c.message);
    }
}

TEST_F(BrokenCombatContent, TheSkillSetNamesItsSkillsAndStaysInItsFolder) {
    const std::string set = "skills/skill_set.json";
    struct Case {
        std::function<void(json&)> change;
        std::string message;
    };
    // Skills are listed by file name but told apart by the name inside the file: listing
    // sling_stones.json again is refused because "Sling Stones" is already there. The entry with a
    // path is refused for its form, although the file it points to exists.
    const Case cases[] = {
        {[](json& j) { j["initialSkill"] = "Meteor"; }, "initialSkill: no listed skill is named \"Meteor\""},
        {[](json& j) { j["skillsPerStage"][0]["stage"] = 0; }, "skillsPerStage[0].stage: must be at least 1, not 0"},
        {[](json& j) { j["skills"][1] = "../serpent/serpent.json"; },
         "skills[1]: must be a file name in the skills folder, not \"../serpent/serpent.json\""},
        {[](json& j) { j["skills"][2] = "sling_stones.json"; }, "skills[2]: names the skill \"Sling Stones\" a second time"},
        {[](json& j) { j["skills"] = json::array(); }, "skills: must list at least one skill"},
    };
    for (const Case& c : cases) {
        Restore();
        Edit(set, c.change);
        EXPECT_EQ(Error(), Path(set) + ": " + c.message);
    }
    // Kept out of the table because the error carries the path of the missing skill file and not
    // that of the set which lists it.
    Restore();
    Edit(set, [](json& j) { j["skills"][0] = "missing.json"; });
    EXPECT_EQ(Error(), Path("skills/missing.json") + ": no such file");
}

TEST_F(BrokenCombatContent, BrokenAttributesAndUpgradesAreNamedToo) {
    const std::string attributes = "attributes/attributes.json";
    const std::string upgrades = "upgrades/upgrades.json";
    struct Case {
        std::string file;
        std::function<void(json&)> change;
        std::string message;
    };
    // Spawn positions run from 1 to 10, and a group needs a current card at each. With card 1 cut
    // down to positions 1 to 4, the message names position 5. It is reported on the group and not
    // on the edited card, since another card of the group could have filled the gap.
    const Case cases[] = {
        {attributes, [](json& j) { j["criticalRate"]["attributeValues"][1] = -0.1; },
         "criticalRate.attributeValues[1]: must be from 0 to 100, not -0.1"},
        {attributes, [](json& j) { j.erase("attackSpeed"); }, "attackSpeed: is missing"},
        {upgrades, [](json& j) { j["cards"][1]["cardId"] = 1; }, "cards[1].cardId: card id 1 is already the id of cards[0]"},
        {upgrades, [](json& j) { j["cards"][1]["attribute"] = "attack"; }, "cards[1].attribute: \"attack\" is already fed by card 1"},
        {upgrades, [](json& j) { j["cards"][0]["attribute"] = "luck"; },
         "cards[0].attribute: unknown attribute \"luck\" (known: attack, attackPercentage, magic, magicPercentage, "
         "attackSpeedPercentage, criticalRate, criticalDamage, finalDamagePercentage, fairyDamage, fairyDamagePercentage, "
         "lightningDamage, lightningDamagePercentage, windDamage, windDamagePercentage, iceDamage, iceDamagePercentage, "
         "poisonDamage, poisonDamagePercentage, fireDamage, fireDamagePercentage)"},
        {upgrades, [](json& j) { j["cards"][0]["levelSpawns"] = {1, 2, 3, 4}; },
         "groups[0].cards: no card of the group is current at position 5 of 10"},
        {upgrades,
         [](json& j) {
             // Two edits for one fault: the group keeps only card 1, whose spawn list is emptied,
             // and the complaint expected is about card 2, now without a group.
             j["groups"][0]["cards"] = {1};
             j["cards"][0]["levelSpawns"] = json::array();
         },
         "cards[1]: card 2 is in no group"},
        {upgrades, [](json& j) { j["groups"][1]["cards"].push_back(1); }, "groups[1].cards[2]: card 1 is already in a group"},
        {upgrades, [](json& j) { j["cards"][0]["levelSpawns"][0] = 11; }, "cards[0].levelSpawns[0]: must be from 1 to 10, not 11"},
    };
    for (const Case& c : cases) {
        Restore();
        Edit(c.file, c.change);
        EXPECT_EQ(Error(), Path(c.file) + ": " + c.message);
    }
}

// One broken skill is enough to stop the game: the exit code is 1, the standard output stays
// empty, and the error output holds the content's message with the program's name in front and a
// newline after it.
TEST_F(BrokenCombatContent, NothingStartsOnABrokenSkill) {
    // No Restore is needed first, as SetUp has just made a fresh copy for this test.
    Edit("skills/fire_ring.json", [](json& j) { j["baseDamage"] = -5; });
    engine::platform::test::TempFolder data;
    GameOptions options;
    options.headless = true;
    // A folder of its own for the game's data, apart from the copied assets, so the run does not
    // depend on data kept from elsewhere.
    options.dataDir = data.path().string();
    std::ostringstream out, err;
    EXPECT_EQ(GameApp(options).Run(out, err), 1);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), "tarvix: " + Path("skills/fire_ring.json") + ": baseDamage: must be from 0 to 1000000000, not -5\n");
}

}  // namespace
}  // namespace Tarvix::App::Test
