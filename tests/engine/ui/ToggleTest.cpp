/*
 * Checks how a switch answers clicks and direct calls, first alone and then as a member of a group
 * that keeps one switch on. Clicks enter through the event system as screen points, while direct
 * calls go to the toggle. The toggles built by the fixture append their reports to one shared
 * journal, so a test can compare the order of reports across toggles and can also prove that
 * nothing was reported.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace engine::ui;
using namespace engine::ui::test;
using engine::core::GameObject;
using engine::math::Rect;
using engine::math::Vector2;

namespace {

class Toggles : public UiFixture {
protected:
    EventSystem& events = world.System<EventSystem>();
    std::vector<std::string> journal;

    // A toggle with a background image at row `row` (100 units high), reporting into the journal.
    Toggle& MakeToggle(const std::string& name, int row) {
        RectTransform& rt = Widget(name, Rect{0, 100.0f * static_cast<float>(row), 400, 100});
        rt.gameObject().AddComponent<Image>();
        Toggle& t = rt.gameObject().AddComponent<Toggle>();
        t.onValueChanged.Subscribe([this, name](bool on) { journal.push_back(name + (on ? " on" : " off")); });
        return t;
    }
    // The centre of a toggle's rectangle. Row(1) is (200, 150), inside the band from 100 to 200
    // that MakeToggle gives row 1.
    Vector2 Row(int row) { return {200, 100.0f * static_cast<float>(row) + 50}; }
};

TEST_F(Toggles, AClickFlipsTheSwitchAndReportsTheNewState) {
    Toggle& terms = MakeToggle("terms", 0);
    Image& check = WidgetWith<Image>("Check", {10, 10, 20, 20}, terms.rectTransform());
    terms.SetGraphic(&check);
    EXPECT_FALSE(check.enabled());

    events.Click(Row(0));
    EXPECT_TRUE(terms.isOn());
    EXPECT_TRUE(check.enabled());
    events.Click(Row(0));
    EXPECT_FALSE(terms.isOn());
    // The switch is already off, so this call adds no journal line. The silent call after it
    // changes the state and the check graphic but also adds none, which is why the journal holds
    // just two entries.
    terms.SetIsOn(false);
    terms.SetIsOnWithoutNotify(true);
    EXPECT_TRUE(terms.isOn());
    EXPECT_TRUE(check.enabled());
    EXPECT_EQ(journal, (std::vector<std::string>{"terms on", "terms off"}));

    terms.SetInteractable(false);
    events.Click(Row(0));
    EXPECT_TRUE(terms.isOn()) << "not interactable";
}

TEST_F(Toggles, AGroupKeepsOneSwitchOn) {
    GameObject& groupObject = world.CreateGameObject("Tabs");
    ToggleGroup& group = groupObject.AddComponent<ToggleGroup>();
    Toggle& a = MakeToggle("a", 0);
    Toggle& b = MakeToggle("b", 1);
    Toggle& c = MakeToggle("c", 2);
    for (Toggle* t : {&a, &b, &c}) t->SetGroup(&group);
    loop.Step();  // the group starts: with none on, the first goes on
    EXPECT_TRUE(a.isOn());
    journal.clear();

    events.Click(Row(1));
    EXPECT_EQ(group.ActiveToggles(), std::vector<Toggle*>{&b});
    // The others go off before the new one reports.
    EXPECT_EQ(journal, (std::vector<std::string>{"a off", "b on"}));
    journal.clear();

    events.Click(Row(1));
    EXPECT_TRUE(b.isOn()) << "the last switch on stays on";
    // Code gets the same refusal as a click while the group forbids having none on, and the
    // refused change is not reported.
    b.SetIsOn(false);
    EXPECT_TRUE(b.isOn());
    EXPECT_TRUE(journal.empty());

    group.SetAllowSwitchOff(true);
    events.Click(Row(1));
    EXPECT_FALSE(group.AnyTogglesOn());

    // Allowing none on does not allow two on: turning a on still turns c off.
    c.SetIsOn(true);
    a.SetIsOn(true);
    EXPECT_EQ(group.ActiveToggles(), std::vector<Toggle*>{&a});
    group.SetAllowSwitchOff(false);
    // This clears the group even though switching off is forbidden again, unlike SetIsOn(false) on
    // the last active toggle above.
    group.SetAllTogglesOff();
    EXPECT_FALSE(group.AnyTogglesOn());

    // A member that leaves the group no longer switches the others.
    c.SetGroup(nullptr);
    a.SetIsOn(true);
    c.SetIsOn(true);
    EXPECT_TRUE(a.isOn());
    EXPECT_EQ(group.toggles(), (std::vector<Toggle*>{&a, &b}));
    // Deactivating b takes it out of the group's list. The list already lacked c, which left
    // through SetGroup(nullptr).
    c.gameObject().SetActive(false);
    b.gameObject().SetActive(false);
    EXPECT_EQ(group.toggles(), std::vector<Toggle*>{&a});
}

}  // namespace
