/*
 * Brings a combat world into a known state for a test: skills are restarted from a fresh
 * configuration, and the serpent is spawned from the world's own configuration after it has been
 * rewritten. Those settings stay in place after a call, so a later helper builds on what an
 * earlier one left. Of the helpers here only RunUntilAllOnRoad steps frames.
 */
#include "tests/support/CombatSceneFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/particles/ParticleSystem.h"
#include "tarvix/Effects/Interface/IEffect.h"
#include "tarvix/Serpent/Controller/Segment.h"
#include "tarvix/Serpent/Model/HealthLinearStrategy.h"
#include "tests/support/SerpentSceneFixture.h"

namespace Tarvix::App::Test {

bool CombatSceneFixture::RunUntilAllOnRoad(int maxFrames) {
    return RunUntil([this] { return SerpentSceneFixture::AllOnRoad(*this); }, maxFrames);
}

CombatSceneFixture::SkillPtr CombatSceneFixture::Skill(const std::string& name) const {
    SkillPtr skill = content.skills.Find(name);
    // ADD_FAILURE records the failure without leaving the test, so the caller still receives the
    // null pointer.
    if (!skill) ADD_FAILURE() << "no skill " << name << " in the content";
    return skill;
}

void CombatSceneFixture::StartWithSkills(int stage, const std::vector<SkillPtr>& active, int level) {
    auto config = std::make_shared<Player::Skill::Model::SkillConfig>();
    for (const SkillPtr& skill : active) config->skillsPerStage.push_back({1, skill});
    config->initialSkill = active.empty() ? nullptr : active.front();
    skills().skillConfig = config;
    player().SetPlayerGameplay();
    combat.temporaryAttributes->RestartTemporaryAttributes();
    skills().RestartSkills(stage);
    // Starts at 1 because the first skill is already the configuration's initial skill. An empty
    // list adds nothing.
    for (std::size_t i = 1; i < active.size(); ++i) skills().UpgradeOrAddSkill(active[i]);
    for (const SkillPtr& skill : active) {
        int top = static_cast<int>(skill->levelModifiers.size());
        // With a table of four modifiers, level 0 or 7 gives 4 and level 2 gives 2. The loop only
        // raises, so a skill already higher keeps its level.
        int wanted = level <= 0 || level > top ? top : level;
        while (skill->Level() < wanted) skill->LevelUpSkill();
    }
}

void CombatSceneFixture::SpawnBase(int stage, int count, int health, float speed) {
    config->BaseSegmentConfig = kinds.base;
    config->SegmentConfigsPerStage.clear();
    config->NumberOfSegments = count;
    config->MinSpeed = speed;
    config->MaxSpeed = speed;
    auto strategy = std::make_shared<Serpent::Model::HealthLinearStrategy>();
    // A total split over the segments by the health line; every segment gets about `health`.
    strategy->StartValue = health * count;
    // For example, count 5 and health 30 give a start value of 150.
    strategy->Increment = 0;
    config->HealthStrategy = strategy;
    Spawn(stage);
    meter->TrackSpawn(serpent());
}

void CombatSceneFixture::HoldSerpent() {
    // Acts through the configuration, so the next SpawnBase sets a speed again.
    config->MinSpeed = 0.0f;
    config->MaxSpeed = 0.0f;
}

std::set<std::uint64_t> CombatSceneFixture::EffectObjects() {
    std::set<std::uint64_t> ids;
    for (engine::core::GameObject* o : world.MainScene().AllObjects()) {
        if (o->IsDestroyPending()) continue;
        if (o->GetComponent<Effects::Interface::IEffect>() != nullptr ||
            o->GetComponent<engine::particles::ParticleSystem>() != nullptr)
            ids.insert(o->GetInstanceID());
    }
    return ids;
}

void CombatSceneFixture::TouchAt(engine::math::Vector3 worldPoint) {
    // The autoplayer stays off after this call, so it cannot replace the touch with an aim of its
    // own.
    autoAim->SetEnabled(false);
    engine::math::Vector3 screen = game.camera->WorldToScreenPoint(worldPoint);
    player().OnTouch({screen.x, screen.y});
}

Player::Damage::Model::DamageResult CombatSceneFixture::Hit(int damage, bool critical) {
    return {damage, engine::math::Color(1.0f, 0.6f, 0.1f, 1.0f), critical};
}

}  // namespace Tarvix::App::Test
