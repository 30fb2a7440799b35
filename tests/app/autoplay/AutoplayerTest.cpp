// The autoplayer's choices: the cards it takes by its policy, the wait for energy, the game speed it sets.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "app/autoplay/CardChooser.h"
#include "app/game/HeadlessGame.h"
#include "engine/platform/StoredSettings.h"
#include "kestrune/TimeChecker/Model/TimeStamp.h"
#include "kestrune/Utilities/JsonHelper.h"
#include "tarvix/Player/Skill/Model/SkillProjectile.h"
#include "tests/engine/platform/TempFolder.h"

namespace Tarvix::App::Test {
namespace {

using ICardContent = CardChooser::ICardContent;

// A hand of every kind the card screen shows: the three attributes, an owned skill and a new one.
class CardChoice : public testing::Test {
protected:
    CardChoice() {
        for (auto* attribute : {&criticalRate, &criticalDamage, &attackSpeed}) {
            *attribute = std::make_shared<Player::Attributes::Model::AttributeBase>();
            (*attribute)->attributeValues = {0.1f, 0.2f};
        }
        attributes.criticalRate = criticalRate;
        attributes.criticalDamage = criticalDamage;
        attributes.attackSpeed = attackSpeed;
        owned.LevelUpSkill();
    }
    std::shared_ptr<Player::Attributes::Model::AttributeBase> criticalRate, criticalDamage, attackSpeed;
    Player::Attributes::Model::TemporaryAttributes attributes;
    Player::Skill::Model::SkillProjectile owned, fresh;
};

TEST_F(CardChoice, BestTakesWhatRaisesTheDamageMost) {
    CardChooser best(CardPolicy::Best, 1);
    struct Case {
        std::vector<ICardContent*> hand;
        int expected;
    };
    const Case cases[] = {
        {{criticalRate.get(), &owned, &fresh}, 2},          // a new skill: a new source of hits
        {{criticalRate.get(), &owned, attackSpeed.get()}, 1},  // a level of an owned skill
        {{criticalRate.get(), criticalDamage.get(), attackSpeed.get()}, 2},
        {{criticalRate.get(), criticalDamage.get()}, 1},
        {{criticalRate.get()}, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(best.Choose(c.hand, &attributes), c.expected);
    EXPECT_EQ(best.Choose({}, &attributes), -1);
    // A card at its top level raises nothing.
    while (!attackSpeed->IsMaxLevel()) attackSpeed->LevelUp();
    EXPECT_EQ(CardChooser::DamageScore(*attackSpeed, &attributes), 0);
    EXPECT_EQ(best.Choose({attackSpeed.get(), criticalRate.get()}, &attributes), 1);
}

TEST_F(CardChoice, FirstAndRandomKeepToTheHandAndRandomRepeatsForItsSeed) {
    const std::vector<ICardContent*> hand = {criticalRate.get(), &owned, &fresh};
    EXPECT_EQ(CardChooser(CardPolicy::First, 1).Choose(hand, &attributes), 0);
    CardChooser a(CardPolicy::Random, 42), b(CardPolicy::Random, 42);
    std::set<int> seen;
    for (int i = 0; i < 60; ++i) {
        const int choice = a.Choose(hand, &attributes);
        EXPECT_EQ(choice, b.Choose(hand, &attributes));
        ASSERT_GE(choice, 0);
        ASSERT_LT(choice, 3);
        seen.insert(choice);
    }
    EXPECT_EQ(seen.size(), 3u) << "every card of the hand gets taken some time";
}

TEST(CardChoiceSkills, AHandWithoutASkillCardIsWorthAReroll) {
    Player::Skill::Model::SkillProjectile skill;
    Player::Attributes::Model::AttributeBase attribute;
    attribute.attributeValues = {0.1f};
    EXPECT_TRUE(CardChooser::HasSkillCard({&attribute, &skill}));
    EXPECT_FALSE(CardChooser::HasSkillCard({&attribute}));
}

GameOptions Headless(const engine::platform::test::TempFolder& data) {
    GameOptions options;
    options.headless = true;
    options.dataDir = data.path().string();
    return options;
}

// Out of energy, with no video to fill it, the autoplayer waits for the refill as a player would: the simulated
// wall clock moves on by the intervals it takes, the game's minute checker credits them, the stage is played.
TEST(Autoplayer, WaitsOnTheClockForTheRefillWhenOutOfEnergy) {
    engine::platform::test::TempFolder data;
    {
        // A record on the device: no energy, its refill stamp just now.
        Tarvix::PlayerData::Model::PlayerDataModel record;
        record.SetEnergyCount(0);
        record.SetGameModel(std::make_shared<Game::Model::GameModel>(1, 1678));
        record.MinuteTimeData()->LastUpdatedTime(
            Kestrune::TimeChecker::Model::TimeStamp::FormatRoundTrip(std::chrono::system_clock::now()));
        engine::platform::StoredSettings settings(data / engine::platform::StoredSettings::DEFAULT_FILE_NAME);
        settings.SetString("PlayerDataJson", Kestrune::Utilities::JsonHelper::ToJson(record));
        settings.SetInt("IsDataUpdatedFromCloud", 1);
    }
    GameOptions options = Headless(data);
    options.autoplay.ads = AdsMode::None;
    HeadlessGame game(options);
    const auto start = game.Clock().Now();
    std::optional<StageResult> stage;
    ASSERT_TRUE(game.Play(1, [&](const StageResult& s) {
        stage = s;
        return true;
    }));
    EXPECT_EQ(stage->energy, 0) << "five intervals refilled five energy, and Play spent them";
    // Five intervals of 18 minutes, less what the start-up's frames had already run.
    EXPECT_NEAR(game.Player().WaitedSeconds(), 5 * 18 * 60.0, 30.0);
    EXPECT_GE(std::chrono::duration<double>(game.Clock().Now() - start).count(), 5 * 18 * 60.0);
    EXPECT_LT(game.SimSeconds(), 300.0) << "waiting costs no frames beyond the checker's next look";
}

TEST(Autoplayer, SetsTheGameSpeedInTheSettingsWindowBeforeTheFirstStage) {
    engine::platform::test::TempFolder data;
    GameOptions options = Headless(data);
    options.autoplay.speed = 3;
    HeadlessGame game(options);
    std::optional<StageResult> stage;
    ASSERT_TRUE(game.Play(1, [&](const StageResult& s) {
        stage = s;
        return true;
    }));
    EXPECT_EQ(game.World().flow.gameSpeed->Speed(), 3);
    EXPECT_FALSE(game.World().menu.settings.window->activeInHierarchy()) << "closed again";
    // Three times the game time per frame, less the paused card choices.
    EXPECT_GT(stage->simSeconds, 1.5 * stage->frames / 60.0);
}

}  // namespace
}  // namespace Tarvix::App::Test
