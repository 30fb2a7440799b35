#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine::animation {

// An animation state machine as the editor would make it: named states with lengths, and named
// triggers that move from a state (or from any state) to another.
class AnimatorController {
public:
    struct State {
        std::string name;
        float length = 1.0f;   // seconds at speed 1
        bool loop = false;
        // Where a non-looping state goes when it ends; empty stays on its last frame.
        std::string exitTo;
    };
    struct Transition {
        std::string trigger;
        std::string from;  // empty: from any state
        std::string to;
    };

    // Names are hashed with CRC-32; the hash of a state's short name is its id in state queries.
    static std::int32_t StringToHash(const std::string& name);

    AnimatorController& AddState(State state);
    AnimatorController& AddTransition(std::string trigger, std::string to, std::string from = "");
    // The first state added unless set.
    void SetDefaultState(const std::string& name) { defaultState_ = name; }

    const State* FindState(const std::string& name) const;
    const State* DefaultState() const;
    // The transition a trigger takes from `current`: a specific one first, then any-state.
    std::optional<std::string> TargetOf(const std::string& trigger, const std::string& current) const;
    bool HasTrigger(const std::string& trigger) const;
    const std::vector<State>& states() const { return states_; }

private:
    std::vector<State> states_;
    std::vector<Transition> transitions_;
    std::string defaultState_;
};

}  // namespace engine::animation
