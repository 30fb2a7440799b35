#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {

class Toggle;

// Keeps at most one of its toggles on. Toggles join while they are active and enabled.
class ToggleGroup : public engine::core::Component {
public:
    ToggleGroup() = default;
    // A copy starts with no members: copied toggles join it when they wake.
    ToggleGroup(const ToggleGroup& other) : Component(other), allowSwitchOff_(other.allowSwitchOff_) {}

    // When false (the default), the last toggle that is on cannot be switched off.
    bool allowSwitchOff() const { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool v) { allowSwitchOff_ = v; }

    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);
    // Switches every other member off.
    void NotifyToggleOn(Toggle& toggle, bool sendCallback = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    std::vector<Toggle*> toggles() const;
    // Switches every member off, even when switching off is not allowed.
    void SetAllTogglesOff(bool sendCallback = true);
    // Without switching off allowed: at least the first member on, and only one on.
    void EnsureValidState();

protected:
    void Start() override { EnsureValidState(); }

private:
    bool allowSwitchOff_ = false;
    std::vector<engine::core::Ref<Toggle>> toggles_;
    bool forcingOff_ = false;

    friend class Toggle;
};

}  // namespace engine::ui
