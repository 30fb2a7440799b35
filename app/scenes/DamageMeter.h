#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "tarvix/Effects/Utilities/EffectsPool.h"
#include "tarvix/Player/Skill/Model/SkillBase.h"
#include "tarvix/Serpent/Controller/SerpentController.h"

namespace Tarvix::App {

// Keeps the stage's statistics: the damage each skill dealt to the serpent's health (overkill not
// counted) and the segments its hits finished. A hit is put down to the skill that produced it from
// the moment an effect hands it over until it has landed.
class DamageMeter {
public:
    struct Line {
        std::string skillName;
        std::int64_t damage = 0;
        int kills = 0;
    };

    // `skills` in the order the lines are reported.
    DamageMeter(Effects::Utilities::EffectsPool& pool, const std::vector<std::shared_ptr<Player::Skill::Model::SkillBase>>& skills);
    DamageMeter(const DamageMeter&) = delete;
    DamageMeter& operator=(const DamageMeter&) = delete;

    // Every skill back to nothing dealt and nothing finished, for the next stage.
    void Reset();
    // Watches the health of every destroyable segment of the serpent just spawned.
    void TrackSpawn(const Serpent::Controller::SerpentController& serpent);

    // One line per skill, in skill order.
    std::vector<Line> Lines() const;
    int Kills() const;
    std::int64_t TotalDamage() const;
    // {"<skill name>":N,...}, in skill order.
    std::string DamageJson() const;

private:
    Line* LineOf(const void* source);

    std::vector<std::pair<const void*, Line>> bySource;
    // The sources of the hits landing now (a hit may land inside another).
    std::vector<const void*> landing;
    engine::core::Subscriptions poolHooks;
    engine::core::Subscriptions healthHooks;
};

}  // namespace Tarvix::App
