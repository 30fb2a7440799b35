#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "tarvix/Effects/Utilities/EffectsPool.h"
#include "tarvix/Player/Damage/Model/DamageReport.h"
#include "tarvix/Player/Skill/Model/SkillBase.h"
#include "tarvix/Serpent/Controller/SerpentController.h"

namespace Tarvix::App {

// Feeds a stage's damage report (Player::Damage::Model::DamageReport, where the counting lives) from the scene:
// the effects pool's announcements around every hit, and the health of every destroyable segment of the serpent.
// Following a serpent controller, it starts a new report for each new serpent, at its first hit or when asked
// (Refresh), and keeps the last one readable until then (the end panel, the stage line).
class DamageMeter {
public:
    using Line = Player::Damage::Model::DamageReport::Line;

    // `skills` in the order the lines are reported.
    DamageMeter(Effects::Utilities::EffectsPool& pool, const std::vector<std::shared_ptr<Player::Skill::Model::SkillBase>>& skills);
    DamageMeter(const DamageMeter&) = delete;
    DamageMeter& operator=(const DamageMeter&) = delete;

    // Every skill back to nothing dealt and nothing finished, for the next stage.
    void Reset();
    // Watches the health of every destroyable segment of the serpent just spawned.
    void TrackSpawn(const Serpent::Controller::SerpentController& serpent);
    // Starts a new report by itself whenever this controller has spawned a new serpent.
    void Follow(engine::core::Ref<Serpent::Controller::SerpentController> serpent);
    // A new report when the followed serpent is a new one since the last look.
    void Refresh();

    const Player::Damage::Model::DamageReport& Report() const { return report_; }
    // One line per skill, in skill order.
    std::vector<Line> Lines() const { return report_.Lines(); }
    int Kills() const { return report_.Kills(); }
    std::int64_t TotalDamage() const { return report_.TotalDamage(); }
    // {"<skill name>":N,...}, in skill order.
    std::string DamageJson() const;

private:
    Player::Damage::Model::DamageReport report_;
    engine::core::Ref<Serpent::Controller::SerpentController> followed_;
    // The head of the serpent whose segments are watched: a new head is a new serpent.
    std::weak_ptr<Serpent::Controller::Segment> trackedHead_;
    engine::core::Subscriptions poolHooks_;
    engine::core::Subscriptions healthHooks_;
};

}  // namespace Tarvix::App
