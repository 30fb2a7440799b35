#pragma once

#include <cstddef>
#include <memory>

#include "app/scenes/CombatWorld.h"
#include "tarvix/Serpent/Controller/Segment.h"
#include "tarvix/Serpent/Model/HealthLinearStrategy.h"

namespace Tarvix::App::Test {

// The combat's busiest moment, shared by the allocation test and the combat benchmark: a stage start with
// every skill of the content active at its top level, against the content's serpent made too tough to
// lose a segment (so no strike goes with its body part), entered whole and then crawling on slowly, run
// for `warmUpFrames` more so that every pool has filled.
inline void StartBusiestMoment(CombatWorld& stage, int warmUpFrames) {
    auto& config = *stage.config;
    auto health = std::make_shared<Serpent::Model::HealthLinearStrategy>();
    health->StartValue = 1000000000;
    config.HealthStrategy = health;
    config.MinSpeed = config.MaxSpeed = 6.0f;
    stage.StartStage(1);
    for (const auto& skill : stage.content.skills.skills) {
        stage.skills().UpgradeOrAddSkill(skill);
        while (!skill->IsMaxLevel()) skill->LevelUpSkill();
    }
    auto entered = [&stage] {
        const auto segments = stage.Destroyable();
        for (const auto& segment : segments)
            for (auto* part : segment->BodyParts())
                if (!part->activeSelf()) return false;
        return !segments.empty() &&
               segments.front()->BodyParts().size() == static_cast<std::size_t>(segments.front()->NumberOfBodyParts());
    };
    stage.loop.RunUntil(entered, 60 * 60);
    config.MinSpeed = config.MaxSpeed = 0.1f;
    stage.loop.RunFrames(warmUpFrames);
}

}  // namespace Tarvix::App::Test
