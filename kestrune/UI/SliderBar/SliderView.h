#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"

namespace Kestrune::UI::SliderBar {

// Moves a slider bar smoothly to a new value over `duration` seconds of game time.
class SliderView : public engine::core::Component {
public:
    engine::core::Ref<engine::ui::Slider> slider;
    float duration = 0.1f;

    // Starts a smooth move, whose first step is taken at once; one already running is not stopped, and each
    // ends by writing its own target.
    void UpdateSlider(float value);

    void Update() override;
    void OnDisable() override;
    void RemapReferences(const engine::core::ReferenceMap& map) override;

private:
    // One smooth move: from the slider's value when it started, linearly with elapsed game time, ending
    // exactly on the target.
    struct Move {
        float start = 0.0f;
        float target = 0.0f;
        float elapsed = 0.0f;
        int lastFrame = 0;
    };
    // One frame of a move; false once it has written its target (or the slider is gone).
    bool InterpolateSlider(Move& move);

    // The moves under way, oldest first, stepped in that order each frame (so the newest one's value shows).
    // Kept here rather than as a routine each, whose frame a shield taking hits would allocate on every hit.
    std::vector<Move> moves_;
};

}  // namespace Kestrune::UI::SliderBar
