/*
 * Checks the rules for buying passive upgrades: price, level limit, once-per-stage limit, which
 * card of a group is on offer, and how card levels add up to attributes. Cards hold the value,
 * level and turns; a group derives its level from its cards and its price from that level. A
 * purchase raises the current card and then records the stage on the group. ValidateCardPurchase
 * must run again after each change, because IsInvalidPurchase only reports the latest verdict.
 */
#include <gtest/gtest.h>

#include <memory>

#include "tarvix/PassiveUpgrade/Model/PassiveUpgradeGroupModel.h"
#include "tarvix/PassiveUpgrade/Model/UpgradeModel.h"

namespace Tarvix::PassiveUpgrade::Test {
namespace {

using Model::PassiveUpgradeBase;
using Model::PassiveUpgradeGroupModel;
using Model::UpgradeModel;

// The cards are shared pointers, so a test can keep one and change its level after putting it into
// a group or model.
std::shared_ptr<PassiveUpgradeBase> Card(float value, int level = 0, std::vector<int> spawns = {}) {
    auto card = std::make_shared<PassiveUpgradeBase>();
    card->attributeValue = value;
    card->cardLevel = level;
    card->levelSpawns = std::move(spawns);
    return card;
}

// The single card has no list of turns, so it is on offer at every level and the tests can look at
// the purchase rules alone.
PassiveUpgradeGroupModel Group(int baseValue, bool buyOnce = false) {
    PassiveUpgradeGroupModel group;
    group.cardsGroup = {Card(1.0f)};
    group.purchaseBaseValue = baseValue;
    group.buyOncePerStage = buyOnce;
    return group;
}

// Buys the group's current card at `stage`, as the purchase flow does.
void Buy(PassiveUpgradeGroupModel& group, int stage) {
    // The card is fetched before its level rises. Afterwards the group level is one higher, and in
    // a group with several cards another one could be current.
    group.GetCurrentCard()->UseUpgrade(stage);
    group.SetPurchaseStage(stage);
}

TEST(PassiveUpgradeGroup, PriceGrowsWithEveryPurchase) {
    PassiveUpgradeGroupModel group = Group(100);
    EXPECT_EQ(group.PurchaseValue(), 100);
    // The price is the base value times one more than the group level: 100 * 1 at the start and
    // 100 * 4 = 400 after three purchases.
    for (int stage = 1; stage <= 3; ++stage) Buy(group, stage);
    EXPECT_EQ(group.GroupLevel(), 3);
    EXPECT_EQ(group.PurchaseValue(), 400);
}

TEST(PassiveUpgradeGroup, PriceNeverWrapsToAFreeOrNegativeOne) {
    PassiveUpgradeGroupModel group = Group(2000000000);
    // At level 5 the price would be 2000000000 * 6, far beyond a 32-bit int, so it is held at the
    // largest value. Two billion in gold is then still too little.
    group.cardsGroup[0]->cardLevel = 5;
    EXPECT_EQ(group.PurchaseValue(), 2147483647);
    EXPECT_TRUE(group.IsGoldPurchaseInvalid(2000000000));
}

TEST(PassiveUpgradeGroup, LevelCannotPassTheStage) {
    PassiveUpgradeGroupModel group = Group(100);
    group.ValidateCardPurchase(1, 1000);
    EXPECT_FALSE(group.IsInvalidPurchase());
    Buy(group, 1);
    // After one purchase the group level is 1, equal to the stage, so the next one has to wait for
    // stage 2. The 1000 gold covers the price of 200, which leaves the level as the only reason to
    // refuse.
    group.ValidateCardPurchase(1, 1000);
    EXPECT_TRUE(group.IsInvalidPurchase());
    EXPECT_TRUE(group.IsLevelUnavailableAtStage(1));
    group.ValidateCardPurchase(2, 1000);
    EXPECT_FALSE(group.IsInvalidPurchase());
}

TEST(PassiveUpgradeGroup, GoldRuleAndAdGroups) {
    PassiveUpgradeGroupModel gold = Group(100);
    gold.ValidateCardPurchase(1, 99);
    EXPECT_TRUE(gold.IsInvalidPurchase());
    gold.ValidateCardPurchase(1, 100);
    EXPECT_FALSE(gold.IsInvalidPurchase());

    // A base value of 0 keeps the price at 0 on every level, so a player without gold can still
    // take it.
    PassiveUpgradeGroupModel ad = Group(0);
    ad.ValidateCardPurchase(1, 0);
    EXPECT_FALSE(ad.IsInvalidPurchase());
    Buy(ad, 1);
    ad.ValidateCardPurchase(1, 0);
    EXPECT_TRUE(ad.IsInvalidPurchase()) << "the stage rule still holds for ad groups";
}

TEST(PassiveUpgradeGroup, BuyOncePerStage) {
    PassiveUpgradeGroupModel group = Group(10, true);
    // Level 3 is below stage 4 and the gold covers the price of 40, so the refusal can only come
    // from the purchase already recorded for stage 4.
    group.cardsGroup[0]->cardLevel = 3;
    group.SetPurchaseStage(4);
    group.ValidateCardPurchase(4, 1000);
    EXPECT_TRUE(group.IsInvalidPurchase());
    EXPECT_TRUE(group.IsBuyOncePurchaseInvalid(4));
    group.ValidateCardPurchase(5, 1000);
    EXPECT_FALSE(group.IsInvalidPurchase());

    PassiveUpgradeGroupModel free = Group(10, false);
    free.SetPurchaseStage(4);
    EXPECT_FALSE(free.IsBuyOncePurchaseInvalid(4));
}

TEST(PassiveUpgradeGroup, CardsTakeTurnsByLevelSpawns) {
    PassiveUpgradeGroupModel group;
    auto first = Card(1.0f, 0, {1, 2, 3, 4, 5});
    auto second = Card(1.0f, 0, {6, 7, 8, 9, 10});
    group.cardsGroup = {first, second};
    for (int level = 0; level <= 20; ++level) {
        // Levels are split over the two cards; only their sum matters.
        first->cardLevel = level / 2;
        second->cardLevel = level - level / 2;
        // The turn is the group level plus one, counted in rounds of ten: levels 0 to 4 are turns
        // 1 to 5 and belong to the first card, levels 5 to 9 to the second, and level 10 starts
        // over at turn 1.
        PassiveUpgradeBase* expected = (level % 10) < 5 ? first.get() : second.get();
        EXPECT_EQ(group.GetCurrentCard(), expected) << "group level " << level;
    }
}

TEST(PassiveUpgradeGroup, EmptySpawnListWinsWhenReachedAndMissingTurnGivesNone) {
    PassiveUpgradeGroupModel group;
    // Cards are tried in order. At group level 0 the turn is 1, which the first card does not
    // list, so the card with the empty list is taken. At level 1 the turn is 2 and the first card
    // comes before it.
    auto picky = Card(1.0f, 0, {2});
    auto always = Card(1.0f, 0, {});
    group.cardsGroup = {picky, always};
    EXPECT_EQ(group.GetCurrentCard(), always.get());
    picky->cardLevel = 1;
    EXPECT_EQ(group.GetCurrentCard(), picky.get());

    // Only turn 3 is listed while the group is at turn 1, so there is no card to offer and callers
    // have to expect null.
    group.cardsGroup = {Card(1.0f, 0, {3})};
    EXPECT_EQ(group.GetCurrentCard(), nullptr);
}

TEST(PassiveUpgradeCard, ValuesAndFormatting) {
    auto percentage = Card(0.05f, 3);
    EXPECT_FLOAT_EQ(percentage->AttributeValueByLevel(), 0.05f * 3.0f);
    EXPECT_FLOAT_EQ(percentage->AttributeValueBase100(), 5.0f);
    EXPECT_EQ(percentage->FormattedAttributeValue(), "5");
    // A value of 2.5 is shown as it stands, while the fractions 0.05 and 0.0075 are shown times
    // one hundred, without trailing zeros.
    EXPECT_EQ(Card(2.5f)->FormattedAttributeValue(), "2.5");
    EXPECT_EQ(Card(0.0075f)->FormattedAttributeValue(), "0.75");
    EXPECT_FALSE(percentage->IsMaxLevel());

    percentage->UseUpgrade(7);
    EXPECT_EQ(percentage->Level(), 4);
    EXPECT_EQ(percentage->PurchaseStage(), 7);
}

TEST(UpgradeModel, AttributesFollowCardLevels) {
    // With no cards assigned, the attributes read as zero instead of failing on the empty
    // pointers.
    UpgradeModel model;
    EXPECT_EQ(model.Attack(), 0);
    EXPECT_EQ(model.CriticalDamage(), 0.0f);
    EXPECT_EQ(model.FireDamagePercentage(), 0.0f);

    model.attack = Card(2.5f, 3);
    model.magicPercentage = Card(0.05f, 3);
    // Attributes with several cards add up value times level: 0.1 * 2 + 0.05 * 1 = 0.25. A null
    // entry, as in the critical damage list below, adds nothing.
    model.attackSpeedPercentage = {Card(0.1f, 2), Card(0.05f, 1)};
    model.criticalDamage = {Card(0.2f, 1), nullptr};
    EXPECT_EQ(model.Attack(), 7) << "7.5 truncated";
    EXPECT_FLOAT_EQ(model.MagicPercentage(), 0.15f);
    EXPECT_FLOAT_EQ(model.AttackSpeedPercentage(), 0.25f);
    EXPECT_FLOAT_EQ(model.CriticalDamage(), 0.2f);

    // A purchase counts from the next read on.
    model.attack->UseUpgrade(1);
    EXPECT_EQ(model.Attack(), 10);
    // One attack card, one magic card, two for attack speed and one for critical damage; the null
    // entry is not counted.
    EXPECT_EQ(model.Cards().size(), 5u);
}

}  // namespace
}  // namespace Tarvix::PassiveUpgrade::Test
