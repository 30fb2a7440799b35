#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "tarvix/Player/Skill/Enum/SkillTargetType.h"

namespace Tarvix::Serpent::Controller {
class BodyPart;
class Segment;
class SerpentController;
}  // namespace Tarvix::Serpent::Controller

namespace Tarvix {

// Picks the body parts a targeted skill strikes: from one segment chosen by type (distinct active body
// parts in random order), or one segment chosen by type per target (any of its body parts, repeats
// allowed). Random picks may differ per target; Closest and Furthest always give the same segment.
class TargetSelector {
public:
    using BodyPart = Serpent::Controller::BodyPart;

    TargetSelector() = default;
    explicit TargetSelector(engine::core::Ref<Serpent::Controller::SerpentController> serpentController)
        : serpentController(std::move(serpentController)) {}

    // The picked body parts; the list is the selector's own and is refilled by the next call.
    const std::vector<BodyPart*>& GetTargetBodyParts(Player::Skill::Enum::SkillTargetType skillTargetType,
                                                     bool isTargetFromTheSameSegment, int targetAmount);

private:
    std::shared_ptr<Serpent::Controller::Segment> GetSegmentByType(Player::Skill::Enum::SkillTargetType type) const;

    engine::core::Ref<Serpent::Controller::SerpentController> serpentController;
    std::vector<BodyPart*> targets;
};

}  // namespace Tarvix
