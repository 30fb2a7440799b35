#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "app/scenes/CombatWorld.h"
#include "tarvix/Player/Damage/Model/DamageResult.h"

namespace Tarvix::App::Test {

// A world for combat tests: the serpent's world of the headless stage with the player character, its skill
// set from the content and the effect pools, with frame stepping helpers and ways to set up a serpent
// and the skills a test needs.
class CombatSceneFixture : public CombatWorld {
public:
    using CombatWorld::CombatWorld;
    using SkillPtr = std::shared_ptr<Player::Skill::Model::SkillBase>;

    void Step(int frames = 1) { loop.RunFrames(frames); }
    void RunSeconds(float seconds) { loop.RunSeconds(seconds); }
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 60 * 600) { return loop.RunUntil(done, maxFrames); }
    // Runs until every body part of every destroyable segment is on the road.
    bool RunUntilAllOnRoad(int maxFrames = 60 * 600);

    // The content's skill of that name (failing the test when there is none).
    SkillPtr Skill(const std::string& name) const;
    // A stage start with exactly these skills active, in this order, each at `level` (the top level when
    // 0 or beyond the skill's table); the initial skill is left out unless listed.
    void StartWithSkills(int stage, const std::vector<SkillPtr>& active, int level = 1);

    // A serpent of `count` destroyable segments of the base kind, each with `health` (before the kind's
    // multiplier), crawling at `speed`.
    void SpawnBase(int stage, int count, int health, float speed);
    // Holds the serpent where it is.
    void HoldSerpent();

    // Every effect object (skill effects and hit bursts) in the scene, active or idle, by instance id.
    std::set<std::uint64_t> EffectObjects();
    // Points the player character at a world point through the touch action; the autoplayer stops aiming.
    void TouchAt(engine::math::Vector3 worldPoint);

    // A hit of `damage` in a fixed colour.
    static Player::Damage::Model::DamageResult Hit(int damage, bool critical = false);
};

}  // namespace Tarvix::App::Test
