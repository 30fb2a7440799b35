/*
 * Checks how a card widget turns a card's content into picture, texts, background tint and level
 * pips, and how a tap reports that content back. The fixture builds the widget by hand and leaves
 * it hidden; SetCardContent() fills and shows it, and DisableCard() hides it again. The level
 * drives the look, so the tests change the fake content's level and set the same content again.
 * Bad levels, empty lists and a tap without content must raise errors with fixed messages.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tarvix/CardSelection/View/CardView.h"

namespace Tarvix::CardSelection::View::Test {
namespace {

using engine::math::Color;

// Its fields can be changed between calls, and the view sees a change when the content is set
// again.
struct FakeContent : Kestrune::CardSelection::Interface::ICardContent {
    engine::ui::Sprite picture{"fireball", 64, 64};
    std::string title = "Fireball";
    std::string description = "Throws fire";
    int level = 0;
    const engine::ui::Sprite& Sprite() const override { return picture; }
    const std::string& Title() const override { return title; }
    const std::string& Description() const override { return description; }
    std::int32_t Level() const override { return level; }
    // Stays false even at the top level, so the maxed pips the tests expect cannot come from this
    // answer and must follow from Level().
    bool IsMaxLevel() const override { return false; }
};

// A card widget with four pips and four tints, hidden as the card screen leaves it.
class CardViewTest : public testing::Test {
protected:
    const Color grey{0.5f, 0.5f, 0.5f, 1.0f};
    const Color green{0.0f, 1.0f, 0.0f, 1.0f};
    const Color blue{0.0f, 0.0f, 1.0f, 1.0f};
    const Color gold{1.0f, 0.8f, 0.0f, 1.0f};
    engine::core::World world;
    engine::core::GameObject& card = world.CreateGameObject("Card");
    // Members are initialised in the order they are declared, and Make() uses the colours, the
    // world and the card, so this must stay below them.
    CardView& view = Make();
    FakeContent content;

    engine::ui::Image& Child(const std::string& name) {
        engine::core::GameObject& o = world.CreateGameObject(name);
        o.AddComponent<engine::ui::RectTransform>();
        o.transform().SetParent(&card.transform(), false);
        return o.AddComponent<engine::ui::Image>();
    }
    CardView& Make() {
        card.AddComponent<engine::ui::RectTransform>();
        card.AddComponent<engine::ui::Image>();
        card.AddComponent<engine::ui::Button>();
        auto& v = card.AddComponent<CardView>();
        v.cardBackgroundColorByLevel = {grey, green, blue, gold};
        v.levelIndicatorEmpty = {"empty", 8, 8};
        v.levelIndicatorFilled = {"filled", 8, 8};
        v.levelIndicatorMaxed = {"maxed", 8, 8};
        v.image = engine::core::Ref(Child("Picture"));
        for (const char* name : {"Title", "Description"}) {
            engine::core::GameObject& o = world.CreateGameObject(name);
            o.transform().SetParent(&card.transform(), false);
            (std::string(name) == "Title" ? v.title : v.description) = engine::core::Ref(o.AddComponent<engine::ui::Text>());
        }
        for (int i = 0; i < 4; ++i) v.levelIndicators.emplace_back(Child("Pip"));
        // Hidden before the first test step, so an active card later proves that SetCardContent()
        // switched it on.
        card.SetActive(false);
        return v;
    }
    // One letter per pip in list order: e for empty, f for filled, m for maxed. Two filled pips
    // and two empty ones read "ffee". This works only while the three sprite names start with
    // different letters.
    std::string Pips() const {
        std::string shown;
        for (const auto& pip : view.levelIndicators) shown += pip->sprite().name.substr(0, 1);
        return shown;
    }
};

TEST_F(CardViewTest, ShowsTheContentWithTheTintAndThePipsOfTheLevelItReaches) {
    struct Case {
        int level;
        Color tint;
        std::string pips;
    };
    // The pips show the level the card would reach: level 0 fills one pip, level 2 fills three.
    // Level 3 would fill all four, so they switch to maxed. Level 7 lies past both lists and keeps
    // the last tint, gold, with all pips maxed.
    for (const Case& c : {Case{0, grey, "feee"}, Case{1, green, "ffee"}, Case{2, blue, "fffe"},
                          Case{3, gold, "mmmm"}, Case{7, gold, "mmmm"}}) {
        content.level = c.level;
        view.SetCardContent(&content);
        EXPECT_TRUE(card.activeSelf());
        // Green and blue are enough to tell the tints apart: the pairs are 0.5/0.5, 1/0, 0/1 and
        // 0.8/0.
        EXPECT_EQ(view.CardImage()->color().g, c.tint.g) << c.level;
        EXPECT_EQ(view.CardImage()->color().b, c.tint.b) << c.level;
        EXPECT_EQ(Pips(), c.pips) << c.level;
    }
    EXPECT_EQ(view.image->sprite().name, "fireball");
    EXPECT_EQ(view.title->text(), "Fireball");
    EXPECT_EQ(view.description->text(), "Throws fire");
    view.DisableCard();
    EXPECT_FALSE(card.activeSelf());
}

TEST_F(CardViewTest, ATapReportsTheContentShown) {
    std::vector<Kestrune::CardSelection::Interface::ICardContent*> chosen;
    view.OnCardSelected().Subscribe([&](auto* c) { chosen.push_back(c); });
    content.level = 1;
    view.SetCardContent(&content);
    view.CardButton()->onClick.Invoke();
    EXPECT_EQ(chosen, std::vector<Kestrune::CardSelection::Interface::ICardContent*>{&content});
}

TEST_F(CardViewTest, BrokenContentsAndWidgetsRaiseTheirErrors) {
    // Runs the action and returns the text of its exception, or "no error", so that a missing
    // exception shows up as a plain text mismatch.
    auto message = [](const std::function<void()>& run) {
        try {
            run();
        } catch (const std::exception& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    // No content has been set yet, so nothing has shown the card; it is activated by hand before
    // the tap.
    card.SetActive(true);
    EXPECT_EQ(message([&] { view.CardButton()->onClick.Invoke(); }), "Card content is null");
    content.level = -1;
    EXPECT_EQ(message([&] { view.SetCardContent(&content); }), "Invalid level value");
    content.level = 1;
    // Each case breaks one thing only. The tints are put back before the pips are cleared, or the
    // background error would be raised in place of the pip error.
    auto tints = view.cardBackgroundColorByLevel;
    view.cardBackgroundColorByLevel.clear();
    EXPECT_EQ(message([&] { view.SetCardContent(&content); }), "Card background list is empty");
    view.cardBackgroundColorByLevel = tints;
    view.levelIndicators.clear();
    EXPECT_EQ(message([&] { view.SetCardContent(&content); }), "Level indicators list is empty");
}

}  // namespace
}  // namespace Tarvix::CardSelection::View::Test
