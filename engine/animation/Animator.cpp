/*
 * Plays a state machine held in a shared controller, tracking the current state and a clock of
 * time spent in it. Triggers only queue up; each update fires at most one transition or else
 * advances the clock. Entering a state restarts the clock and then tells listeners.
 */
#include "engine/animation/Animator.h"

#include "engine/core/Log.h"

namespace engine::animation {

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    // The old pointer came from the previous controller, which may already be freed.
    current_ = nullptr;
    pending_.clear();
    if (controller_) Enter(controller_->DefaultState());
}

void Animator::OnEnable() {
    // The constructor enters no state, so the first enable does; later enables resume where the
    // state stood.
    if (controller_ && current_ == nullptr) Enter(controller_->DefaultState());
}

void Animator::SetTrigger(const std::string& name) {
    if (!controller_) {
        engine::core::Log::Warning("Animator on '{}' has no controller; trigger '{}' ignored.", gameObject().name(), name);
        return;
    }
    if (!IsTriggerSet(name)) pending_.push_back(name);
}

void Animator::Play(const std::string& stateName) {
    if (!controller_) return;
    if (const auto* s = controller_->FindState(stateName)) Enter(s);
    else engine::core::Log::Warning("Animator state '{}' not found.", stateName);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int) const {
    AnimatorStateInfo info;
    if (current_ == nullptr) return info;
    info.name = current_->name;
    info.shortNameHash = AnimatorController::StringToHash(current_->name);
    info.length = current_->length;
    info.loop = current_->loop;
    // Not wrapped for loops: 3 s into a 2 s state gives 1.5.
    info.normalizedTime = current_->length > 0.0f ? stateTime_ / current_->length : 1.0f;
    return info;
}

void Animator::Enter(const AnimatorController::State* state) {
    current_ = state;
    stateTime_ = 0.0f;
    if (state) OnStateChanged.Invoke(state->name);
}

void Animator::Update() {
    if (!controller_ || current_ == nullptr) return;
    // Take the earliest pending trigger that leads somewhere; a trigger is consumed when its transition fires.
    for (auto it = pending_.begin(); it != pending_.end(); ++it) {
        if (auto target = controller_->TargetOf(*it, current_->name)) {
            pending_.erase(it);
            Enter(controller_->FindState(*target));
            // This frame's time is not added to the new state, and unmatched triggers stay queued
            // for later states.
            return;
        }
    }
    stateTime_ += time().deltaTime * speed;
    // A negative length never exits by time.
    if (!current_->loop && current_->length >= 0.0f && stateTime_ >= current_->length && !current_->exitTo.empty()) {
        Enter(controller_->FindState(current_->exitTo));
    }
}

}  // namespace engine::animation
