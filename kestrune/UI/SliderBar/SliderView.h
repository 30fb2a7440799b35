#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Slider.h"

namespace Kestrune::UI::SliderBar {

// Moves a slider bar smoothly to a new value over `duration` seconds of game time.
class SliderView : public engine::core::Component {
public:
    engine::core::Ref<engine::ui::Slider> slider;
    float duration = 0.1f;

    // Starts a smooth move; one already running is not stopped, and each ends by writing its own target.
    void UpdateSlider(float value);
    // From the slider's current value, linearly with elapsed game time, ending exactly on the target.
    engine::core::Routine InterpolateSlider(float targetValue);

    void RemapReferences(const engine::core::ReferenceMap& map) override;
};

}  // namespace Kestrune::UI::SliderBar
