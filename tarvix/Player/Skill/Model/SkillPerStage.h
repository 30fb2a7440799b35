#pragma once

#include <cstdint>
#include <memory>

namespace Tarvix::Player::Skill::Model {

class SkillBase;

// A skill that becomes available from a stage on.
struct SkillPerStage {
    std::int32_t stage = 1;
    std::shared_ptr<SkillBase> skill;
};

}  // namespace Tarvix::Player::Skill::Model
