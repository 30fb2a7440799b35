/*
 * Checks how levelled attributes turn a level into a value, and how the two attribute components
 * pass those values on. The shared helper builds a base value plus a table, level-ups move through
 * the table, and GetValue reads the result. TemporaryAttributes is tested inside a world because
 * its start, which runs in a world step, resets the levels. PlayerAttributes is tested against an
 * upgrade model that changes while the component is already attached.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/World.h"
#include "tarvix/PassiveUpgrade/Model/UpgradeModel.h"
#include "tarvix/Player/Attributes/Model/PlayerAttributes.h"
#include "tarvix/Player/Attributes/Model/TemporaryAttributes.h"
#include "tarvix/Player/Skill/Model/SkillAtPlayerLocation.h"

namespace Tarvix::Player::Attributes::Test {
namespace {

using Model::AttributeBase;

// The base is the value at level 0 and is kept out of the table, so a table of three entries gives
// four levels, 0 to 3.
std::shared_ptr<AttributeBase> Attribute(float base, std::vector<float> values) {
    auto a = std::make_shared<AttributeBase>();
    a->baseValue = base;
    a->attributeValues = std::move(values);
    return a;
}

TEST(AttributeBase, LevelValuesAreTotalsNotIncrements) {
    auto a = Attribute(0.05f, {0.1f, 0.2f, 0.3f});
    // Level n reads base + values[n - 1], so level 2 is 0.05 + 0.2 = 0.25. Summing the entries up
    // to there would give 0.35 instead.
    const float expected[] = {0.05f, 0.15f, 0.25f, 0.35f};
    for (int level = 0; level <= 3; ++level) {
        EXPECT_EQ(a->Level(), level);
        EXPECT_FLOAT_EQ(a->GetValue(), expected[level]);
        EXPECT_EQ(a->IsMaxLevel(), level == 3);
        // The last pass calls this at level 3, which is the refused fourth level-up checked below.
        a->LevelUp();
    }
    EXPECT_EQ(a->Level(), 3) << "a fourth level-up changes nothing";
    a->ResetLevel();
    EXPECT_FLOAT_EQ(a->GetValue(), 0.05f);
}

TEST(AttributeBase, EmptyTableIsAtItsMaximumFromTheStart) {
    auto a = Attribute(0.4f, {});
    EXPECT_TRUE(a->IsMaxLevel());
    a->LevelUp();
    EXPECT_EQ(a->Level(), 0);
    EXPECT_FLOAT_EQ(a->GetValue(), 0.4f);
}

TEST(AttributeBase, ATableShortenedUnderItsLevelReadsItsLastEntry) {
    auto a = Attribute(0.0f, {0.1f, 0.2f, 0.3f});
    for (int i = 0; i < 3; ++i) a->LevelUp();
    // The level stays at 3 while one entry is left, so the read must fall back to that entry: 0.0
    // + 0.1.
    a->attributeValues.resize(1);
    EXPECT_FLOAT_EQ(a->GetValue(), 0.1f);
}

class TemporaryAttributesTest : public testing::Test {
protected:
    engine::core::World world;
    Model::TemporaryAttributes* attributes = nullptr;
    std::shared_ptr<AttributeBase> speed = Attribute(0.0f, {0.1f, 0.2f});
    std::shared_ptr<AttributeBase> rate = Attribute(0.05f, {0.1f, 0.2f, 0.3f});
    std::shared_ptr<AttributeBase> damage = Attribute(0.5f, {0.25f});

    void SetUp() override {
        auto& o = world.CreateGameObject("Player");
        // Inactive while the fields are set, so that activation finds the three attributes in
        // place.
        o.SetActive(false);
        attributes = &o.AddComponent<Model::TemporaryAttributes>();
        attributes->attackSpeed = speed;
        attributes->criticalRate = rate;
        attributes->criticalDamage = damage;
        o.SetActive(true);
    }
};

TEST_F(TemporaryAttributesTest, CardsInOrderAndLevelledByCards) {
    using Kestrune::CardSelection::Interface::ICardContent;
    EXPECT_EQ(attributes->GetCards(), (std::vector<ICardContent*>{speed.get(), rate.get(), damage.get()}));
    // Raised before the first step on purpose: the reset at start has to wipe this level.
    rate->LevelUp();
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(rate->Level(), 0) << "reset when the component starts";
    EXPECT_FLOAT_EQ(attributes->CriticalRate(), 0.05f);

    attributes->LevelUpAttribute(rate.get());
    attributes->LevelUpAttribute(rate.get());
    attributes->LevelUpAttribute(nullptr);
    // A skill card is not an attribute: nothing changes.
    SkillAtPlayerLocation skill;
    // Gives the skill levels to rise to, so that staying at 0 shows a refusal and not a full
    // table.
    skill.levelModifiers.resize(2);
    attributes->LevelUpAttribute(&skill);
    EXPECT_EQ(skill.Level(), 0);
    // Two accepted level-ups give 0.05 + 0.2; the null and the skill card added nothing.
    EXPECT_FLOAT_EQ(attributes->CriticalRate(), 0.25f);
    EXPECT_FLOAT_EQ(attributes->AttackSpeedPercentage(), 0.0f);
    EXPECT_FLOAT_EQ(attributes->CriticalDamage(), 0.5f);

    attributes->RestartTemporaryAttributes();
    EXPECT_FLOAT_EQ(attributes->CriticalRate(), 0.05f) << "a new stage starts from the base value";
}

TEST(PlayerAttributes, ReadsTheUpgradesUnchanged) {
    engine::core::World world;
    auto upgrades = std::make_shared<PassiveUpgrade::Model::UpgradeModel>();
    auto& attributes = world.CreateGameObject("Player").AddComponent<Model::PlayerAttributes>(upgrades);
    EXPECT_EQ(attributes.Attack(), 0);
    EXPECT_EQ(attributes.CriticalRate(), 0.0f);
    auto card = std::make_shared<PassiveUpgrade::Model::PassiveUpgradeBase>();
    card->attributeValue = 0.05f;
    upgrades->criticalRate = card;
    // The card is bought after the component was created and read once, so a value cached at
    // either moment would still be 0.
    card->UseUpgrade(1);
    EXPECT_FLOAT_EQ(attributes.CriticalRate(), 0.05f) << "a purchase counts at once";

    // Without an upgrade model the getter returns 0 instead of reading through a null pointer.
    Model::PlayerAttributes unset;
    EXPECT_EQ(unset.FireDamage(), 0);
}

}  // namespace
}  // namespace Tarvix::Player::Attributes::Test
