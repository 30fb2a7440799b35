/*
 * Plays a stage and checks how its card screen deals hands, applies choices and limits rerolls,
 * and what that does to the game around it. Each test starts with Play(), because pool, hand and
 * reroll button are read from the running stage. Hands are opened directly with ShowCards() or
 * come from level-ups, and a choice goes through the mediator or ChooseCard(). A time scale of 0
 * marks an open hand and 1 marks play going on. A hand asked for while another is open is counted
 * in PendingHands() and opens after the choice.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/ui/CanvasGroup.h"
#include "tarvix/Player/Skill/Model/SkillBase.h"
#include "tests/support/FlowStageTest.h"

namespace Tarvix::CardSelection::Controller::Test {
namespace {

using ICardContent = Kestrune::CardSelection::Interface::ICardContent;

// The card screen of a running stage, with rerolls that pay at once.
class CardManagerTest : public App::Test::FlowStageTest {
protected:
    int videos = 0;

    void SetUp() override {
        FlowStageTest::SetUp();
        // The reward runs inside the call, before true is returned, so a test can look at the new
        // hand and the remaining rerolls as soon as Reroll() comes back. The counter shows how
        // many videos were asked for.
        f.cards->showRewardedVideo = [this](std::function<void()> reward) {
            ++videos;
            reward();
            return true;
        };
    }
    // This is the model's own list, not a copy. Removing a card changes it, so tests that remove
    // cards while looping go over a copy.
    const std::vector<ICardContent*>& Pool() const { return f.cards->Cards().CardModel().CardContents(); }
    std::vector<ICardContent*> Hand() const {
        std::vector<ICardContent*> hand;
        for (auto* view : f.ShownCards()) hand.push_back(view->CardContent());
        return hand;
    }
    void Reroll() { f.rerollButton->onClick.Invoke(); }
    engine::ui::CanvasGroup& RerollGroup() const { return *f.rerollButton->GetComponent<engine::ui::CanvasGroup>(); }
};

TEST_F(CardManagerTest, ThePoolHoldsTheSkillCardsThenTheAttributeCards) {
    Play();
    // The skill cards are copied first and the attribute cards appended, and comparing vectors
    // makes the order count as well as the contents.
    std::vector<ICardContent*> expected = f.skills().GetCards();
    for (ICardContent* card : f.combat.temporaryAttributes->GetCards()) expected.push_back(card);
    EXPECT_EQ(Pool(), expected);
    // Four is one more than a hand shows, so a single hand cannot use up the pool.
    EXPECT_GE(Pool().size(), 4u);
}

TEST_F(CardManagerTest, AHandShowsThreeDistinctCardsOfThePoolAndPausesPlay) {
    Play();
    const std::set<ICardContent*> pool(Pool().begin(), Pool().end());
    f.cards->ShowCards();
    EXPECT_TRUE(f.cardBackground->activeSelf());
    EXPECT_EQ(f.TimeScale(), 0.0f);
    EXPECT_FALSE(f.autoAim->enabled()) << "touch input is off while choosing";
    for (int hand = 0; hand < 8; ++hand) {
        const std::vector<ICardContent*> shown = Hand();
        ASSERT_EQ(shown.size(), 3u);
        // A set drops duplicates, so a card shown twice would leave a size of 2 instead of 3.
        EXPECT_EQ(std::set<ICardContent*>(shown.begin(), shown.end()).size(), 3u);
        for (ICardContent* card : shown) EXPECT_TRUE(pool.count(card));
        f.cards->RestartCards();  // rerolls back, so the loop can keep drawing
        Reroll();
    }
}

TEST_F(CardManagerTest, ChoosingACardResumesPlayAndAppliesIt) {
    Play();
    f.cards->ShowCards();
    auto* attribute = f.combat.temporaryAttributes->GetCards().front();
    const int before = attribute->Level();
    // The card goes straight to the mediator, so the test does not depend on whether this
    // attribute was dealt into the hand.
    f.cards->Mediator().HandleCardSelection(attribute);
    EXPECT_FALSE(f.cards->IsChoosing());
    EXPECT_FALSE(f.cardBackground->activeSelf());
    EXPECT_TRUE(f.ShownCards().empty());
    EXPECT_EQ(f.TimeScale(), 1.0f);
    EXPECT_TRUE(f.autoAim->enabled());
    EXPECT_EQ(attribute->Level(), before + 1);
    // A second tap of the same closed hand applies nothing.
    f.cards->Mediator().HandleCardSelection(attribute);
    EXPECT_EQ(attribute->Level(), before + 1);
}

TEST_F(CardManagerTest, ASkillLeavesThePoolOnTheChoiceThatBringsItToItsTopLevel) {
    Play();
    auto initial = f.skills().skillConfig->initialSkill;
    ASSERT_GT(initial->levelModifiers.size(), 1u);
    // Each pass has to open a hand first, because a choice made on a closed hand applies nothing
    // and the level would never reach its top.
    while (!initial->IsMaxLevel()) {
        ASSERT_NE(std::find(Pool().begin(), Pool().end(), initial.get()), Pool().end());
        f.cards->ShowCards();
        f.cards->Mediator().HandleCardSelection(initial.get());
    }
    EXPECT_EQ(std::find(Pool().begin(), Pool().end(), initial.get()), Pool().end());
    // Raising the same skill several times must not add it to the player again.
    EXPECT_EQ(f.skills().PlayerSkills().size(), 1u);
}

TEST_F(CardManagerTest, ThreeRerollsPerStage) {
    Play();
    f.cards->ShowCards();
    for (int i = 0; i < 3; ++i) {
        // Checked before each click, so the button must still work for the third reroll and lock
        // only after it.
        EXPECT_TRUE(f.rerollButton->IsInteractable()) << i;
        Reroll();
        EXPECT_TRUE(f.cards->IsChoosing());
        EXPECT_EQ(f.TimeScale(), 0.0f);
    }
    EXPECT_EQ(videos, 3);
    EXPECT_EQ(f.cards->rerollLimit, 0);
    EXPECT_FALSE(f.rerollButton->IsInteractable());
    EXPECT_FLOAT_EQ(RerollGroup().alpha(), 0.6f);
    EXPECT_FALSE(RerollGroup().blocksRaycasts());
    f.cards->RestartCards();
    EXPECT_EQ(f.cards->rerollLimit, 3);
    EXPECT_TRUE(f.rerollButton->IsInteractable());
    EXPECT_FLOAT_EQ(RerollGroup().alpha(), 1.0f);
}

TEST_F(CardManagerTest, ARerollWithFewerCardsThanViewsRefillsOnlyThatMany) {
    Play();
    f.cards->ShowCards();
    // Read before the reroll, to be compared with what the third view holds afterwards.
    ICardContent* third = f.cardViews[2]->CardContent();
    std::vector<ICardContent*> keep(Pool().begin(), Pool().begin() + 2);
    // The loop runs over a copy because RemoveCardContent() shrinks the pool, which would
    // invalidate iterators into it.
    for (ICardContent* card : std::vector<ICardContent*>(Pool())) 
        if (std::find(keep.begin(), keep.end(), card) == keep.end()) f.cards->RemoveCardContent(card);
    Reroll();
    // Compared as sets because the two remaining cards may land in the first two views in either
    // order.
    const std::set<ICardContent*> firstTwo{f.cardViews[0]->CardContent(), f.cardViews[1]->CardContent()};
    EXPECT_EQ(firstTwo, std::set<ICardContent*>(keep.begin(), keep.end()));
    EXPECT_EQ(f.cardViews[2]->CardContent(), third);
}

TEST_F(CardManagerTest, WithEveryCardAtItsTopALevelUpNeitherPausesNorShowsCards) {
    Play();
    // Emptying the pool leaves nothing to offer; the copy keeps the loop valid while cards are
    // removed.
    for (ICardContent* card : std::vector<ICardContent*>(Pool())) f.cards->RemoveCardContent(card);
    f.Kill(1);
    f.RunSeconds(4.0f);
    EXPECT_FALSE(f.cards->IsChoosing());
    EXPECT_EQ(f.TimeScale(), 1.0f);
    EXPECT_TRUE(f.ShownCards().empty());
}

TEST_F(CardManagerTest, ALevelUpAnnouncedWhileAHandIsOpenWaitsForTheChoice) {
    Play();
    f.cards->ShowCards();
    const std::vector<ICardContent*> first = Hand();
    // Raising the event directly places the level-up exactly while the hand is open, without
    // waiting for a kill to be counted.
    f.experience->OnLevelUp.Invoke(2);
    EXPECT_EQ(Hand(), first) << "the open hand is not replaced";
    EXPECT_EQ(f.cards->PendingHands(), 1);
    f.ChooseCard(0);
    EXPECT_TRUE(f.cards->IsChoosing()) << "the waiting hand opens at once";
    EXPECT_EQ(f.TimeScale(), 0.0f);
    EXPECT_EQ(f.cards->PendingHands(), 0);
    f.ChooseCard(1);
    EXPECT_FALSE(f.cards->IsChoosing());
    EXPECT_EQ(f.TimeScale(), 1.0f);
}

TEST_F(CardManagerTest, QuickKillsOfferOneHandPerLevelUp) {
    Play();
    f.Kill(3);
    int hands = 0;
    for (int i = 0; i < 3; ++i) {
        // The cap of 600 turns a hand that never opens into a failure instead of an endless wait.
        ASSERT_TRUE(f.RunUntil([&] { return f.cards->IsChoosing(); }, 600)) << "hand " << i + 1;
        // The bar empties on real time: a later level-up can be announced while this hand is open.
        f.RunSeconds(1.0f);
        f.ChooseCard(0);
        ++hands;
    }
    f.RunSeconds(1.0f);
    EXPECT_EQ(hands, 3);
    EXPECT_EQ(f.experience->experienceModel()->data().CurrentLevel(), 4);
    EXPECT_FALSE(f.cards->IsChoosing()) << "the opening choice has not come yet: it is game time";
}

TEST_F(CardManagerTest, TheEndOfTheStageDropsTheOpenAndTheWaitingHands) {
    Play();
    f.cards->ShowCards();
    // With a hand already open, this second request is the waiting one that must be dropped along
    // with it.
    f.cards->ShowCards();
    f.KillAll();
    f.Step();
    EXPECT_FALSE(f.cards->IsChoosing());
    EXPECT_EQ(f.cards->PendingHands(), 0);
    EXPECT_TRUE(f.ShownCards().empty());
    EXPECT_EQ(f.TimeScale(), 1.0f);
}

}  // namespace
}  // namespace Tarvix::CardSelection::Controller::Test
