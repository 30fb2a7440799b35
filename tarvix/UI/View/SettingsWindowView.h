#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace Tarvix::UI::View {

// The settings window's reroll of the road. The scene connects OnRerollRequested to the game flow's
// reroll of the seed; the button refuses clicks only while that runs.
class SettingsWindowView : public engine::core::Component {
public:
    engine::core::Ref<engine::ui::Button> rerollButton;
    // Asks for a new road; raised by RerollMap.
    engine::core::Event<> OnRerollRequested;

    // Rerolls the road, then makes the reroll button clickable again.
    void RerollMap();

    void RemapReferences(const engine::core::ReferenceMap& map) override;

protected:
    void Awake() override;

private:
    void HandleRerollButtonClick();

    engine::core::Subscriptions rerollClicks_;
};

}  // namespace Tarvix::UI::View
