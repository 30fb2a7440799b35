#pragma once

#include <functional>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace Tarvix::Serpent::View {

// A body part's presentation: its hit reaction and its removal.
class BodypartView : public engine::core::Component {
public:
    static inline const std::string TRIGGER_HIT = "Hit";
    static inline const std::string TRIGGER_IDLE = "Idle";
    static inline const std::string TRIGGER_DIE = "Die";

    // The object's animation controller; taken from the object when not set.
    engine::core::Ref<engine::animation::Animator> animator;

    void PlayHitAnimation();
    void PlayIdleAnimation();
    // Removes the body part at once (there is no death animation).
    void DestroyBodyPart();
    void SetBodyPartDead();
    // Fires the trigger; with an action, runs it once the state that was playing has had its length
    // of game time (at once when the object is inactive).
    void SetTrigger(const std::string& triggerName, std::function<void()> onAnimationEnd);

    void RemapReferences(const engine::core::ReferenceMap& map) override;

protected:
    void Awake() override;

private:
    engine::core::Routine InvokeOnAnimationEnd(float length, std::function<void()> onAnimationEnd);
};

}  // namespace Tarvix::Serpent::View
