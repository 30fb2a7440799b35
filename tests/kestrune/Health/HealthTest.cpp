/*
 * Checks the health rules: how damage, healing and death change the value, which events they raise
 * and in which order. Most tests drive the model directly and compare a journal of its events with
 * an expected list. One makes a listener strike again while a hit is still being reported, another
 * uses values at the edge of the integer range, and the last sends the same operations through the
 * controller and its interface.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kestrune/Health/Controller/HealthController.h"
#include "kestrune/Health/Model/HealthModel.h"

namespace Kestrune::Health::Test {
namespace {

// Records every event of a health, in order.
struct Journal {
    std::vector<std::string> lines;

    // The listeners capture this journal, so it must stay alive and in place while the model can
    // still raise events.
    void Watch(Model::HealthModel& model) {
        model.OnHealthChanged.Subscribe([this](int h) { lines.push_back("changed " + std::to_string(h)); });
        model.OnTakeDamage.Subscribe([this](int d) { lines.push_back("damage " + std::to_string(d)); });
        model.OnHeal.Subscribe([this](int a) { lines.push_back("heal " + std::to_string(a)); });
        model.OnDie.Subscribe([this] { lines.push_back("die"); });
    }
};

TEST(HealthModel, OperationsRaiseTheirEventsInOrder) {
    struct Step {
        enum { Damage, Heal, Die } op;
        int value;
    };
    // The last two fields are the expected health after all steps and the expected events over the
    // whole run.
    struct Case {
        const char* name;
        int maxHealth;
        std::vector<Step> steps;
        int health;
        std::vector<std::string> events;
    };
    // Damage is not cut off at zero: 30 - 50 gives -20. Healing is cut off at the maximum, so 90 +
    // 50 gives 100, yet the event reports the requested 50. Once health is zero or less, further
    // calls change nothing and raise nothing, so Die leaves -2 as it is instead of setting 0.
    const Case cases[] = {
        {"overkill goes negative", 30, {{Step::Damage, 50}}, -20, {"changed -20", "damage 50", "die"}},
        {"heal is capped but reports the request", 100, {{Step::Damage, 10}, {Step::Heal, 50}}, 100,
         {"changed 90", "damage 10", "changed 100", "heal 50"}},
        {"exact kill", 10, {{Step::Damage, 10}}, 0, {"changed 0", "damage 10", "die"}},
        {"the dead ignore everything", 10, {{Step::Damage, 12}, {Step::Damage, 5}, {Step::Heal, 5}, {Step::Die, 0}}, -2,
         {"changed -2", "damage 12", "die"}},
        {"die sets zero", 40, {{Step::Die, 0}, {Step::Die, 0}}, 0, {"changed 0", "die"}},
        {"born dead", 0, {{Step::Damage, 1}, {Step::Heal, 1}, {Step::Die, 0}}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Model::HealthModel model(c.maxHealth);
        Journal journal;
        journal.Watch(model);
        for (const Step& s : c.steps) {
            if (s.op == Step::Damage) model.TakeDamage(s.value);
            else if (s.op == Step::Heal) model.Heal(s.value);
            else model.Die();
        }
        EXPECT_EQ(model.Health(), c.health);
        EXPECT_EQ(model.MaxHealth(), c.maxHealth);
        EXPECT_EQ(model.IsDead(), c.health <= 0);
        EXPECT_EQ(journal.lines, c.events);
    }
}

// A handler of a hit that deals the killing blow itself: the death is announced once, by that blow,
// and the outer hit that is still running does not announce it again.
TEST(HealthModel, AKillDealtInsideAHitsOwnEventsDiesOnce) {
    for (bool fromChange : {false, true}) {
        SCOPED_TRACE(fromChange ? "from the health change" : "from the damage event");
        Model::HealthModel model(50);
        Journal journal;
        bool dealt = false;
        auto killer = [&] {
            if (dealt) return;
            // Set before the inner hit, because that hit raises the same event and enters this
            // handler again.
            dealt = true;
            model.TakeDamage(100);
        };
        if (fromChange) model.OnHealthChanged.Subscribe([&](int) { killer(); });
        else model.OnTakeDamage.Subscribe([&](int) { killer(); });
        journal.Watch(model);
        model.TakeDamage(10);
        // Both hits count in full: 50 - 10 - 100 = -60. The journal is checked for the number of
        // deaths and not for exact order, since the inner hit's lines fall between those of the
        // outer one.
        EXPECT_EQ(model.Health(), -60);
        EXPECT_EQ(std::count(journal.lines.begin(), journal.lines.end(), "die"), 1);
        model.Die();
        EXPECT_EQ(std::count(journal.lines.begin(), journal.lines.end(), "die"), 1);
    }
}

TEST(HealthModel, ExtremeHitsSaturateInsteadOfOverflowing) {
    Model::HealthModel model(5);
    model.TakeDamage(2147483647);
    // 5 - 2147483647 lies six above the lowest 32-bit value, so the exact result still fits.
    EXPECT_EQ(model.Health(), -2147483642);
    Model::HealthModel healed(2147483647);
    healed.TakeDamage(1);
    // Health is 2147483646 here, so adding the amount in plain 32-bit arithmetic would overflow.
    // The result must be the maximum instead.
    healed.Heal(2147483647);
    EXPECT_EQ(healed.Health(), 2147483647);
}

TEST(HealthController, ForwardsEverythingToItsModel) {
    Controller::HealthController health(100);
    // Most calls go through the interface, as a user of any health would make them, while the
    // change event is taken from the controller itself. Both must reach the same model for the
    // single list to come out in order: 100 - 30 = 70, then 80, then 0.
    Interface::IHealth& asInterface = health;
    std::vector<std::string> seen;
    asInterface.OnTakeDamage().Subscribe([&](int d) { seen.push_back("damage " + std::to_string(d)); });
    asInterface.OnHeal().Subscribe([&](int a) { seen.push_back("heal " + std::to_string(a)); });
    asInterface.OnDie().Subscribe([&] { seen.push_back("die"); });
    health.OnHealthChanged().Subscribe([&](int h) { seen.push_back("changed " + std::to_string(h)); });
    asInterface.TakeDamage(30);
    asInterface.Heal(10);
    asInterface.Die();
    EXPECT_EQ(seen, (std::vector<std::string>{"changed 70", "damage 30", "changed 80", "heal 10", "changed 0", "die"}));
    EXPECT_EQ(asInterface.Health(), 0);
    EXPECT_EQ(asInterface.MaxHealth(), 100);
    EXPECT_EQ(health.model().Health(), 0);
}

}  // namespace
}  // namespace Kestrune::Health::Test
