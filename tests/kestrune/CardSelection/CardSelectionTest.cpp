/*
 * Checks how cards are drawn from a pool into a row of views and how a choice travels on. Contents
 * go into the controller's model, ShowCardContents shuffles a copy of that pool and hands the
 * front of it to the views, and a click on a view passes its content through the controller to the
 * mediator. The test doubles just keep pointers, so results are compared by identity rather than
 * by title.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "kestrune/CardSelection/Controller/CardController.h"

namespace Kestrune::CardSelection::Test {
namespace {

using Interface::ICardContent;
using Interface::ICardView;

class Content : public ICardContent {
public:
    explicit Content(std::string title) : title(std::move(title)) {}
    const engine::ui::Sprite& Sprite() const override { return sprite; }
    const std::string& Title() const override { return title; }
    const std::string& Description() const override { return title; }
    std::int32_t Level() const override { return 0; }
    bool IsMaxLevel() const override { return false; }

private:
    engine::ui::Sprite sprite;
    std::string title;
};

// Keeps a plain pointer to the content it was given and owns nothing. Click sends whatever is
// shown at that moment, which is null for a view that was never filled.
class View : public ICardView {
public:
    engine::core::Event<ICardContent*>& OnCardSelected() override { return selected; }
    void SetCardContent(ICardContent* cardContent) override { shown = cardContent; }
    void DisableCard() override { shown = nullptr; }
    void Click() { selected.Invoke(shown); }

    ICardContent* shown = nullptr;
    engine::core::Event<ICardContent*> selected;
};

class Mediator : public Interface::ICardMediator {
public:
    void HandleCardSelection(ICardContent* selectedCard) override { chosen.push_back(selectedCard); }
    void AddCardViews(const std::vector<ICardView*>&) override {}
    std::vector<ICardContent*> chosen;
};

class CardSelection : public testing::Test {
protected:
    // Declaration order matters: the controller comes last, so it is built after the mediator it
    // points to and destroyed before the mediator, views and contents.
    Content a{"a"}, b{"b"}, c{"c"}, d{"d"};
    View views[3];
    Mediator mediator;
    Controller::CardController controller{&mediator};

    void SetUp() override {
        // The order of adding decides which view gets which card: views[0] receives the first card
        // of the shuffled copy.
        for (View& v : views) controller.AddCardView(&v);
    }
};

TEST_F(CardSelection, DrawIsTheSharedShuffleOfACopy) {
    for (ICardContent* content : std::vector<ICardContent*>{&a, &b, &c, &d}) controller.AddCardContent(content);
    engine::core::Random::init(99);
    // What the shared shuffle of the same list gives from the same state: from the back, k in [0, n).
    std::vector<ICardContent*> expected{&a, &b, &c, &d};
    // With four cards this makes three draws: k from 0 to 3 swaps with index 3, k from 0 to 2 with
    // index 2, and k from 0 to 1 with index 1. One draw more or less in the controller, or another
    // range, could give a different order.
    for (int n = 4; n > 1; --n) std::swap(expected[static_cast<std::size_t>(engine::core::Random::range(0, n))], expected[n - 1]);
    // The loop above advanced the shared generator, so it is seeded again to give the controller
    // the same starting state.
    engine::core::Random::init(99);
    controller.ShowCardContents(3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(views[i].shown, expected[static_cast<std::size_t>(i)]) << i;
    EXPECT_EQ(controller.CardModel().CardContents(), (std::vector<ICardContent*>{&a, &b, &c, &d})) << "the pool is untouched";
}

TEST_F(CardSelection, SmallPoolFillsOnlyTheFirstViews) {
    // Card d is not in the pool, so finding it here afterwards proves the view was neither
    // refilled nor cleared to null.
    views[2].shown = &d;
    controller.AddCardContent(&a);
    controller.AddCardContent(&b);
    controller.ShowCardContents(3);
    EXPECT_NE(views[0].shown, nullptr);
    EXPECT_NE(views[1].shown, nullptr);
    EXPECT_NE(views[0].shown, views[1].shown);
    EXPECT_EQ(views[2].shown, &d) << "the third view keeps what it showed";
}

TEST_F(CardSelection, EmptyPoolAndRemovals) {
    EXPECT_FALSE(controller.HasCardContents());
    // Drawing from an empty pool is allowed and leaves the views as they were.
    controller.ShowCardContents(3);
    for (View& v : views) EXPECT_EQ(v.shown, nullptr);

    controller.AddCardContent(&a);
    controller.AddCardContent(&b);
    // The pool accepts the same card twice, and removing the absent c changes nothing, so three
    // entries remain. Removing a then turns {a, b, a} into {b, a}.
    controller.AddCardContent(&a);
    controller.RemoveCardContent(&c);
    EXPECT_EQ(controller.CardModel().CardContents().size(), 3u);
    controller.RemoveCardContent(&a);
    EXPECT_EQ(controller.CardModel().CardContents(), (std::vector<ICardContent*>{&b, &a})) << "first occurrence only";
    controller.ClearCardContents();
    EXPECT_FALSE(controller.HasCardContents());
}

TEST_F(CardSelection, AHandLargerThanTheRowShowsWhatFits) {
    for (ICardContent* content : std::vector<ICardContent*>{&a, &b, &c, &d}) controller.AddCardContent(content);
    // Four cards are drawn for three views, so the fourth has nowhere to go and is dropped without
    // an error.
    controller.ShowCardContents(4);
    for (View& v : views) EXPECT_NE(v.shown, nullptr);
}

TEST_F(CardSelection, ChoiceGoesToTheMediator) {
    // With a single card in the pool the shuffle has one possible result, so views[0] must show c.
    controller.AddCardContent(&c);
    controller.ShowCardContents(1);
    views[0].Click();
    ASSERT_EQ(mediator.chosen.size(), 1u);
    EXPECT_EQ(mediator.chosen[0], &c);
}

}  // namespace
}  // namespace Kestrune::CardSelection::Test
