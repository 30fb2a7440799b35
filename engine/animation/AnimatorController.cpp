/*
 * Stores the states and transitions of an animation state machine and answers lookups over them.
 * No current state is held here: a caller passes its name to TargetOf, and the name returned can
 * be resolved through FindState. Lookups scan in insertion order, so the order of the Add calls
 * decides which of several matching transitions wins.
 */
#include "engine/animation/AnimatorController.h"

#include <array>
#include <stdexcept>

namespace engine::animation {

std::int32_t AnimatorController::StringToHash(const std::string& name) {
    // CRC-32 (IEEE): stable across runs and machines, so a stored state id keeps naming the same state.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char ch : name) crc = table[(crc ^ ch) & 0xFFu] ^ (crc >> 8);
    // The cast keeps the bits, so hashes above 0x7FFFFFFF become negative ids: "123456789" hashes
    // to 0xCBF43926, which is -873187034.
    return static_cast<std::int32_t>(crc ^ 0xFFFFFFFFu);
}

AnimatorController& AnimatorController::AddState(State state) {
    if (state.name.empty()) throw std::invalid_argument("An animation state needs a name");
    if (FindState(state.name) != nullptr) throw std::invalid_argument("Duplicate animation state " + state.name);
    if (state.length < 0.0f) state.length = 0.0f;
    // Growing the vector can move the states, so pointers from FindState or DefaultState hold only
    // until the next AddState.
    states_.push_back(std::move(state));
    return *this;
}

// State names are stored without a lookup, so transitions may be added before the states they
// mention.
AnimatorController& AnimatorController::AddTransition(std::string trigger, std::string to, std::string from) {
    transitions_.push_back({std::move(trigger), std::move(from), std::move(to)});
    return *this;
}

const AnimatorController::State* AnimatorController::FindState(const std::string& name) const {
    for (const State& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

// A default name that matches no state falls back to the first one added; null means there are no
// states.
const AnimatorController::State* AnimatorController::DefaultState() const {
    if (!defaultState_.empty())
        if (const State* s = FindState(defaultState_)) return s;
    return states_.empty() ? nullptr : &states_.front();
}

std::optional<std::string> AnimatorController::TargetOf(const std::string& trigger, const std::string& current) const {
    for (const Transition& t : transitions_)
        if (t.trigger == trigger && t.from == current) return t.to;
    // Second pass, so an any-state transition loses to a specific one even when it was added
    // earlier.
    for (const Transition& t : transitions_)
        if (t.trigger == trigger && t.from.empty()) return t.to;
    return std::nullopt;
}

bool AnimatorController::HasTrigger(const std::string& trigger) const {
    for (const Transition& t : transitions_)
        if (t.trigger == trigger) return true;
    return false;
}

}  // namespace engine::animation
