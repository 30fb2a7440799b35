/*
 * Checks which skills a stage starts with, how cards add or raise them, and on which frames they
 * fire. RestartSkills sets up a stage, UpgradeOrAddSkill changes the player's list, and the frame
 * loop counts cooldowns down and raises OnSkillUsed. The fixture records those events with their
 * frame numbers, and the timing tests compare these records. No skill fires in these tests until
 * RestartSkills has filled the list.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/core/World.h"
#include "tarvix/Player/Attributes/Model/PlayerAttributes.h"
#include "tarvix/Player/Attributes/Model/TemporaryAttributes.h"
#include "tarvix/Player/Controller/SkillController.h"
#include "tarvix/Player/Damage/Model/AttackDamageStrategy.h"
#include "tarvix/Player/Skill/Model/SkillAtPlayerLocation.h"

namespace Tarvix::Player::Controller::Test {
namespace {

using SkillPtr = std::shared_ptr<Skill::Model::SkillBase>;
using Kestrune::CardSelection::Interface::ICardContent;

// Four level modifiers by default leave room for the level-ups the tests make.
SkillPtr MakeSkill(float cooldown, int levels = 4) {
    auto skill = std::make_shared<SkillAtPlayerLocation>();
    skill->cooldown = cooldown;
    skill->damageTypeStrategy = std::make_shared<Damage::Model::AttackDamageStrategy>();
    skill->levelModifiers.resize(static_cast<std::size_t>(levels));
    return skill;
}

class SkillControllerTest : public testing::Test {
protected:
    engine::core::World world;
    engine::core::FrameLoop loop{world};
    SkillPtr initial = MakeSkill(0.24f);
    SkillPtr second = MakeSkill(1.0f);
    SkillPtr third = MakeSkill(1.0f);
    std::shared_ptr<Skill::Model::SkillConfig> config = std::make_shared<Skill::Model::SkillConfig>();
    SkillController* controller = nullptr;
    // The frame of every use, by skill.
    std::vector<std::pair<Skill::Model::SkillBase*, int>> uses;

    void SetUp() override {
        config->initialSkill = initial;
        // Pairs of a stage and the skill it unlocks. A later stage keeps the unlocks of the
        // earlier ones, so stage 2 offers both skills.
        config->skillsPerStage = {{1, second}, {2, third}};
        auto& player = world.CreateGameObject("Player");
        player.SetActive(false);
        // Neither this component nor the temporary attributes below get any bonus, so the
        // cooldowns run at their configured length, which the frame counts rely on.
        player.AddComponent<Attributes::Model::PlayerAttributes>();
        auto& temporary = player.AddComponent<Attributes::Model::TemporaryAttributes>();
        temporary.attackSpeed = std::make_shared<Attributes::Model::AttributeBase>();
        temporary.criticalRate = std::make_shared<Attributes::Model::AttributeBase>();
        temporary.criticalDamage = std::make_shared<Attributes::Model::AttributeBase>();
        controller = &player.AddComponent<SkillController>(config);
        player.SetActive(true);
        // Notes the address of the skill, not a copy, so uses can be matched to the shared
        // pointers above.
        controller->OnSkillUsed.Subscribe([this](Skill::Model::SkillBase& s) { uses.push_back({&s, world.time().frameCount}); });
    }

    int UsesOf(const SkillPtr& skill) const {
        int n = 0;
        for (const auto& [s, frame] : uses) n += s == skill.get() ? 1 : 0;
        return n;
    }
};

TEST_F(SkillControllerTest, AStageStartsWithTheInitialSkillAloneWhichFiresOnTheFirstFrame) {
    // Raised beforehand, so that the level of 0 after the restart proves a reset.
    second->LevelUpSkill();
    controller->RestartSkills(1);
    EXPECT_EQ(controller->PlayerSkills(), (std::vector<SkillPtr>{initial}));
    // The initial skill begins at level 1 because it is owned from the start; level 0 means not
    // yet taken.
    EXPECT_EQ(initial->Level(), 1);
    EXPECT_EQ(second->Level(), 0) << "unlocked skills are reset but not added";
    loop.Step();
    ASSERT_EQ(uses.size(), 1u);
    EXPECT_EQ(uses[0].first, initial.get());
}

TEST_F(SkillControllerTest, UsesComeTheCooldownRoundedUpToFramesPlusOneApart) {
    controller->RestartSkills(1);
    // With the first use on the first frame and 16 frames between uses, they fall on frames 1, 17,
    // 33 and 49 of the run, enough for two gaps.
    loop.RunFrames(50);
    ASSERT_GE(uses.size(), 3u);
    // 0.24 s is 14.4 frames: 15 frames of counting, then the use on the next.
    EXPECT_EQ(uses[1].second - uses[0].second, 16);
    EXPECT_EQ(uses[2].second - uses[1].second, 16);
}

TEST_F(SkillControllerTest, CardsAddOrRaiseSkills) {
    controller->RestartSkills(1);
    // Already in the list, so its level rises from 1 to 2. The second skill is not, so the same
    // call adds it at level 1.
    controller->UpgradeOrAddSkill(initial);
    EXPECT_EQ(initial->Level(), 2);
    controller->UpgradeOrAddSkill(second);
    EXPECT_EQ(second->Level(), 1);
    EXPECT_EQ(controller->PlayerSkills(), (std::vector<SkillPtr>{initial, second}));
    loop.Step();
    ASSERT_EQ(uses.size(), 2u);
    EXPECT_EQ(uses[0].first, initial.get()) << "in the order they were added";
    EXPECT_EQ(uses[1].first, second.get());
    // A new stage forgets the last one's skills.
    controller->RestartSkills(2);
    EXPECT_EQ(controller->PlayerSkills(), (std::vector<SkillPtr>{initial}));
    EXPECT_EQ(initial->Level(), 1);
    EXPECT_EQ(second->Level(), 0);
}

TEST_F(SkillControllerTest, CardsListTheUnlockedSkillsThenTheInitialOne) {
    controller->RestartSkills(1);
    EXPECT_EQ(controller->GetCards(), (std::vector<ICardContent*>{second.get(), initial.get()}));
    // Makes the initial skill an unlocked one as well. It then appears twice, since the list is
    // not cleared of duplicates, and the unlocked part follows the order of the config entries,
    // not that of their stages.
    config->skillsPerStage.push_back({1, initial});
    controller->RestartSkills(2);
    EXPECT_EQ(controller->GetCards(), (std::vector<ICardContent*>{second.get(), third.get(), initial.get(), initial.get()}));
}

TEST_F(SkillControllerTest, StoppedProcessingFreezesCooldowns) {
    controller->RestartSkills(1);
    loop.Step();
    // Compared for exact equality later, so even one frame of counting would show.
    float left = initial->RemainingCooldown();
    controller->StopSkillProcessing();
    loop.RunSeconds(2.0f);
    EXPECT_EQ(initial->RemainingCooldown(), left);
    EXPECT_EQ(uses.size(), 1u);
}

TEST_F(SkillControllerTest, APauseFreezesCooldownsButAReadySkillStillFiresOnce) {
    controller->RestartSkills(1);
    controller->UpgradeOrAddSkill(second);
    loop.Step();
    ASSERT_EQ(uses.size(), 2u);
    // Run until the initial skill's cooldown has just run out, without its next use yet.
    loop.RunUntil([&] { return !initial->IsOnCooldown(); }, 100);
    // Confirms that the loop stopped in the gap between the end of the cooldown and the next use,
    // which takes one more frame.
    ASSERT_EQ(UsesOf(initial), 1);
    float secondLeft = second->RemainingCooldown();
    // Frames go on while time stands still. The ready skill needs a frame and no time, so it
    // fires; its new cooldown then cannot run down, which keeps it from firing again in the 120
    // frames.
    world.SetTimeScale(0.0f);
    loop.RunFrames(120);
    EXPECT_EQ(UsesOf(initial), 2) << "the skill that was ready fires once";
    EXPECT_EQ(UsesOf(second), 1);
    EXPECT_EQ(second->RemainingCooldown(), secondLeft);
    EXPECT_TRUE(initial->IsOnCooldown());
    world.SetTimeScale(1.0f);
    // About 60 frames, well over the 16 the initial skill needs between uses.
    loop.RunSeconds(1.0f);
    EXPECT_GT(UsesOf(initial), 2);
}

}  // namespace
}  // namespace Tarvix::Player::Controller::Test
