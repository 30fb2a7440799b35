/*
 * Checks how a damage report credits health loss to skills. HitLanding opens a hit for a source,
 * HealthTaken and TargetFinished are credited to the hit that is open, and HitLanded closes it.
 * Hits can nest, so the order and pairing of these calls decide who gets the credit.
 */
#include <gtest/gtest.h>

#include "tarvix/Player/Damage/Model/DamageReport.h"

namespace Tarvix::Player::Damage::Model {
namespace {

class DamageReportTest : public ::testing::Test {
protected:
    // Their addresses stand for the skills; the values are not used. The report finds a line by
    // address, so the numbers must outlive it.
    int fire = 0, ice = 0;
    DamageReport report{{{&fire, "Fire"}, {&ice, "Ice"}}};

    static DamageResult From(const void* source, int damage, bool critical) {
        DamageResult hit(damage, engine::math::Color{1, 1, 1, 1}, critical);
        hit.SetSource(source);
        return hit;
    }
    // One hit landing on a target whose health goes from `before` by `amount`.
    void Land(const void* source, int amount, int before, bool critical, bool finishes = false) {
        report.HitLanding(From(source, amount, critical));
        // Passes the health left after the blow, which is negative when the blow is larger than
        // what was there.
        report.HealthTaken(amount, before - amount);
        if (finishes) report.TargetFinished();
        report.HitLanded();
    }
};

TEST_F(DamageReportTest, PutsHealthTakenCriticalsAndKillsDownToTheSkillOfTheHitLanding) {
    Land(&fire, 100, 1000, false);
    Land(&fire, 300, 900, true);
    // The finishing blow counts only what was left to take.
    Land(&ice, 1000, 600, true, true);
    const DamageReport::Line* f = report.Find("Fire");
    const DamageReport::Line* i = report.Find("Ice");
    ASSERT_NE(f, nullptr);
    ASSERT_NE(i, nullptr);
    // The fields are name, damage, critical hits, critical damage and kills. Fire took 100 + 300,
    // of which 300 were critical, hence the share of 0.75 below.
    EXPECT_EQ(*f, (DamageReport::Line{"Fire", 400, 1, 300, 0}));
    EXPECT_EQ(*i, (DamageReport::Line{"Ice", 600, 1, 600, 1}));
    EXPECT_DOUBLE_EQ(f->CritShare(), 0.75);
    EXPECT_DOUBLE_EQ(i->CritShare(), 1.0);
    EXPECT_EQ(report.TotalDamage(), 1000);
    EXPECT_EQ(report.Kills(), 1);
    EXPECT_EQ(report.Find("Wind"), nullptr);
}

TEST_F(DamageReportTest, HealthOutsideAHitAndHitsOfUnknownSourcesCountForNobody) {
    // No hit is open here, so neither the health nor the kill has an owner.
    report.HealthTaken(50, 950);
    report.TargetFinished();
    int other = 0;
    Land(&other, 70, 950, true, true);
    // A hit that took nothing (a dodge, a shield) is no critical hit either.
    Land(&fire, 0, 880, true);
    EXPECT_EQ(report.TotalDamage(), 0);
    EXPECT_EQ(report.Kills(), 0);
    EXPECT_EQ(report.Find("Fire")->crits, 0);
    // With no damage at all the share is 0, not a division by zero.
    EXPECT_DOUBLE_EQ(report.Find("Fire")->CritShare(), 0.0);
}

TEST_F(DamageReportTest, AHitLandingInsideAnotherIsItsOwnAndTheOuterOneGoesOnAfterIt) {
    report.HitLanding(From(&fire, 10, false));
    report.HealthTaken(10, 90);
    report.HitLanding(From(&ice, 20, true));
    report.HealthTaken(20, 70);
    // Closes the inner hit, so the next 5 points go to Fire again: 10 + 5 = 15.
    report.HitLanded();
    report.HealthTaken(5, 65);
    report.HitLanded();
    EXPECT_EQ(report.Find("Fire")->damage, 15);
    EXPECT_EQ(report.Find("Ice")->critDamage, 20);
}

TEST_F(DamageReportTest, ResetKeepsTheSkillsInOrderWithNothingCounted) {
    Land(&ice, 100, 100, true, true);
    // Left open deliberately, to see that the reset drops it.
    report.HitLanding(From(&fire, 1, false));
    report.Reset();
    // The hit still open before the reset no longer claims what comes next.
    report.HealthTaken(40, 0);
    ASSERT_EQ(report.Lines().size(), 2u);
    EXPECT_EQ(report.Lines()[0], (DamageReport::Line{"Fire"}));
    EXPECT_EQ(report.Lines()[1], (DamageReport::Line{"Ice"}));
}

}  // namespace
}  // namespace Tarvix::Player::Damage::Model
