#pragma once

#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Tarvix::Serpent::View {

// The head's presentation: attack at the road's end, a flinch at every lost segment, and death.
class SerpentHeadView : public engine::core::Component {
public:
    static inline const std::string TRIGGER_ATTACK = "Attack";
    static inline const std::string TRIGGER_IDLE = "Idle";
    static inline const std::string TRIGGER_SEGMENT_LOSS = "SegmentLoss";
    static inline const std::string TRIGGER_DIE = "Die";

    // The object's animation controller; taken from the object when not set.
    engine::core::Ref<engine::animation::Animator> animator;

    void PlayAttackAnimation() { SetTrigger(TRIGGER_ATTACK); }
    void PlaySegmentLossAnimation() { SetTrigger(TRIGGER_SEGMENT_LOSS); }
    void SetSerpentDead() { SetTrigger(TRIGGER_DIE); }
    void PlayIdleAnimation() { SetTrigger(TRIGGER_IDLE); }
    void SetTrigger(const std::string& triggerName);

    void RemapReferences(const engine::core::ReferenceMap& map) override;

protected:
    void Awake() override;
};

}  // namespace Tarvix::Serpent::View
