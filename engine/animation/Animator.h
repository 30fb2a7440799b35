#pragma once

#include <memory>
#include <algorithm>
#include <vector>
#include <string>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine::animation {

// Plays an AnimatorController on scaled time. Triggers set during a frame are taken on the animator's
// next update, so right after SetTrigger the current state is still the one that was playing.
class Animator : public engine::core::Component {
public:
    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller) : controller_(std::move(controller)) {}

    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name) { pending_.erase(std::remove(pending_.begin(), pending_.end(), name), pending_.end()); }
    bool IsTriggerSet(const std::string& name) const {
        return std::find(pending_.begin(), pending_.end(), name) != pending_.end();
    }
    // Only layer 0 exists.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
    void Play(const std::string& stateName);
    float speed = 1.0f;

    // Raised with the new state's name on every state change.
    engine::core::Event<const std::string&> OnStateChanged;

    void Update() override;

protected:
    void OnEnable() override;

private:
    void Enter(const AnimatorController::State* state);

    std::shared_ptr<const AnimatorController> controller_;
    const AnimatorController::State* current_ = nullptr;
    float stateTime_ = 0.0f;
    // A list that has room for a few triggers from the start, copies included, so that the first hit
    // on a copied object sets its trigger without allocating.
    struct TriggerList : std::vector<std::string> {
        static constexpr std::size_t ROOM = 4;
        TriggerList() { reserve(ROOM); }
        TriggerList(const TriggerList& other) : std::vector<std::string>(other) { reserve(ROOM); }
        TriggerList& operator=(const TriggerList&) = default;
    };
    // In the order they were set; a trigger set twice before it is taken counts once.
    TriggerList pending_;
};

}  // namespace engine::animation
