#pragma once

#include "app/scenes/TouchInput.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace Tarvix::App {

// Hands the window's pointer (the touch action of the player input on its object) to the stage's touch input,
// which turns the player character while a stage is played and ignores presses that the interface took.
class WindowTouch : public engine::core::Component {
public:
    engine::core::Ref<TouchInput> touchInput;

    void RemapReferences(const engine::core::ReferenceMap& map) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::core::Subscriptions touches_;
};

}  // namespace Tarvix::App
